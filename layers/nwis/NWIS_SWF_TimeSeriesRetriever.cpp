// Daily flows of NWIS stream stations.
#include "layers/nwis/NWIS_SWF_TimeSeriesRetriever.h"

NWIS_SWF_TimeSeriesRetriever::NWIS_SWF_TimeSeriesRetriever(ZNWISData* data)
    : NWISTimeSeriesRetriever(data, false)
{
}

NWIS_SWF_TimeSeriesRetriever::~NWIS_SWF_TimeSeriesRetriever() = default;

void NWIS_SWF_TimeSeriesRetriever::Retrieve(QDialog* viewer, const QStringList& siteIDs)
{
    // The chosen parameter codes are read from the viewer, looked up under the stream-flow
    // viewer's class name, and passed on with the whole site list.
    RetrieveSeries(chosenParameterCodes(viewer, "XNWISWFViewerDialog"), false, siteIDs);
}

void NWIS_SWF_TimeSeriesRetriever::showProgress()
{
    m_Progress->show();
}

void NWIS_SWF_TimeSeriesRetriever::stepProgress()
{
    if (!m_Progress)
        return;
    // Only a visible dialog advances, so a hidden one keeps its value.
    if (m_Progress->isVisible())
        m_Progress->setValue(m_Progress->value() + 1);
    // Once the count reaches the dialog's maximum the dialog is hidden.
    if (m_Progress->value() >= m_Progress->maximum())
        m_Progress->hide();
}
