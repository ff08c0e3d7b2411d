// The NWIS layer item of USGS groundwater wells and its groundwater-level viewer.
#include "layers/nwis/XNWISWellItem.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "layers/nwis/XNWISGWLViewerDialog.h"
#include "layers/nwis/ZNWISWellData.h"

#include <QCoreApplication>

XNWISWellItem::XNWISWellItem(XFolder* folder, ZNWISData* data, const QString& baseName)
    : XNWISItem(folder, data, baseName)
{
}

XNWISWellItem::XNWISWellItem(XFolder* folder, QDataStream& in, const QString& name)
    : XNWISItem(folder, new ZNWISWellData, in, name)
{
}

XNWISWellItem::~XNWISWellItem() = default;

int XNWISWellItem::type() const
{
    return TypeId;
}

void XNWISWellItem::DisplayData()
{
    if (!m_NWISData)
        return;
    if (g_AppData)
        g_AppData->m_Modified = true;
    XUtility::storeRunTimeLogEx(QStringLiteral("XNWISWellItem::DisplayData"));
    if (!m_Viewer) {
        auto* viewer = new XNWISGWLViewerDialog(this, GAppData::dialogParent());
        viewer->setModal(false);
        viewer->setWindowTitle(viewerTitle(m_NWISData->m_Name));
        m_Viewer = viewer;
    }
    if (auto* viewer = qobject_cast<XNWISGWLViewerDialog*>(m_Viewer.data()))
        connect(viewer, &XNWISGWLViewerDialog::dialogClosed, this, &XNWISItem::NWISViewerClosed, Qt::UniqueConnection);
    m_Viewer->showNormal();
    m_Viewer->setPlotSize();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (!m_Viewer)
        return;
    m_Viewer->RequestAllData();
    m_Viewer->PopulateControlTable();
    if (g_AppData && !g_AppData->m_SelectedFeatureID.isEmpty())
        FeaturePicked(g_AppData->m_SelectedFeatureID, -1);
}
