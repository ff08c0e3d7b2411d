/*
 * Settings table of one web base map: a name row and sliders for opacity, layer and the zoom
 * range, written straight into the ZOSM map. Opacity goes onto every actor of the visual and
 * renders at once; a new layer or zoom range drops the tiles and pending requests and rebuilds the
 * visual. A zoom range whose minimum is not below its maximum is refused with a warning and both
 * sliders are put back without signals.
 */
#include "layers/basemaps/XOSMSettingTable.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "charts/XSliderControl.h"
#include "layers/basemaps/VOSM.h"
#include "layers/basemaps/VOSMTile.h"
#include "layers/basemaps/XOSMItem.h"
#include "layers/basemaps/ZOSM.h"

#include <QSignalBlocker>

#include <vtkActor.h>
#include <vtkOpenGLActor.h>
#include <vtkPropCollection.h>
#include <vtkProperty.h>
#include <vtkRenderWindow.h>

#include <algorithm>

XOSMSettingTable::XOSMSettingTable(XOSMItem* item, QWidget* dock)
    : XOverlaySettingTable(item, dock, RowCount)
    , m_Owner(item)
{
    const ZOSM& map = *item->m_Map;
    addNameRow(NameRow, map.m_Name);
    // Opacity runs 0 to 100 percent, layer 1000 to 2000, both zoom levels 0 to 25.
    m_Opacity = addSlider(OpacityRow, tr("Opacity"), 0, 100, int(map.m_Opacity));
    m_Layer = addSlider(LayerRow, tr("Layer"), 1000, 2000, map.m_Layer);
    m_MinZoom = addSlider(MinZoomRow, tr("Min. Zoom Level"), 0, 25, map.m_MinZoom);
    m_MaxZoom = addSlider(MaxZoomRow, tr("Max. Zoom Level"), 0, 25, map.m_MaxZoom);
    resizeRowsToContents();
    finish();
}

XSliderControl* XOSMSettingTable::addSlider(int row, const QString& label, int minimum, int maximum, int value)
{
    setLabel(row, label);
    auto* slider = new XSliderControl(this, row, 1, minimum, maximum, value);
    setCellWidget(row, 1, slider);
    return slider;
}

void XOSMSettingTable::restoreSlider(XSliderControl* slider, int value)
{
    // Blocks both the table's and the slider's signals so that putting a value back does not come
    // round into ValueChanged and warn again.
    const QSignalBlocker blocker(this);
    const QSignalBlocker sliderBlocker(slider);
    slider->setValue(value);
}

void XOSMSettingTable::ValueChanged(int row, int column)
{
    ZOSM* map = m_Owner->m_Map;
    VOSM* visual = m_Owner->m_MapVisual;
    // Changes before initialisation, outside the value column, or without map and visual are
    // ignored.
    if (!m_Initialised || column != 1 || !map || !visual)
        return;
    switch (row) {
    case NameRow:
        acceptName(row, column, map->m_Name);
        return;
    case OpacityRow: {
        map->m_Opacity = m_Opacity->value();
        // A slider at 40 gives 0.4, set on every actor among the main props and on each tile's
        // actor, followed by one render.
        const double opacity = map->m_Opacity / 100.0;
        vtkCollectionSimpleIterator it;
        visual->m_MainProps->InitTraversal(it);
        while (vtkProp* prop = visual->m_MainProps->GetNextProp(it)) {
            if (auto* actor = vtkActor::SafeDownCast(prop))
                actor->GetProperty()->SetOpacity(opacity);
        }
        for (VOSMTile* tile : qAsConst(visual->m_Tiles))
            tile->m_Actor->GetProperty()->SetOpacity(opacity);
        if (g_AppData && g_AppData->m_RenderWindow)
            g_AppData->m_RenderWindow->Render();
        return;
    }
    case LayerRow: {
        const int layer = int(m_Layer->value());
        // An unchanged layer returns without dropping tiles or rebuilding.
        if (layer == map->m_Layer)
            return;
        map->m_Layer = layer;
        visual->removeTiles(true);
        map->m_Pending.clear();
        visual->Rebuild(false, true);
        return;
    }
    case MinZoomRow:
    case MaxZoomRow:
        applyZoomRange();
        return;
    default:
        return;
    }
}

void XOSMSettingTable::applyZoomRange()
{
    ZOSM* map = m_Owner->m_Map;
    const int minimum = int(m_MinZoom->value());
    const int maximum = int(m_MaxZoom->value());
    // The minimum must be strictly below the maximum: 5 and 5 is refused, and both sliders return
    // to the map's stored levels.
    if (minimum >= maximum) {
        XPrompt::warning(this, g_AppData ? g_AppData->m_ApplicationName : QString(),
            tr("Max. Zoom Level must be greater than Min. Zoom Level.\n\n"), QMessageBox::Ok);
        restoreSlider(m_MinZoom, map->m_MinZoom);
        restoreSlider(m_MaxZoom, map->m_MaxZoom);
        return;
    }
    map->m_MinZoom = minimum;
    map->m_MaxZoom = maximum;
    // The current zoom is kept inside the new range: 18 with a range of 3 to 15 becomes 15.
    map->m_CurrentZoom = std::clamp(map->m_CurrentZoom, minimum, maximum);
    m_Owner->m_MapVisual->removeTiles(true);
    // Unlike a layer change, a new zoom range also empties the tile cache.
    map->m_TileCache.clear();
    map->m_Pending.clear();
    m_Owner->m_MapVisual->Rebuild(false, true);
}
