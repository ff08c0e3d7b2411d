// The well collection's Piper diagrams: the single-well and multiple-well
// dialogs, each opened once per item and deleted after it announced its
// closing or with the item.
#include "layers/wells/XStationItem.h"

#include "layers/chemistry/PiperDialogOpening.h"
#include "layers/chemistry/XMwPiperDiagramDialog.h"
#include "layers/chemistry/XSwPiperDiagramDialog.h"
#include "layers/wells/ZStationData.h"

void XStationItem::DisplaySwPiperDiagram()
{
    PiperDialogOpening::show(this, m_SwPiperDialog, tr("Single-Well Piper Diagram ["), &XStationItem::SwPiperClosed,
        QStringLiteral("XStationItem::DisplaySwPiperDiagram"));
}

void XStationItem::DisplayMwPiperDiagram()
{
    PiperDialogOpening::show(this, m_MwPiperDialog, tr("Multiple-Well Piper Diagram ["), &XStationItem::MwPiperClosed,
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
