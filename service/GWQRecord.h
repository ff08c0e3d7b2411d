#pragma once

#include "service/QualityResultRecord.h"

#include <QString>

class QDataStream;
class ServicePageReader;

// One result of one analyte in a groundwater sample of a well. Result -999999 and below: no value;
// AuxCode is carried and cached, not interpreted.
class GWQRecord : public QualityResultRecord
{
public:
    QString Version = QStringLiteral("1.03");
    double SampleDepth = -999999.0; // since 1.01; in the well's depth unit, -999999 when none
    // MeasurementMethod since 1.02.
    int DataProviderID = -1;        // since 1.03
    int NeedAttention = 0;          // since 1.04; non-zero: the result waits for a second look

    // One record of a GetGWQRecordsGZip2 page, for the analyte asked for. The page's text field may
    // carry the NeedAttention flag as a sixth part; without it the flag is 0.
    void readPage(ServicePageReader& page, int analyteID);
    // The cached form; the reader takes every earlier record version.
    void write(QDataStream& out) const;
    void read(QDataStream& in);
};
