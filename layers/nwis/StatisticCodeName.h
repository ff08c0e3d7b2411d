#pragma once

#include <QString>

// The text the NWIS viewers and exports show for a USGS statistic code,
// e.g. "Daily Mean (00003)"; a code they do not know comes back unchanged.
QString StatisticCodeName(const QString& code);
