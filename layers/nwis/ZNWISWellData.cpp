// The NWIS layer of USGS groundwater wells.
#include "layers/nwis/ZNWISWellData.h"

#include "app/ProgramGlobals.h"
#include "layers/nwis/NWIS_GWL_TimeSeriesRetriever.h"

ZNWISWellData::ZNWISWellData()
    : ZNWISData(QStringLiteral("NWISWELL"), Wells)
{
    m_ChartOptions.m_Title = QStringLiteral("Groundwater Level Time Series");
    m_ChartOptions.m_TitleX = QStringLiteral("Date");
    m_ChartOptions.m_TitleY = QStringLiteral("Depth from Land Surface to Water Level [ft]");
    m_ChartOptions.m_SymbolSize = g_Preferences.GWLSymbolSizeID;
    m_Retriever = new NWIS_GWL_TimeSeriesRetriever(this);
}

ZNWISWellData::~ZNWISWellData() = default;
