/*
 * Builds the well collections of the Wells folder and passes project-wide changes on to them.
 * "Add..." hands a fresh data object to the replaceable well chooser, which is the selection
 * dialog by default. "Import from File..." fills the data object from a well-ID file instead. Both
 * paths then give the data to a new XStationItem, which stays in the tree only when its layer was
 * built. The time-period and baseline changes go to each child collection through its viewer set.
 * Children of other types are skipped.
 */
#include "layers/wells/XStationFolder.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "framework/ReportActions.h"
#include "framework/XObjectList.h"
#include "layers/wells/WellImportFromDBDialog.h"
#include "layers/wells/WellViewerSet.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/ZStationData.h"

#include <QCursor>
#include <QIcon>
#include <QMenu>
#include <QTreeWidget>

namespace {
// The well selection dialog for a new collection; its filter settings go
// into the data object on OK.
bool runSelectionDialog(ZStationData* data, QStringList* wellIDs)
{
    return WellImportFromDBDialog::chooseWells(data, nullptr, wellIDs);
}

XStationFolder::WellChooser& wellChooser()
{
    // A function-local static, made on first use; setWellChooser assigns through the same
    // reference, so a replacement holds for every later "Add...".
    static XStationFolder::WellChooser chooser = runSelectionDialog;
    return chooser;
}
} // namespace

XStationFolder::XStationFolder(XItem* parent, const QString& text)
    : XStateFolder(parent, text, 1, 1)
{
    m_TypeKey = QStringLiteral("Well");
}

int XStationFolder::type() const
{
    return 3003;
}

void XStationFolder::setWellChooser(const WellChooser& chooser)
{
    // An empty std::function tests false, so passing one puts runSelectionDialog back instead of
    // storing a chooser that would throw when called.
    wellChooser() = chooser ? chooser : WellChooser(runSelectionDialog);
}

void XStationFolder::contextMenu()
{
    QMenu menu;
    menu.addAction(QIcon(QStringLiteral(":/images/db.png")), tr("Add..."), this, &XStationFolder::AddXItem);
    menu.addSeparator();
    menu.addAction(QIcon(QStringLiteral(":/images/import.png")), tr("Import from File..."), this,
        &XStationFolder::importWellsFromFile);
    addItemEntries(&menu);
    menu.exec(QCursor::pos());
}

void XStationFolder::setTimePeriod(int periodId)
{
    Q_UNUSED(periodId);
    redrawItems();
    for (int i = 0; i < QTreeWidgetItem::childCount(); ++i) {
        auto* collection = dynamic_cast<XStationItem*>(child(i));
        if (!collection)
            continue;
        // The cross-section viewer follows only after the other open viewers have taken the new
        // period.
        collection->viewerSet()->timePeriodChanged();
        collection->viewerSet()->crossSectionTimePeriodChanged();
    }
}

void XStationFolder::updateCrossSections()
{
    for (int i = 0; i < QTreeWidgetItem::childCount(); ++i) {
        if (auto* collection = dynamic_cast<XStationItem*>(child(i)))
            collection->viewerSet()->refreshCrossSection();
    }
}

bool XStationFolder::adopt(XStationItem* item)
{
    // An item whose layer was not built is deleted here, so after false the caller must not touch
    // the pointer again.
    if (!item->m_Created) {
        delete item;
        return false;
    }
    // The folder is checked and expanded so that the new collection shows; the click goes through
    // only when the tree is an XObjectList.
    setChecked(true, true);
    setExpanded(true);
    if (QTreeWidget* tree = treeWidget()) {
        tree->setCurrentItem(item);
        if (auto* list = qobject_cast<XObjectList*>(tree))
            list->ClickedItem(item, 0);
    }
    return true;
}

void XStationFolder::AddXItem()
{
    auto* data = new ZStationData;
    data->m_Name = QStringLiteral("Well Collection");
    // The chooser's ids are then the only wells of the new collection.
    data->m_WellIDs.clear();
    QStringList chosen;
    if (!wellChooser()(data, &chosen)) {
        delete data;
        return;
    }
    data->m_WellIDs += chosen;
    auto* item = new XStationItem(this, data, QStringLiteral("Selected Wells"));
    // Read before the item goes to adoptNewItem, so the check below does not read the item
    // afterwards.
    const bool created = item->m_Created;
    adoptNewItem(item);
    if (!created)
        return;
    if (ReportActions* actions = ReportActions::current())
        actions->updateReportActions();
    XUtility::storeRunTimeLogEx(QStringLiteral("XStationFolder::AddXItem"));
}

void XStationFolder::importWellsFromFile()
{
    auto* data = new ZStationData;
    QStringList imported;
    QWidget* parent = GAppData::dialogParent();
    // On a cancel or a failed read the data object is deleted and no collection is made.
    if (!data->importFromFile(imported, parent)) {
        delete data;
        return;
    }
    data->m_WellIDs += imported;
    // The count is that of the ids read from the file, and it is shown before the wells are
    // loaded. The caption is empty without g_AppData.
    XPrompt::warning(parent, g_AppData ? g_AppData->m_ApplicationName : QString(),
        tr("%1 wells have been imported.").arg(imported.size()) + QStringLiteral("\n"), QMessageBox::Ok);
    auto* item = new XStationItem(this, data, QStringLiteral("Selected Wells"));
    // Stops before the log and the report actions when adopt deleted an unbuilt item.
    if (!adopt(item))
        return;
    XUtility::storeRunTimeLogEx(QStringLiteral("XStationFolder::importWellsFromFile"));
    if (ReportActions* actions = ReportActions::current())
        actions->updateReportActions();
}

void XStationFolder::restoreItem(QDataStream& in)
{
    adoptRestoredItem(new XStationItem(this, in, QStringLiteral("SelectedStations")));
}
