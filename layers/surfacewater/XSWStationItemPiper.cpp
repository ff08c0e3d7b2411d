// The station collection's Piper diagrams: the single-station and
// multiple-station dialogs, each opened once per item and deleted after it
// announced its closing or with the item.
#include "layers/surfacewater/XSWStationItem.h"

#include "layers/chemistry/PiperDialogOpening.h"
#include "layers/surfacewater/XMsPiperDiagramDialog.h"
#include "layers/surfacewater/XSsPiperDiagramDialog.h"
#include "layers/surfacewater/ZSWStationData.h"

void XSWStationItem::DisplaySsPiperDiagram()
{
    PiperDialogOpening::show(this, m_SsPiperDialog, tr("Single-Station Piper Diagram ["),
        &XSWStationItem::SsPiperClosed, QStringLiteral("XSWStationItem::DisplaySsPiperDiagram"));
}

void XSWStationItem::DisplayMsPiperDiagram()
{
    PiperDialogOpening::show(this, m_MsPiperDialog, tr("Multiple-Station Piper Diagram ["),
        &XSWStationItem::MsPiperClosed, QStringLiteral("XSWStationItem::DisplayMsPiperDiagram"));
}

void XSWStationItem::SsPiperClosed()
{
    // The dialog is still inside its own close handling: delete it later.
    if (m_SsPiperDialog)
        m_SsPiperDialog->deleteLater();
    m_SsPiperDialog = nullptr;
}

void XSWStationItem::MsPiperClosed()
{
    if (m_MsPiperDialog)
        m_MsPiperDialog->deleteLater();
    m_MsPiperDialog = nullptr;
}
