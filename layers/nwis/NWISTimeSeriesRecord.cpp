// One value of an NWIS series.
#include "layers/nwis/NWISTimeSeriesRecord.h"

NWISTimeSeriesRecord::~NWISTimeSeriesRecord() = default;
