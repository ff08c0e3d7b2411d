#pragma once

#include <QString>

class QDataStream;
class ServicePageReader;

// One result of one analyte in a sample of a surface-water station.
class SWQRecord
{
public:
    virtual ~SWQRecord() = default;

    int SampleResultID = 0;
    int Reserved = 0;               // set by nothing; carried by the cached form
    int AnalyteID = 0;              // the retriever's analyte
    int IsDubious = 0;
    int QualifierID = 0;
    int AnalysisTypeID = 0;
    double Result = 0.0;
    double MeasurementDateTime = 0.0;   // milliseconds since 1900-01-01 00:00 local time
    double DetectionLimit = 0.0;
    int AuxCode = 0;                // the attention flag: non-zero marks the result in the quality viewer
    QString DocNo;
    QString DataTrackingID;
    QString Comments;
    QString Version = QStringLiteral("1.01");
    QString MeasurementMethod = QStringLiteral("1");    // since 1.01; the method id as text

    // One record of a GetSWQRecordsGZip2 page, for the analyte asked for.
    void readPage(ServicePageReader& page, int analyteID);
    // The cached form (the version text first); the reader takes every earlier record version.
    void write(QDataStream& out) const;
    void read(QDataStream& in);
};
