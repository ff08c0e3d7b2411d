// The menus of a well collection: in the object tree, on an empty spot of
// the map and on one well; and the removal of a baseline point, which only
// the baseline menu reaches.
#include "layers/wells/XStationItem.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "canvas/XCanvas3D.h"
#include "framework/MenuEntry.h"
#include "framework/XMenu.h"
#include "layers/wells/CrossSectionBaseline.h"
#include "layers/wells/WellAttributeDialog.h"
#include "layers/wells/WellViewerSet.h"
#include "layers/wells/ZStationData.h"

#include <QCursor>
#include <QIcon>
#include <QMenu>

namespace {
// Null when no application data exists, in which case the map menus have no parent widget.
QWidget* canvasWidget()
{
    return g_AppData ? g_AppData->m_Canvas : nullptr;
}
} // namespace

// Builds the object-tree menu. Where MenuEntry::add is given a trailing boolean, that boolean is
// the entry's condition. Here the conditions come from the selected and displayed counts, read
// once before the menu is built, and from whether this item and all its ancestors are checked.
void XStationItem::contextMenu()
{
    if (!m_CollectionData)
        return;
    const int selected = m_CollectionData->SelectedSiteCount();
    const int displayed = m_CollectionData->DisplayedSiteCount();
    const bool shown = isCheckedUpToRoot();
    QMenu menu;
    MenuEntry::add(&menu, ":/images/show.png", tr("Show All Items"), this, &XStationItem::showAllItems);
    MenuEntry::add(&menu, ":/images/hide.png", tr("Hide All Items"), this, &XStationItem::hideAllItems);
    menu.addSeparator();
    MenuEntry::add(&menu, ":/images/table.png", tr("Open Attribute Table"), this, &XStationItem::OpenAttributeTableSlot,
        shown);
    MenuEntry::add(&menu, ":/images/export.png", tr("Export Well Data"), this, &XStationItem::WellConstructionReport);
    // One visible baseline is enough to offer the shapefile export. With no baselines the flag
    // stays false.
    bool baselineShown = false;
    for (const CrossSectionBaseline* baseline : qAsConst(m_CollectionData->m_Baselines))
        baselineShown = baselineShown || baseline->m_Visible;
    MenuEntry::add(&menu, ":/images/export.png", tr("Export Baselines to Shapefile"), this, &XStationItem::ExportBaselines,
        baselineShown);
    MenuEntry::add(&menu, ":/images/export.png", tr("Export Wells to Shapefile"), this,
        &XStationItem::ExportWellsToShapefile);
    menu.addSeparator();
    MenuEntry::add(&menu, ":/images/goto.png", tr("Zoom to All Wells"), this, &XStationItem::ZoomToAllWells,
        displayed > 0 && shown);
    MenuEntry::add(&menu, ":/images/goto.png", tr("Zoom to Selected Wells"), this, &XStationItem::ZoomToSelectedWells,
        selected > 0 && shown);
    menu.addSeparator();
    MenuEntry::add(&menu, ":/images/edit.png", tr("Modify..."), this, &XStationItem::Modify);
    menu.addSeparator();
    // Runs through MenuEntry::execLayerMenu, unlike the two map menus below, which call exec at
    // the cursor position.
    MenuEntry::execLayerMenu(menu, this);
}

// A collection with no displayed well gets no map menu at all, not a menu with disabled entries.
void XStationItem::mapMenu()
{
    if (!m_CollectionData)
        return;
    const int displayed = m_CollectionData->DisplayedSiteCount();
    if (displayed == 0)
        return;
    const int selected = m_CollectionData->SelectedSiteCount();
    QMenu menu(canvasWidget());
    MenuEntry::add(&menu, ":/images/radius.png", tr("Select Wells within Radius"), this,
        &XStationItem::SelectWellswithinRadius);
    MenuEntry::add(&menu, ":/images/select.png", tr("Select All Wells"), this, &XStationItem::SelectAll);
    MenuEntry::add(&menu, ":/images/unselect.png", tr("Deselect All Wells"), this, &XStationItem::DeselectAll, selected >= 1);
    menu.addSeparator();
    MenuEntry::add(&menu, ":/images/delete_selection.png", tr("Remove Selected Wells from Display"), this,
        &XStationItem::RemoveSelectedStations, selected >= 1);
    MenuEntry::add(&menu, ":/images/delete.png", tr("Remove Unselected Wells from Display"), this,
        &XStationItem::RemoveUnselectedStations, displayed - selected >= 1);
    menu.exec(QCursor::pos());
}

// A blank or whitespace-only feature ID opens nothing.
void XStationItem::mapFeatureMenu(const QString& featureId)
{
    if (featureId.trimmed().isEmpty() || !m_CollectionData)
        return;
    // Stored before the menu runs, because each slot below (SelectWell, RemoveWell, Attributes,
    // DisplayPhotos, the viewers and reports) reads the well from m_MenuWellID.
    m_MenuWellID = featureId;
    const bool wellSelected = m_CollectionData->IsSiteSelected(m_MenuWellID);
    const int selected = m_CollectionData->SelectedSiteCount();
    const int displayed = m_CollectionData->DisplayedSiteCount();
    QMenu menu(canvasWidget());

    QMenu* select = menu.addMenu(tr("Select"));
    // Select Well is offered only for an unselected well. Deselect Well below is offered only for
    // a selected one.
    MenuEntry::add(select, ":/images/select.png", tr("Select Well"), this, &XStationItem::SelectWell, !wellSelected,
        QStringLiteral("S"));
    MenuEntry::add(select, ":/images/radius.png", tr("Select Wells within Radius"), this,
        &XStationItem::SelectWellswithinRadius);
    MenuEntry::add(select, ":/images/select.png", tr("Select All Wells"), this, &XStationItem::SelectAll);

    QMenu* deselect = menu.addMenu(tr("Deselect"));
    MenuEntry::add(deselect, ":/images/unselect.png", tr("Deselect Well"), this, &XStationItem::UnselectWell, wellSelected,
        QStringLiteral("V"));
    MenuEntry::add(deselect, ":/images/unselect.png", tr("Deselect All Wells"), this, &XStationItem::DeselectAll,
        selected >= 1);

    QMenu* remove = menu.addMenu(tr("Remove"));
    MenuEntry::add(remove, ":/images/delete.png", tr("Remove Well from Display"), this, &XStationItem::RemoveWell, true,
        QStringLiteral("R"));
    MenuEntry::add(remove, ":/images/delete_selection.png", tr("Remove Selected Wells from Display"), this,
        &XStationItem::RemoveSelectedStations, selected >= 1);
    MenuEntry::add(remove, ":/images/delete.png", tr("Remove Unselected Wells from Display"), this,
        &XStationItem::RemoveUnselectedStations, displayed - selected >= 1);
    menu.addSeparator();

    // Only users who may edit get the entry. editAttributes repeats the same check.
    if (WellAttributeDialog::userMayEdit())
        MenuEntry::add(&menu, nullptr, tr("Attributes"), this, &XStationItem::Attributes);
    // Looked up by wellKey. For an unknown key, value() returns a default-constructed WellData,
    // and the photo and document entries then depend on its default counts.
    const WellData well = m_CollectionData->m_Wells.value(ZStationData::wellKey(m_MenuWellID));
    MenuEntry::add(&menu, ":/images/photo.png", tr("Photos/Images"), this, &XStationItem::DisplayPhotos,
        well.NumberOfPhotos > 0);
    MenuEntry::add(&menu, ":/images/document.png", tr("All Documents"), this, &XStationItem::DisplayDocuments,
        well.NumberOfDocuments > 0);
    MenuEntry::add(&menu, ":/images/xsection.png", tr("Cross Sections"), this, &XStationItem::DisplayCrossSection);
    QMenu* piper = menu.addMenu(QIcon(QStringLiteral(":/images/piper.png")), tr("Piper Diagram"));
    MenuEntry::add(piper, nullptr, tr("Individual Wells"), this, &XStationItem::DisplaySwPiperDiagram);
    MenuEntry::add(piper, nullptr, tr("Multiple Selected Wells"), this, &XStationItem::DisplayMwPiperDiagram);

    // An XMenu, so the entries' tool tips show.
    auto* series = new XMenu(tr("Time Series"), &menu);
    // The submenu is a child of the menu, so it is destroyed together with the menu when this
    // method returns.
    series->setIcon(QIcon(QStringLiteral(":/images/chart.png")));
    menu.addMenu(series);
    MenuEntry::add(series, ":/images/waterlevel.png", tr("Groundwater Level"), this, &XStationItem::DisplayWaterLevel);
    MenuEntry::add(series, ":/images/waterquality.png", tr("GW Quality/Subsurface Parameter"), this,
        &XStationItem::DisplayWaterQuality)
        ->setToolTip(tr("Display time-series of groundwater quality data or\nsubsurface parameters"));
    // The dashboard is offered to users with right 21 only.
    if (g_CurrentUser && g_CurrentUser->m_RoleIDs.contains(21)) {
        // Without a current user, g_CurrentUser is null and neither the separator nor the
        // dashboard entry is added.
        series->addSeparator();
        MenuEntry::add(series, ":/images/chart.png", tr("Multivariate Chart"), this, &XStationItem::DisplayCharts);
    }

    QMenu* exports = menu.addMenu(QIcon(QStringLiteral(":/images/export.png")), tr("Export"));
    MenuEntry::add(exports, ":/images/waterlevel.png", tr("Groundwater Level"), this, &XStationItem::GroundwaterLevelReport);
    MenuEntry::add(exports, ":/images/waterquality.png", tr("GW Quality/Subsurface Parameter"), this,
        &XStationItem::GroundwaterQualityReport);
    MenuEntry::add(exports, ":/images/wellconstruction.png", tr("Well Data"), this, &XStationItem::WellConstructionReport);
    menu.exec(QCursor::pos());
}

// Removes one well point from the current baseline. The vertex list holds well points at even
// indexes and curve handles at odd ones between them, for example [W0,H1,W2,H3,W4].
// m_CurrentVertex is the index chosen when the baseline menu opened; -1 means none.
void XStationItem::RemoveVertex()
{
    if (!m_CollectionData || !m_CurrentBaseline || m_CurrentVertex == -1)
        return;
    // The menu's rule again: a baseline removed since, or one that no longer
    // keeps two wells after the removal, is left alone.
    if (!m_CollectionData->m_Baselines.contains(m_CurrentBaseline))
        return;
    QList<ZVertex2D>& points = m_CurrentBaseline->m_Vertices;
    const int n = points.size();
    const int v = m_CurrentVertex;
    // Three or fewer points means at most two wells, which must stay. An odd index is a handle,
    // not a well, and is refused.
    if (n <= 3 || v >= n || v % 2 != 0)
        return;
    // At either end, the well goes together with its single neighbouring handle, which keeps the
    // alternation intact.
    if (v == 0) {
        points.removeFirst();
        points.removeFirst();
    } else if (v == n - 1) {
        points.removeLast();
        points.removeLast();
    } else {
        // The handle before the well point, then the well point; the handle
        // after it moves to the middle of its new neighbours.
        points.removeAt(v - 1);
        // Same index twice, because the list shifts. With [W0,H1,W2,H3,W4] and v=2, the first call
        // drops H1 and the second drops W2, leaving [W0,H3,W4].
        points.removeAt(v - 1);
        if (v - 2 >= 0 && v < points.size()) {
            // Continuing the example: points[1] is H3, and it becomes the midpoint of W0
            // (points[0]) and W4 (points[2]).
            points[v - 1].m_X = (points[v].m_X + points[v - 2].m_X) / 2.0;
            points[v - 1].m_Y = (points[v].m_Y + points[v - 2].m_Y) / 2.0;
        }
    }
    // Both flags are set so the baseline's profile and data are rebuilt. After that the baselines
    // are updated, the map is redrawn and the cross-section viewer is refreshed.
    m_CurrentBaseline->m_ProfileOutdated = true;
    m_CurrentBaseline->m_DataOutdated = true;
    m_CollectionData->updateBaselines();
    Redraw(false);
    viewerSet()->refreshCrossSection();
}
