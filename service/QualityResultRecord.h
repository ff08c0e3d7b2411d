#pragma once

#include <QString>
#include <QVector>

class QDataStream;
class ServicePageReader;

// One result of one analyte in a water sample: the fields and the reading steps that the groundwater
// and surface-water results share. Each family's record adds its own fields and versions and reads and
// writes its whole record in its own order.
class QualityResultRecord
{
public:
    virtual ~QualityResultRecord() = default;

    int SampleResultID = 0;
    int Reserved = 0;               // set by nothing; carried by the cached form
    int AnalyteID = 0;              // the retriever's analyte
    int IsDubious = 0;
    int QualifierID = 0;
    int AnalysisTypeID = 0;
    double Result = 0.0;
    double MeasurementDateTime = 0.0;   // milliseconds since 1900-01-01 00:00 local time
    double DetectionLimit = 0.0;
    int AuxCode = 0;
    QString DocNo;
    QString DataTrackingID;
    QString Comments;
    QString MeasurementMethod = QStringLiteral("1");    // the method id as text

protected:
    // The first fields of a page record: SampleResultID, IsDubious, QualifierID, Result.
    void readPageHead(ServicePageReader& page);
    // The fields of a page record after the family's own: MeasurementDateTime, DetectionLimit, AuxCode,
    // AnalysisTypeID.
    void readPageTail(ServicePageReader& page);
    // The page's text field split at TAB, empty parts kept: DocNo, DataTrackingID, Comments and
    // MeasurementMethod in that order; missing parts keep their defaults.
    void takeTexts(const QVector<QStringRef>& parts);
    // The ids of the cached form, from SampleResultID to AnalysisTypeID, written as 32-bit integers.
    void writeIds(QDataStream& out) const;
    void readIds(QDataStream& in);
};
