// The "Raster Maps" folder: its menu, the creation of a layer through the dialog, restoring saved
// layers by their class key, time-period changes and the count of time-step layers.
#include "layers/grids/XRMFolder.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "framework/MenuEntry.h"
#include "framework/XObjectList.h"
#include "layers/grids/RasterMapDialog.h"
#include "layers/grids/VRM.h"
#include "layers/grids/XCMIPItem.h"
#include "layers/grids/XNEXRADStageIVItem.h"
#include "layers/grids/XRGItem.h"
#include "layers/grids/XRMItem.h"
#include "layers/grids/ZCMIP.h"
#include "layers/grids/ZNEXRADStageIV.h"
#include "layers/grids/ZRG.h"
#include "layers/grids/ZRM.h"

#include <QCursor>
#include <QDataStream>
#include <QMenu>

#include <memory>

namespace {

// The project has no file yet.
bool gridProjectUnsaved()
{
    // The project counts as not yet saved when there is no app data, the project path is empty, or
    // the path is the literal name "untitled".
    return !g_AppData || g_AppData->m_ProjectFile.isEmpty()
        || g_AppData->m_ProjectFile == QLatin1String("untitled");
}

// The gridded families by the creation dialog's data-type code: a new data object for the
// dialog's choices, and the layer item made of it.
struct GridFamilyEntry
{
    // AddXItem matches this field against the creation dialog's m_DataTypeID, while restoreItem
    // matches classKey instead.
    int dataType;
    QString classKey;
    ZRM* (*newData)();
    XRMItem* (*newItem)(XRMFolder*, ZRM*);
    // The three functions make the family's data object, a new item from that object, and an item
    // read from a project stream.
    XRMItem* (*restore)(XRMFolder*, QDataStream&, const QString&);
};

// Climate projections of both data types (daily 605, monthly 606) are CMIP maps.
XRMItem* newCMIPItem(XRMFolder* folder, ZRM* data)
{
    // Both CMIP entries use this maker, so daily and monthly projections give the same item class
    // with the same caption.
    return new XCMIPItem(folder, static_cast<ZCMIP*>(data), QStringLiteral("Raster Map"));
}

XRMItem* restoreCMIPItem(XRMFolder* folder, QDataStream& in, const QString& name)
{
    return new XCMIPItem(folder, in, name);
}

const QList<GridFamilyEntry>& gridFamilies()
{
    // The list is built once, on first use, and shared by AddXItem and restoreItem. Two entries
    // share the key "ZCMIP", so restoring stops at the first of them, which makes the same item
    // either way.
    static const QList<GridFamilyEntry> families = {
        { 603, QStringLiteral("ZRM"), []() { return new ZRM; },
          [](XRMFolder* folder, ZRM* data) { return new XRMItem(folder, data, QStringLiteral("Raster Map")); },
          [](XRMFolder* folder, QDataStream& in, const QString& name) { return new XRMItem(folder, in, name); } },
        { 604, QStringLiteral("ZNEXRADStageIV"), []() -> ZRM* { return new ZNEXRADStageIV; },
          [](XRMFolder* folder, ZRM* data) -> XRMItem* {
              return new XNEXRADStageIVItem(folder, static_cast<ZNEXRADStageIV*>(data),
                                            QStringLiteral("NEXRAD Stage IV"));
          },
          [](XRMFolder* folder, QDataStream& in, const QString& name) -> XRMItem* {
              return new XNEXRADStageIVItem(folder, in, name);
          } },
        { 607, QStringLiteral("ZRG"), []() -> ZRM* { return new ZRG; },
          [](XRMFolder* folder, ZRM* data) -> XRMItem* {
              return new XRGItem(folder, static_cast<ZRG*>(data), QStringLiteral("Raster Map"));
          },
          [](XRMFolder* folder, QDataStream& in, const QString& name) -> XRMItem* {
              return new XRGItem(folder, in, name);
          } },
        { 605, QStringLiteral("ZCMIP"), []() -> ZRM* { return new ZCMIP; }, &newCMIPItem, &restoreCMIPItem },
        { 606, QStringLiteral("ZCMIP"), []() -> ZRM* { return new ZCMIP; }, &newCMIPItem, &restoreCMIPItem },
    };
    return families;
}

} // namespace

XRMFolder::XRMFolder(XItem* parent, const QString& text)
    : XStateFolder(parent, text, 23, 23)
{
    // The 23 passed twice to XStateFolder is this folder's entry in the state arrays.
    m_TypeKey = QStringLiteral("Gridded Map");
}

int XRMFolder::type() const
{
    return 3021;
}

void XRMFolder::contextMenu()
{
    QMenu menu;
    // "Add..." appears only when the app data holds grid type ids, while "Import..." is always
    // offered.
    if (g_AppData && !g_AppData->m_DBGridTypeTable.m_IDs.isEmpty()) {
        MenuEntry::add(&menu, ":/images/db.png", tr("Add..."), this, &XRMFolder::AddXItem);
        menu.addSeparator();
    }
    MenuEntry::add(&menu, ":/images/import.png", tr("Import..."), this, &XRMFolder::ImportXItem);
    addItemEntries(&menu);
    menu.exec(QCursor::pos());
}

int XRMFolder::countTimeStepItems()
{
    int count = 0;
    // Counting stops at the first child that is not an XRMItem. A layer counts only when its data
    // object exists, it is checked up to the root, and its display type is StepAverage or StepSum.
    for (int i = 0; i < childCount(); ++i) {
        auto* item = dynamic_cast<XRMItem*>(child(i));
        if (!item)
            break;
        if (item->m_RMData && item->isCheckedUpToRoot()
            && (item->m_RMData->m_DisplayType == ZRM::StepAverage || item->m_RMData->m_DisplayType == ZRM::StepSum))
            ++count;
    }
    return count;
}

void XRMFolder::setTimePeriod(int periodId)
{
    // The period id is not read. Each layer rebuilds its legend rows, and a layer that holds the
    // current selection with a picked feature announces that pick again with -1 as the cell.
    Q_UNUSED(periodId);
    for (int i = 0; i < childCount(); ++i) {
        auto* item = dynamic_cast<XRMItem*>(child(i));
        if (!item)
            continue;
        item->legendPixmap();
        if (g_AppData && item->m_RMVisual && g_AppData->m_SelectedItem == item->m_RMVisual
            && !item->m_PickedID.isEmpty())
            item->FeaturePicked(item->m_PickedID, -1);
    }
}

void XRMFolder::AddXItem()
{
    // The save dialog may run after the prompt. The second check returns when the project is still
    // unsaved, for example after the save was cancelled.
    if (gridProjectUnsaved()) {
        XPrompt::information(GAppData::dialogParent(), GAppData::applicationName(),
                             tr("Please save the current file before adding a raster map"));
        if (g_AppData && g_AppData->m_SaveProjectAs)
            g_AppData->m_SaveProjectAs();
        if (gridProjectUnsaved())
            return;
    }
    // The dialog is held by a unique_ptr so that it is deleted on every way out of this method.
    auto dialog = std::make_unique<RasterMapDialog>(GAppData::dialogParent(),
        Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
            | Qt::WindowCloseButtonHint);
    dialog->initialize();
    dialog->setModal(false);
    dialog->show();
    if (dialog->exec() != QDialog::Accepted)
        return;
    const GridFamilyEntry* family = nullptr;
    // The loop keeps the last entry with the dialog's data type, and a type not in the list makes
    // no layer.
    for (const GridFamilyEntry& entry : gridFamilies()) {
        if (entry.dataType == dialog->m_DataTypeID)
            family = &entry;
    }
    if (!family)
        return;
    ZRM* data = family->newData();
    // The dialog's choices go into the data object before the family's item takes ownership of it
    // and retrieves its data.
    dialog->fillDataObject(data);
    adoptLayer(family->newItem(this, data), QStringLiteral("XRMFolder::AddXItem"));
}

void XRMFolder::ImportXItem()
{
    // The import goes on whether or not the project was saved then.
    if (gridProjectUnsaved()) {
        XPrompt::information(GAppData::dialogParent(), GAppData::applicationName(),
                             tr("Please save the Quorvel file before adding a raster map"));
        if (g_AppData && g_AppData->m_SaveProjectAs)
            g_AppData->m_SaveProjectAs();
    }
    adoptLayer(new XRGItem(this), QStringLiteral("XRMFolder::ImportXItem"));
}

void XRMFolder::adoptLayer(XRMItem* item, const QString& usageLine)
{
    if (!item->m_Created) {
        // A layer that was never built leaves no steps behind in the project file.
        item->cleanupData();
        // cleanupData needs the data object, so it runs before the item is deleted.
        delete item;
        return;
    }
    adoptNewItem(item);
    // The usage line goes to the run-time log only for a layer that made it into the tree.
    XUtility::storeRunTimeLogEx(usageLine);
}

void XRMFolder::restoreItem(QDataStream& in)
{
    QString name;
    QString kind;
    QString classKey;
    in >> name >> kind >> classKey;
    // An empty class key falls back to the plain gridded map, "ZRM".
    const QString key = classKey.isEmpty() ? QStringLiteral("ZRM") : classKey;
    for (const GridFamilyEntry& entry : gridFamilies()) {
        if (entry.classKey != key)
            continue;
        XRMItem* item = entry.restore(this, in, name);
        if (item->m_RMData) {
            item->m_RMData->m_Name = name;
            item->m_RMData->m_Kind = kind;
            // The class key is stored as read, so an empty key stays empty in m_SubKind even
            // though "ZRM" was used.
            item->m_RMData->m_SubKind = classKey;
        }
        // A layer of a grid type the project lacks goes without a word; its steps stay stored.
        adoptRestoredItem(item);
        // An unknown class key makes no item and reads nothing more from the stream.
        return;
    }
}
