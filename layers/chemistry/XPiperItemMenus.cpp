// The Piper layer's tree and map menus, its legend entries with showing and
// hiding its sites by kind, and the export of its displayed sites as a
// point shapefile.
#include "layers/chemistry/XPiperItem.h"

#include "app/GAppData.h"
#include "app/ShapefileWriter.h"
#include "app/XUtility.h"
#include "framework/MenuEntry.h"
#include "framework/XObjectList.h"
#include "canvas/XCanvas3D.h"
#include "layers/chemistry/VPiper.h"
#include "layers/chemistry/XPiperSymbolCheckListItem.h"
#include "layers/chemistry/ZPiper.h"

#include <QCursor>
#include <QIcon>
#include <QMenu>
#include <QPixmap>

#include <ogrsf_frmts.h>

void XPiperItem::contextMenu()
{
    QMenu menu;
    menu.addAction(QIcon(QStringLiteral(":/images/show.png")), tr("Show All Items"), this, &XPiperItem::showAllItems);
    menu.addAction(QIcon(QStringLiteral(":/images/hide.png")), tr("Hide All Items"), this, &XPiperItem::hideAllItems);
    menu.addSeparator();
    menu.addAction(QIcon(QStringLiteral(":/images/export.png")), tr("Export Sites to Shapefile"), this,
        &XPiperItem::ExportStationsToShapefile);
    menu.addSeparator();
    // Both zoom actions need this item and every ancestor to be checked.
    const bool onMap = isCheckedUpToRoot();
    QAction* all = menu.addAction(QIcon(QStringLiteral(":/images/goto.png")), tr("Zoom to All Sites"), this,
        &XPiperItem::ZoomToAllLocations);
    all->setEnabled(onMap);
    QAction* selected = menu.addAction(QIcon(QStringLiteral(":/images/goto.png")), tr("Zoom to Selected Sites"), this,
        &XPiperItem::ZoomToSelectedLocations);
    // Zooming to the selected sites also needs at least one selected site. A null data object
    // disables it.
    selected->setEnabled(onMap && m_PiperData && m_PiperData->SelectedSiteCount() > 0);
    menu.addSeparator();
    // The remove entry appears only when the item sits in an XObjectList, and that list's
    // removeObject does the removal.
    if (auto* list = qobject_cast<XObjectList*>(treeWidget())) {
        menu.addAction(QIcon(QStringLiteral(":/images/remove.png")), tr("Remove Item"), list,
            &XObjectList::removeObject);
    }
    menu.addSeparator();
    MenuEntry::addMoves(&menu, this);
    // exec opens the menu at the cursor and blocks; any chosen action is triggered before it
    // returns.
    menu.exec(QCursor::pos());
}

void XPiperItem::mapMenu()
{
    // No menu appears unless at least one site is displayed.
    if (!m_PiperData || m_PiperData->DisplayedSiteCount() < 1)
        return;
    // anySelected enables only the deselect-all and remove-selected entries.
    const bool anySelected = m_PiperData->SelectedSiteCount() >= 1;
    // The menu is parented to the canvas when the application data exists.
    QMenu menu(g_AppData ? g_AppData->m_Canvas : nullptr);
    MenuEntry::add(&menu, ":/images/radius.png", tr("Select Sites within Radius"), this,
        &XPiperItem::SelectWellswithinRadius);
    MenuEntry::add(&menu, ":/images/select.png", tr("Select All Sites"), this, &XPiperItem::SelectAll);
    MenuEntry::add(&menu, ":/images/unselect.png", tr("Deselect All Sites"), this, &XPiperItem::DeselectAll, anySelected);
    menu.addSeparator();
    MenuEntry::add(&menu, ":/images/delete_selection.png", tr("Remove Selected Sites from Display"), this,
        &XPiperItem::RemoveDisplayedSites, anySelected);
    menu.exec(QCursor::pos());
}

void XPiperItem::mapFeatureMenu(const QString& siteID)
{
    // An id made only of spaces counts as blank.
    if (siteID.trimmed().isEmpty() || !m_PiperData)
        return;
    // The id is stored before the menu opens, because SelectSite, UnselectSite and RemoveSite read
    // their site from m_MenuSiteID rather than taking an argument.
    m_MenuSiteID = siteID;
    const bool siteSelected = m_PiperData->IsSiteSelected(siteID);
    const bool anySelected = m_PiperData->SelectedSiteCount() > 0;
    QMenu menu(g_AppData ? g_AppData->m_Canvas : nullptr);
    // Select and Deselect depend on the site's current flag, so exactly one of them is enabled.
    // The letters S, V and R match the keys that act on a picked site.
    MenuEntry::add(&menu, ":/images/select.png", tr("Select Site"), this, &XPiperItem::SelectSite, !siteSelected,
        QStringLiteral("S"));
    MenuEntry::add(&menu, ":/images/unselect.png", tr("Deselect Site"), this, &XPiperItem::UnselectSite, siteSelected,
        QStringLiteral("V"));
    MenuEntry::add(&menu, ":/images/delete.png", tr("Remove Site from Display"), this, &XPiperItem::RemoveSite, true,
        QStringLiteral("R"));
    menu.addSeparator();
    MenuEntry::add(&menu, ":/images/radius.png", tr("Select Sites within Radius"), this,
        &XPiperItem::SelectWellswithinRadius);
    MenuEntry::add(&menu, ":/images/select.png", tr("Select All Sites"), this, &XPiperItem::SelectAll);
    MenuEntry::add(&menu, ":/images/unselect.png", tr("Deselect All Sites"), this, &XPiperItem::DeselectAll, anySelected);
    MenuEntry::add(&menu, ":/images/delete_selection.png", tr("Remove Selected Sites from Display"), this,
        &XPiperItem::RemoveDisplayedSites, anySelected);
    menu.addSeparator();
    // Both diagrams are reached through this submenu. The single-site one works from the picked
    // site, and the multi-site one from the selected sites.
    QMenu* diagrams = menu.addMenu(QIcon(QStringLiteral(":/images/piper.png")), tr("Piper Diagram"));
    diagrams->addAction(tr("Individual Sites"), this, &XPiperItem::DisplayIndividualSitePiperDiagram);
    diagrams->addAction(tr("Multiple Selected Sites"), this, &XPiperItem::DisplayPiperDiagram);
    menu.exec(QCursor::pos());
}

void XPiperItem::legendPixmap()
{
    // The list's m_Ready flag is lowered while the entries are rebuilt, and its earlier value is
    // put back afterwards rather than being forced to true.
    auto* list = qobject_cast<XObjectList*>(treeWidget());
    const bool ready = list && list->m_Ready;
    if (list)
        list->m_Ready = false;
    // Old entries are deleted first, so each call leaves entries only for the kinds present now.
    deleteChildren();
    // Kinds 0 and 1 are tried in turn. A null data object ends the loop at once and leaves no
    // entries.
    for (int kind = 0; m_PiperData && kind < 2; ++kind) {
        if (!m_PiperData->hasSitesOfKind(kind))
            continue;
        auto* entry = new XPiperSymbolCheckListItem(kind, this, ZPiper::kindCaption(kind));
        entry->setData(0, Qt::DecorationRole, QPixmap::fromImage(ZPiper::kindIcon(kind)));
        // An entry is checked when the kind's shown flag is non-zero. A kind missing from
        // m_KindShown reads as 0 and starts unchecked.
        entry->setChecked(m_PiperData->m_KindShown.value(kind) != 0, true);
        // The entry is marked ready only after its first check state has been set.
        entry->m_Ready = true;
    }
    if (list)
        list->m_Ready = ready;
}

void XPiperItem::setAllKindsShown(bool shown)
{
    if (!m_PiperData)
        return;
    // Hiding releases the pick first, since the picked site may belong to a kind that is about to
    // be hidden.
    if (!shown)
        XUtility::releasePick(m_PiperVisual, true);
    for (int i = 0; i < childCount(); ++i) {
        auto* entry = dynamic_cast<XPiperSymbolCheckListItem*>(child(i));
        // Entries already in the wanted state are skipped, as are children that are not symbol
        // entries.
        if (!entry || entry->isChecked() == shown)
            continue;
        // m_Ready is lowered around setChecked and its previous value put back; this is how the
        // redraw for each entry is held off.
        const bool ready = entry->m_Ready;
        entry->m_Ready = false;
        entry->setChecked(shown, true);
        entry->m_Ready = ready;
    }
    Redraw(true);
    // The on-map legend is updated after the redraw, so it matches the new shown flags.
    UpdateOnMapLegend();
}

void XPiperItem::showAllItems()
{
    setAllKindsShown(true);
}

void XPiperItem::hideAllItems()
{
    setAllKindsShown(false);
}

namespace {

void setPiperText(OGRFeature* feature, const char* field, const QString& value)
{
    // The temporary UTF-8 buffer lives until the end of this statement, which covers the SetField
    // call.
    feature->SetField(field, value.toUtf8().constData());
}

} // namespace

void XPiperItem::ExportStationsToShapefile()
{
    if (!m_PiperData)
        return;
    const QString path = XUtility::getShapefileSaveName();
    // An empty path ends the export with nothing written.
    if (path.isEmpty())
        return;
    const ZPiper& data = *m_PiperData;
    // The layer is named station and holds points. The callback creates the fields and features,
    // and its bool result tells ShapefileWriter whether it succeeded.
    ShapefileWriter::write(path, "station", wkbPoint, [&data](OGRLayer* layer) {
        struct Field
        {
            const char* name;
            OGRFieldType type;
            int width;
        };
        // The id and type fields are 10 characters wide and the name field 200; the two real
        // fields keep width 0.
        static const Field fields[] = { { "StationID", OFTString, 10 }, { "Name", OFTString, 200 },
            { "Type", OFTString, 10 }, { "Latitude", OFTReal, 0 }, { "Longitude", OFTReal, 0 } };
        for (const Field& spec : fields) {
            OGRFieldDefn field(spec.name, spec.type);
            field.SetWidth(spec.width);
            // A field that cannot be made ends the export without a message.
            if (layer->CreateField(&field, TRUE) != OGRERR_NONE)
                return false;
        }
        // Only displayed sites are written, in the order the data's site map iterates.
        for (const PiperSite& site : data.m_Sites) {
            if (!site.m_Displayed)
                continue;
            OGRFeature* feature = OGRFeature::CreateFeature(layer->GetLayerDefn());
            OGRPoint point(site.m_X, site.m_Y);
            feature->SetGeometry(&point);
            setPiperText(feature, "StationID", site.m_ID);
            setPiperText(feature, "Name", site.m_Name);
            // Kind 0 is written as Well, and every other kind as Station.
            setPiperText(feature, "Type", site.m_Kind == 0 ? QStringLiteral("Well") : QStringLiteral("Station"));
            feature->SetField("Latitude", site.m_Latitude);
            feature->SetField("Longitude", site.m_Longitude);
            const bool added = layer->CreateFeature(feature) == OGRERR_NONE;
            // The feature is destroyed whether or not it was added. A failure stops at that
            // feature, and the features added before it stay in the layer.
            OGRFeature::DestroyFeature(feature);
            if (!added) {
                ShapefileWriter::warn(QStringLiteral("Failed to create feature in shapefile.\n"));
                return false;
            }
        }
        return true;
    });
}
