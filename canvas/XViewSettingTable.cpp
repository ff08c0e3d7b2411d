/*
 * Builds the setting rows of a saved view from its data object and writes each edited cell back
 * into it. An opacity change goes straight to the visual's main props and a render; name, colour
 * and vertex changes redraw the whole view item. ValueChanged ignores calls until m_Initialised is
 * set, calls on the label column, and calls made once the item has no data object.
 */
#include "canvas/XViewSettingTable.h"

#include "app/GAppData.h"
#include "canvas/VView.h"
#include "canvas/XViewItem.h"
#include "charts/QInt32Item.h"
#include "charts/XColorPicker.h"
#include "charts/XSliderControl.h"
#include "charts/ZViewData.h"
#include "platform/QtColorPicker.h"

#include <vtkRenderWindow.h>

namespace {
// ViewRowCount follows the last row, so it is the row count handed to the base table (5 here, with
// the rows at 1 to 4).
enum ViewRow { ViewNameRow = 1, ViewOpacityRow, ViewColorRow, ViewVerticesRow, ViewRowCount };
}

XViewSettingTable::XViewSettingTable(XViewItem* item, QWidget* parent)
    : XOverlaySettingTable(item, parent, ViewRowCount)
    , m_View(item)
{
    const ZViewData& d = *item->m_ViewData;
    addNameRow(ViewNameRow, d.m_Name);
    setLabel(ViewOpacityRow, tr("Opacity"));
    // The slider spans 0 to 100, the same percent scale as m_Opacity, which is cut to an int here.
    setCellWidget(ViewOpacityRow, 1, new XSliderControl(this, ViewOpacityRow, 1, 0, 100, int(d.m_Opacity)));
    setLabel(ViewColorRow, tr("Polygon Color"));
    auto* color = new XColorPicker(this, ViewColorRow, 1);
    color->setColor(d.m_PolygonColor);
    setCellWidget(ViewColorRow, 1, color);
    setLabel(ViewVerticesRow, tr("Show Vertices"));
    // A checkable cell that holds m_ShowVertices; ValueChanged reads it back through the edit role
    // as an int.
    auto* vertices = new QInt32Item(d.m_ShowVertices, QString());
    vertices->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    setItem(ViewVerticesRow, 1, vertices);
    finish();
}

void XViewSettingTable::ValueChanged(int row, int column)
{
    if (!m_Initialised || column == 0 || !m_View->m_ViewData)
        return;
    ZViewData& d = *m_View->m_ViewData;
    switch (row) {
    case ViewNameRow:
        // A rejected name returns before the redraw.
        if (!acceptName(row, column, d.m_Name))
            return;
        break;
    case ViewOpacityRow: {
        auto* slider = qobject_cast<XSliderControl*>(cellWidget(row, column));
        if (!slider)
            return;
        d.m_Opacity = slider->value();
        // The opacity reaches the props as a fraction (40 becomes 0.4), and only a render follows,
        // not a full redraw.
        if (m_View->m_View)
            m_View->m_View->setPropsOpacity(nullptr, m_View->m_View->m_MainProps, d.m_Opacity / 100.0, false);
        if (g_AppData && g_AppData->m_RenderWindow)
            g_AppData->m_RenderWindow->Render();
        return;
    }
    case ViewColorRow:
        if (auto* picker = qobject_cast<XColorPicker*>(cellWidget(row, column)))
            d.m_PolygonColor = picker->m_Picker->currentColor();
        break;
    case ViewVerticesRow:
        d.m_ShowVertices = item(row, column)->data(Qt::EditRole).toInt();
        break;
    default:
        return;
    }
    // Name, colour and vertex changes all end here and rebuild the outline through the item's
    // redraw.
    m_View->Redraw(true);
}
