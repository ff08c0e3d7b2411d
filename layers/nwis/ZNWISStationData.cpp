// The NWIS layer of USGS stream-flow stations.
#include "layers/nwis/ZNWISStationData.h"

#include "app/ProgramGlobals.h"
#include "layers/nwis/NWIS_SWF_TimeSeriesRetriever.h"

ZNWISStationData::ZNWISStationData()
    : ZNWISData(QStringLiteral("NWISSWSTATION"), Stations)
{
    m_ChartOptions.m_Title = QStringLiteral("Stream Flow");
    m_ChartOptions.m_TitleX = QStringLiteral("Date");
    m_ChartOptions.m_TitleY = QStringLiteral("Flow Rate [cfs]");
    m_ChartOptions.m_SymbolSize = g_Preferences.SFSymbolSizeID;
    m_Retriever = new NWIS_SWF_TimeSeriesRetriever(this);
}

ZNWISStationData::~ZNWISStationData() = default;
