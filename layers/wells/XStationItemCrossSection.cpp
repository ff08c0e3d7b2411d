// The well collection's cross-section viewer: opened once per item and
// deleted after it announced its closing.
#include "layers/wells/XStationItem.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "layers/crosssection/XSectionViewerDialog.h"
#include "layers/wells/ZStationData.h"

void XStationItem::DisplayCrossSection()
{
    if (g_AppData)
        g_AppData->m_Modified = true;
    bool cursor = XUtility::setWaitCursor();
    XUtility::storeRunTimeLogEx(QStringLiteral("XStationItem::DisplayCrossSection"));
    if (!m_CrossSectionDialog) {
        const Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;
        m_CrossSectionDialog = new XSectionViewerDialog(GAppData::dialogParent(), this, flags);
        m_CrossSectionDialog->setModal(false);
        connect(m_CrossSectionDialog, &XSectionViewerDialog::dialogClosed, this, &XStationItem::CrossSectionClosed);
    }
    renameCrossSection();
    m_CrossSectionDialog->showNormal();
    XUtility::restoreCursor(cursor);
}

void XStationItem::renameCrossSection()
{
    if (m_CrossSectionDialog)
        m_CrossSectionDialog->setWindowTitle(
            tr("Cross Sections [") + (m_CollectionData ? m_CollectionData->m_Name : QString()) + QStringLiteral("]"));
}

void XStationItem::CrossSectionClosed()
{
    // The viewer is still inside its own close handling: delete it later.
    if (m_CrossSectionDialog)
        m_CrossSectionDialog->deleteLater();
    m_CrossSectionDialog = nullptr;
}
