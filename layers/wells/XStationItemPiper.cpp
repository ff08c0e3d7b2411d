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
} // namespace

void XStationItem::DisplaySwPiperDiagram()
{
    if (!g_AppData || !m_CollectionData)
        return;
    g_AppData->m_Modified = true;
    bool cursor = XUtility::setWaitCursor();
    if (!m_SwPiperDialog) {
        m_SwPiperDialog = new XSwPiperDiagramDialog(GAppData::dialogParent(), this, WellPiperWindowFlags);
        m_SwPiperDialog->setModal(false);
        m_SwPiperDialog->setWindowTitle(tr("Single-Well Piper Diagram [") + m_CollectionData->m_Name
                                        + QStringLiteral("]"));
        connect(m_SwPiperDialog, &XSwPiperDiagramDialog::dialogClosed, this, &XStationItem::SwPiperClosed);
    }
    m_SwPiperDialog->showNormal();
    XUtility::storeRunTimeLogEx(QStringLiteral("XStationItem::DisplaySwPiperDiagram"));
    XUtility::restoreCursor(cursor);
}

void XStationItem::DisplayMwPiperDiagram()
{
    if (!g_AppData || !m_CollectionData)
        return;
    g_AppData->m_Modified = true;
    bool cursor = XUtility::setWaitCursor();
    if (!m_MwPiperDialog) {
        m_MwPiperDialog = new XMwPiperDiagramDialog(GAppData::dialogParent(), this, WellPiperWindowFlags);
        m_MwPiperDialog->setModal(false);
        m_MwPiperDialog->setWindowTitle(tr("Multiple-Well Piper Diagram [") + m_CollectionData->m_Name
                                        + QStringLiteral("]"));
        connect(m_MwPiperDialog, &XMwPiperDiagramDialog::dialogClosed, this, &XStationItem::MwPiperClosed);
    }
    m_MwPiperDialog->showNormal();
    XUtility::storeRunTimeLogEx(QStringLiteral("XStationItem::DisplayMwPiperDiagram"));
    XUtility::restoreCursor(cursor);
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
