// The NWIS layer of USGS groundwater wells.
#include "layers/nwis/ZNWISWellData.h"

#include "app/ProgramGlobals.h"
#include "layers/nwis/NWIS_GWL_TimeSeriesRetriever.h"

// A well layer's chart gets the groundwater-level titles, the value axis in feet, and its symbol
// size from the groundwater-level preference.
ZNWISWellData::ZNWISWellData()
    : ZNWISData(QStringLiteral("NWISWELL"), Wells, QStringLiteral("Groundwater Level Time Series"),
        QStringLiteral("Depth from Land Surface to Water Level [ft]"), g_Preferences.GWLSymbolSizeID)
{
    // The retriever is made once the base is built and gets this object; ZNWISData's destructor
    // disposes of it.
    m_Retriever = new NWIS_GWL_TimeSeriesRetriever(this);
}

ZNWISWellData::~ZNWISWellData() = default;
