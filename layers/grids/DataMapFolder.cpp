// The shared part of the "Scatter Maps" folders: their menu and the dialog
// frame around making a new map.
#include "layers/grids/DataMapFolder.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "framework/MenuEntry.h"
#include "framework/XObjectItem.h"

#include <QCursor>
#include <QDialog>
#include <QMenu>

int DataMapFolder::type() const
{
    return 3008;
}

void DataMapFolder::contextMenu()
{
    QMenu menu;
    MenuEntry::add(&menu, ":/images/db.png", tr("Add..."), this, &DataMapFolder::AddXItem);
    addItemEntries(&menu);
    menu.exec(QCursor::pos());
}

QWidget* DataMapFolder::creationDialogParent()
{
    return GAppData::dialogParent();
}

Qt::WindowFlags DataMapFolder::creationDialogFlags()
{
    return Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
        | Qt::WindowCloseButtonHint;
}

bool DataMapFolder::runCreationDialog(QDialog& dialog)
{
    dialog.setModal(false);
    dialog.show();
    return dialog.exec() == QDialog::Accepted;
}

void DataMapFolder::adoptCreatedMap(XObjectItem* item, const QString& logTag)
{
    // The item deletes the data object with itself when not built.
    if (!item->m_Created) {
        delete item;
        return;
    }
    adoptNewItem(item);
    XUtility::storeRunTimeLogEx(logTag);
}
