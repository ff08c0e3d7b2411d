/*
 * Holds the page-reading and cache steps shared by the groundwater and surface-water result
 * records. Each step reads a fixed run of fields, so callers must place them among their own
 * fields in page order.
 */
#include "service/QualityResultRecord.h"

#include "service/ServicePageReader.h"

#include <QDataStream>
#include <QStringRef>

void QualityResultRecord::readPageHead(ServicePageReader& page)
{
    SampleResultID = page.readInt32();
    IsDubious = page.readInt32();
    QualifierID = page.readInt32();
    Result = page.readDouble();
}

void QualityResultRecord::readPageTail(ServicePageReader& page)
{
    MeasurementDateTime = page.readDouble();
    DetectionLimit = page.readDouble();
    AuxCode = page.readInt32();
    AnalysisTypeID = page.readInt32();
}

// QVector::value gives an empty part when the index is past the end, so a text field with only two
// parts leaves Comments empty; MeasurementMethod is replaced only when a fourth part exists.
void QualityResultRecord::takeTexts(const QVector<QStringRef>& parts)
{
    DocNo = parts.value(0).toString();
    DataTrackingID = parts.value(1).toString();
    Comments = parts.value(2).toString();
    if (parts.size() > 3)
        MeasurementMethod = parts.at(3).toString();
}

void QualityResultRecord::writeIds(QDataStream& out) const
{
    // The order here must match readIds exactly.
    out << qint32(SampleResultID) << qint32(Reserved) << qint32(AnalyteID) << qint32(IsDubious)
        << qint32(QualifierID) << qint32(AnalysisTypeID);
}

void QualityResultRecord::readIds(QDataStream& in)
{
    // Reading through qint32 locals fixes each id at 32 bits in the stream, matching writeIds.
    qint32 id = 0, reserved = 0, analyte = 0, dubious = 0, qualifier = 0, analysis = 0;
    in >> id >> reserved >> analyte >> dubious >> qualifier >> analysis;
    SampleResultID = id;
    Reserved = reserved;
    AnalyteID = analyte;
    IsDubious = dubious;
    QualifierID = qualifier;
    AnalysisTypeID = analysis;
}
