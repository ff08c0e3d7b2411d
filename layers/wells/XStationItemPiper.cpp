// The well collection's Piper diagrams: the single-well and multiple-well
// dialogs, each opened once per item and deleted after it announced its
// closing or with the item.
#include "layers/wells/XStationItem.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "layers/chemistry/XMwPiperDiagramDialog.h"
#include "layers/chemistry/XSwPiperDiagramDialog.h"
#include "layers/wells/ZStationData.h"

namespace {
// Title bar, system menu, minimise, maximise and close buttons.
constexpr Qt::WindowFlags WellPiperWindowFlags = Qt::WindowTitleHint | Qt::WindowSystemMenuHint
    | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;

// Creates the item's dialog once (titled with the collection's name, its closing wired to the
// item's closer), shows it and logs the opening.
template <typename Dialog>
void showWellPiperDialog(XStationItem* item, QPointer<Dialog>& dialog, const QString& title,
    void (XStationItem::*closed)(), const QString& usage)
{
    if (!g_AppData || !item->m_CollectionData)
        return;
    g_AppData->m_Modified = true;
    bool cursor = XUtility::setWaitCursor();
    if (!dialog) {
        dialog = new Dialog(GAppData::dialogParent(), item, WellPiperWindowFlags);
        dialog->setModal(false);
        dialog->setWindowTitle(title + item->m_CollectionData->m_Name + QStringLiteral("]"));
        QObject::connect(dialog, &Dialog::dialogClosed, item, closed);
    }
    dialog->showNormal();
    XUtility::storeRunTimeLogEx(usage);
    XUtility::restoreCursor(cursor);
}
} // namespace

void XStationItem::DisplaySwPiperDiagram()
{
    showWellPiperDialog(this, m_SwPiperDialog, tr("Single-Well Piper Diagram ["), &XStationItem::SwPiperClosed,
        QStringLiteral("XStationItem::DisplaySwPiperDiagram"));
}

void XStationItem::DisplayMwPiperDiagram()
{
    showWellPiperDialog(this, m_MwPiperDialog, tr("Multiple-Well Piper Diagram ["), &XStationItem::MwPiperClosed,
        QStringLiteral("XStationItem::DisplayMwPiperDiagram"));
}

void XStationItem::SwPiperClosed()
{
    // The dialog is still inside its own close handling: delete it later.
    if (m_SwPiperDialog)
        m_SwPiperDialog->deleteLater();
    m_SwPiperDialog = nullptr;
}

void XStationItem::MwPiperClosed()
{
    if (m_MwPiperDialog)
        m_MwPiperDialog->deleteLater();
    m_MwPiperDialog = nullptr;
}
