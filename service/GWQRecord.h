#pragma once

#include <QString>

class QDataStream;
class ServicePageReader;

// One result of one analyte in a groundwater sample of a well.
class GWQRecord
{
public:
    virtual ~GWQRecord() = default;

    QString Version = QStringLiteral("1.03");
    int SampleResultID = 0;
    int Reserved = 0;               // set by nothing; carried by the cached form
    int AnalyteID = 0;              // the retriever's analyte
    int IsDubious = 0;
    int QualifierID = 0;
    int AnalysisTypeID = 0;
    double Result = 0.0;            // -999999 and below: no value
    double MeasurementDateTime = 0.0;   // milliseconds since 1900-01-01 00:00 local time
    double DetectionLimit = 0.0;
    double SampleDepth = -999999.0; // since 1.01; in the well's depth unit, -999999 when none
    int AuxCode = 0;                // carried and cached, not interpreted
    QString DocNo;
    QString DataTrackingID;
    QString Comments;
    QString MeasurementMethod = QStringLiteral("1");    // since 1.02; the method id as text
    int DataProviderID = -1;        // since 1.03
    int NeedAttention = 0;          // since 1.04; non-zero: the result waits for a second look

    // One record of a GetGWQRecordsGZip2 page, for the analyte asked for. The page's text field may
    // carry the NeedAttention flag as a sixth part; without it the flag is 0.
    void readPage(ServicePageReader& page, int analyteID);
    // The cached form; the reader takes every earlier record version.
    void write(QDataStream& out) const;
    void read(QDataStream& in);
};
