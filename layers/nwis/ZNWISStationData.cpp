// The NWIS layer of USGS stream-flow stations.
#include "layers/nwis/ZNWISStationData.h"

#include "app/ProgramGlobals.h"
#include "layers/nwis/NWIS_SWF_TimeSeriesRetriever.h"

// A station layer's chart is titled "Stream Flow" with "Flow Rate [cfs]" on the value axis, and
// its symbol size comes from the stream-flow preference.
ZNWISStationData::ZNWISStationData()
    : ZNWISData(QStringLiteral("NWISSWSTATION"), Stations, QStringLiteral("Stream Flow"),
        QStringLiteral("Flow Rate [cfs]"), g_Preferences.SFSymbolSizeID)
{
    // The retriever is made once the base is built and gets this object; ZNWISData's destructor
    // disposes of it.
    m_Retriever = new NWIS_SWF_TimeSeriesRetriever(this);
}

ZNWISStationData::~ZNWISStationData() = default;
