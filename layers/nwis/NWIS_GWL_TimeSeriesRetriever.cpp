// Daily groundwater levels and field measurements of NWIS wells.
#include "layers/nwis/NWIS_GWL_TimeSeriesRetriever.h"

NWIS_GWL_TimeSeriesRetriever::NWIS_GWL_TimeSeriesRetriever(ZNWISData* data)
    : NWISTimeSeriesRetriever(data, true)
{
}

NWIS_GWL_TimeSeriesRetriever::~NWIS_GWL_TimeSeriesRetriever() = default;

void NWIS_GWL_TimeSeriesRetriever::Retrieve(QDialog* viewer, const QStringList& siteIDs)
{
    RetrieveSeries(chosenParameterCodes(viewer, "XNWISGWLViewerDialog"),
        manualValuesChosen(viewer, "XNWISGWLViewerDialog"), siteIDs);
}

void NWIS_GWL_TimeSeriesRetriever::showProgress()
{
    // Left to its delay: most downloads end before it would show.
    m_Progress->setCancelButtonText(QStringLiteral("Stop"));
}

void NWIS_GWL_TimeSeriesRetriever::stepProgress()
{
    if (m_Progress)
        m_Progress->setValue(m_Progress->value() + 1);
}
