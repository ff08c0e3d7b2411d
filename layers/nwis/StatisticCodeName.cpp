// Display names of the USGS statistic codes.
#include "layers/nwis/StatisticCodeName.h"

QString StatisticCodeName(const QString& code)
{
    bool ok = false;
    // Codes are parsed as decimal integers and lose their leading zeros, so "00003" gives 3, but
    // the text keeps the code as written: "Daily Mean (00003)".
    const int number = code.toInt(&ok, 10);
    // Text that is not a decimal integer is returned as it is.
    if (!ok)
        return code;
    const char* text = nullptr;
    switch (number) {
    case 1: text = "Daily Maximum (%1)"; break;
    case 2: text = "Daily Minimum (%1)"; break;
    case 3: text = "Daily Mean (%1)"; break;
    case 4: text = "AM (%1)"; break;
    case 5: text = "PM (%1)"; break;
    case 8: text = "Daily Median (%1)"; break;
    case 11: text = "INSTANTANEOUS (%1)"; break;
    case 31200: text = "Observation at 12:00 (%1)"; break;
    default: return code;
    }
    return QString::fromLatin1(text).arg(code);
}
