#pragma once

// How a well or station collection's item opens one of its Piper diagram
// dialogs: made once per item, titled with the collection's name, its
// closing wired to the item's closer, shown, and the opening logged.
#include "app/GAppData.h"
#include "app/XUtility.h"

#include <QPointer>
#include <QString>

namespace PiperDialogOpening {

// Title bar, system menu, minimise, maximise and close buttons.
constexpr Qt::WindowFlags WindowFlags = Qt::WindowTitleHint | Qt::WindowSystemMenuHint
    | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;

// A second call shows the open dialog again.
template <typename Item, typename Dialog>
void show(Item* item, QPointer<Dialog>& dialog, const QString& title, void (Item::*closed)(), const QString& usage)
{
    if (!g_AppData || !item->m_CollectionData)
        return;
    g_AppData->m_Modified = true;
    bool cursor = XUtility::setWaitCursor();
    if (!dialog) {
        dialog = new Dialog(GAppData::dialogParent(), item, WindowFlags);
        dialog->setModal(false);
        dialog->setWindowTitle(title + item->m_CollectionData->m_Name + QStringLiteral("]"));
        QObject::connect(dialog, &Dialog::dialogClosed, item, closed);
    }
    dialog->showNormal();
    XUtility::storeRunTimeLogEx(usage);
    XUtility::restoreCursor(cursor);
}

} // namespace PiperDialogOpening
