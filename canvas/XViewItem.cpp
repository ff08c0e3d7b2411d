/*
 * Implements a saved view. The tree item owns its ZViewData and the VView drawn from it, both set
 * up in build, which each constructor calls unless reading the stream fails. The tree menu zooms
 * to the view, appends the current view to it and exports it. The map feature menu, opened on a
 * picked vertex, edits the outline and selects or deselects wells and stations inside the polygon,
 * using the caption and data-name lists that refreshCollections fills when that menu opens.
 */
#include "canvas/XViewItem.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "app/ZPolygon2D.h"
#include "canvas/VView.h"
#include "canvas/XCanvas3D.h"
#include "canvas/XInteractorStyleTrackball.h"
#include "canvas/XViewFolder.h"
#include "canvas/XViewSettingTable.h"
#include "charts/XGetItemDialog.h"
#include "charts/ZViewData.h"
#include "framework/XFolder.h"
#include "framework/XObjectList.h"
#include "framework/XSettingDockWindow.h"

#include <QCursor>
#include <QIcon>
#include <QMenu>
#include <QTreeWidget>

#include <vtkRenderer.h>

XViewItem::XViewItem(XViewFolder* folder)
    : XOverlayItem(folder, QStringLiteral("View"))
    , m_Folder(folder)
{
    build(new ZViewData, false);
}

XViewItem::XViewItem(XViewFolder* folder, const ZPolygon2D& polygon)
    : XOverlayItem(folder, QStringLiteral("View"))
    , m_Folder(folder)
{
    auto* data = new ZViewData;
    data->setPolygon(polygon);
    data->updateExtent();
    build(data, false);
}

XViewItem::XViewItem(XViewFolder* folder, QDataStream& in)
    : XOverlayItem(folder, QStringLiteral("View"))
    , m_Folder(folder)
{
    // Reading a view marks the project modified, even when the stream turns out to be damaged.
    if (g_AppData)
        g_AppData->m_Modified = true;
    auto* data = new ZViewData;
    data->read(in);
    // A damaged stream is no view: left unbuilt, the folder drops it.
    if (in.status() != QDataStream::Ok) {
        m_ViewData = data;
        m_Data = data;
        return;
    }
    build(data, true);
}

XViewItem::~XViewItem()
{
    // The pick is released before the visual leaves the renderer and is deleted.
    if (m_View) {
        XUtility::releasePick(m_View, false);
        m_View->removeFromRenderer(g_AppData ? g_AppData->m_Renderer : nullptr, false);
        delete m_View;
    }
    // m_Visual and m_Data alias the objects deleted here, so they are cleared to leave no dangling
    // pointer in the base item.
    m_Visual = nullptr;
    delete m_ViewData;
    m_Data = nullptr;
}

void XViewItem::build(ZViewData* data, bool restored)
{
    // Restored views keep their stored name; a new one gets a numbered name before m_Data is set,
    // as uniqueName requires.
    if (!restored)
        data->m_Name = uniqueName(data->m_Name);
    m_ViewData = data;
    m_Data = data;
    data->m_Item = this;
    m_View = new VView(data);
    m_View->m_OwnerItem = this;
    m_Visual = m_View;
    setText(0, data->m_Name);
    // A view whose visual fails to build stays without m_Created, a check state or a setting
    // table.
    if (!m_View->Build())
        return;
    m_Created = true;
    vtkRenderer* renderer = g_AppData ? g_AppData->m_Renderer : nullptr;
    // A restored view takes its saved check state and is added to the renderer only if it was
    // drawn when saved; a new one is always checked, added and marked drawn.
    if (restored) {
        setChecked(data->m_ItemChecked, false);
        if (data->m_Drawn)
            m_View->addToRenderer(renderer, true);
    } else {
        data->m_ItemChecked = true;
        setChecked(true, false);
    }
    setSettingTable(new XViewSettingTable(this, g_AppData ? g_AppData->m_SettingDockWindow : nullptr));
    if (!restored) {
        m_View->addToRenderer(renderer, true);
        data->m_Drawn = true;
    }
}

int XViewItem::type() const
{
    return 115;
}

void XViewItem::Show(bool)
{
    // The render flag is ignored, because Redraw(true) always renders.
    if (m_View && m_ViewData && !m_ViewData->m_Drawn)
        m_ViewData->m_Drawn = true;
    Redraw(true);
}

void XViewItem::Hide(bool render)
{
    // Hiding a view that is not drawn does nothing, so repeated hides never remove it twice.
    if (!m_View || !m_ViewData || !m_ViewData->m_Drawn)
        return;
    m_View->removeFromRenderer(g_AppData ? g_AppData->m_Renderer : nullptr, render);
    m_ViewData->m_Drawn = false;
}

void XViewItem::contextMenu()
{
    QMenu menu;
    menu.addAction(QIcon(QStringLiteral(":/images/goto.png")), tr("Zoom to"), this, &XViewItem::ZoomTo);
    menu.addSeparator();
    menu.addAction(tr("Append Current View"), this, &XViewItem::appendCurrentView);
    menu.addAction(QIcon(QStringLiteral(":/images/export.png")), tr("Export to Shapefile"), this,
        &XViewItem::exportToShapefile);
    menu.addSeparator();
    addRemoveAndMoveActions(&menu);
    menu.exec(QCursor::pos());
}

void XViewItem::mapFeatureMenu(const QString& featureId)
{
    if (featureId.trimmed().isEmpty() || !m_ViewData)
        return;
    // The feature id is read as the index of the picked vertex; a non-numeric id gives 0.
    m_PickedVertex = featureId.trimmed().toInt();
    QMenu menu(g_AppData ? g_AppData->m_Canvas : nullptr);
    // Example: in a part of 8 vertices, vertex 4 (even) is offered for removal and vertex 5 is
    // not; a part of 6 vertices offers none.
    const int part = m_ViewData->partOfVertex(m_PickedVertex);
    // A part keeps at least 3 corners; midpoints are no vertices to remove.
    if (m_ViewData->partSize(part) > 7 && m_PickedVertex % 2 == 0)
        menu.addAction(QIcon(QStringLiteral(":/images/delete.png")), tr("Remove vertex"), this,
            &XViewItem::removeVertex);
    // Removing a whole polygon is offered only while the view has more than one part, so the last
    // part cannot be removed here.
    if (m_ViewData->m_Polygon.m_PartStarts.size() > 1) {
        menu.addSeparator();
        menu.addAction(tr("Remove polygon"), this, &XViewItem::removePart);
    }
    // The lists are refreshed each time the menu opens, so the later dialog and loops use the
    // collections present now.
    refreshCollections();
    if (!m_WellCaptions.isEmpty() || !m_StationCaptions.isEmpty()) {
        menu.addSeparator();
        menu.addAction(tr("Select Wells/Stations within View"), this, &XViewItem::selectSitesWithinView);
        menu.addAction(tr("Deselect Wells/Stations within View"), this, &XViewItem::deselectSitesWithinView);
        menu.addSeparator();
        menu.addAction(tr("Select everything within View"), this, &XViewItem::selectEverythingWithinView);
        menu.addAction(tr("Deselect everything within View"), this, &XViewItem::deselectEverythingWithinView);
    }
    // The menu opens only when it holds at least one real action; a menu of separators alone is
    // not shown.
    for (QAction* action : menu.actions()) {
        if (!action->isSeparator()) {
            menu.exec(QCursor::pos());
            return;
        }
    }
}

void XViewItem::FeaturePicked(const QString& featureId, int)
{
    if (QTreeWidget* tree = treeWidget()) {
        // The item becomes current and is passed to the list's ClickedItem as a click in column 0.
        tree->setCurrentItem(this);
        if (auto* list = qobject_cast<XObjectList*>(tree))
            list->ClickedItem(this, 0);
    }
    if (g_AppData)
        g_AppData->m_SelectedFeatureID = featureId;
}

void XViewItem::ZoomTo()
{
    if (!m_ViewData || !g_AppData || !g_AppData->m_Canvas)
        return;
    const QRectF& extent = m_ViewData->m_Extent;
    // The centre is the extent's left plus half its width and its top minus half its height; left
    // 100, width 40, top 500 and height 20 give (120, 490).
    g_AppData->m_Canvas->flyTo(extent.left() + extent.width() / 2.0, extent.top() - extent.height() / 2.0,
        m_ViewData->m_ZoomScale, 50, 1000.0);
    // Update is called so that the layers are redrawn for the new view.
    g_AppData->m_Canvas->m_TrackballStyle->Update();
}

void XViewItem::appendCurrentView()
{
    if (!m_ViewData)
        return;
    m_ViewData->appendCurrentView();
    Redraw(true);
}

void XViewItem::removeVertex()
{
    if (!m_ViewData)
        return;
    m_ViewData->removeVertex(m_PickedVertex);
    Redraw(true);
}

void XViewItem::removePart()
{
    if (!m_ViewData)
        return;
    const int part = m_ViewData->partOfVertex(m_PickedVertex);
    if (part < 0)
        return;
    m_ViewData->removePart(part);
    // The extent is recomputed so that Zoom to covers only the remaining parts.
    m_ViewData->updateExtent();
    Redraw(true);
}

void XViewItem::exportToShapefile()
{
    if (!m_ViewData)
        return;
    const QString name = XUtility::getShapefileSaveName();
    // An empty name from the save dialog writes no file.
    if (name.isEmpty())
        return;
    const ZPolygon2D polygon = m_ViewData->m_Polygon;
    XUtility::writePolygonShapefile(polygon, name);
}

void XViewItem::refreshCollections()
{
    if (!g_AppData)
        return;
    m_WellCaptions = g_AppData->GetWellItemTexts(true);
    m_WellDataNames = g_AppData->GetWellDataNames(true);
    m_StationCaptions = g_AppData->GetStationItemTexts(true);
    m_StationDataNames = g_AppData->GetStationDataNames(true);
}

XObjectItem* XViewItem::collection(const QString& dataName)
{
    if (!g_AppData)
        return nullptr;
    // The five site folders are searched in this order, and the first item with the data name
    // wins; a missing folder is skipped.
    for (XFolder* folder : { g_AppData->m_WellFolder, g_AppData->m_SWStationFolder, g_AppData->m_GTWellFolder,
             g_AppData->m_NWISWellFolder, g_AppData->m_NWISStationFolder }) {
        if (!folder)
            continue;
        if (XObjectItem* item = folder->findItemByDataName(dataName))
            return item;
    }
    return nullptr;
}

void XViewItem::applyToEveryCollection(bool select)
{
    if (!m_ViewData)
        return;
    // Data names with no matching item are skipped; the layers are redrawn once, after every
    // collection has been processed.
    for (const QString& name : m_WellDataNames + m_StationDataNames) {
        XObjectItem* item = collection(name);
        if (!item)
            continue;
        if (select)
            item->selectSitesInPolygon(m_ViewData->m_Polygon);
        else
            item->deselectSitesInPolygon(m_ViewData->m_Polygon);
    }
    redrawLayers();
}

void XViewItem::applyToChosenCollection(bool select)
{
    if (!m_ViewData)
        return;
    QWidget* parent = GAppData::dialogParent();
    XGetItemDialog dialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog.setWindowTitle(tr("Select Collection"));
    dialog.label->setText(tr("Well/Station Collection:"));
    dialog.setItems(m_WellCaptions + m_StationCaptions);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The dialog is given well captions then station captions, and the data names are joined in
    // the same order, so the chosen index selects the data name of that same collection.
    const QStringList names = m_WellDataNames + m_StationDataNames;
    const int index = dialog.comboBox->currentIndex();
    // An index outside the list gives no item, and the layers are still redrawn.
    XObjectItem* item = index >= 0 && index < names.size() ? collection(names.at(index)) : nullptr;
    if (item && select)
        item->selectSitesInPolygon(m_ViewData->m_Polygon);
    else if (item)
        item->deselectSitesInPolygon(m_ViewData->m_Polygon);
    redrawLayers();
}

void XViewItem::selectSitesWithinView()
{
    applyToChosenCollection(true);
}

void XViewItem::deselectSitesWithinView()
{
    applyToChosenCollection(false);
}

void XViewItem::selectEverythingWithinView()
{
    applyToEveryCollection(true);
}

void XViewItem::deselectEverythingWithinView()
{
    applyToEveryCollection(false);
}

void XViewItem::redrawLayers()
{
    if (g_AppData && g_AppData->m_Canvas)
        g_AppData->m_Canvas->redrawLayers();
}
