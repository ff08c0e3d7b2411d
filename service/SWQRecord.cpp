#include "service/SWQRecord.h"

#include "service/ServicePageReader.h"

#include <QDataStream>
#include <QVector>

void SWQRecord::readPage(ServicePageReader& page, int analyteID)
{
    SampleResultID = page.readInt32();
    IsDubious = page.readInt32();
    QualifierID = page.readInt32();
    Result = page.readDouble();
    MeasurementDateTime = page.readDouble();
    DetectionLimit = page.readDouble();
    AuxCode = page.readInt32();
    AnalysisTypeID = page.readInt32();
    // DocNo, DataTrackingID, Comments and MeasurementMethod joined by TAB, empty parts kept; missing
    // parts keep their defaults.
    const QString texts = page.readText();
    const QVector<QStringRef> parts = texts.splitRef(QLatin1Char('\t'));
    DocNo = parts.value(0).toString();
    DataTrackingID = parts.value(1).toString();
    Comments = parts.value(2).toString();
    if (parts.size() > 3)
        MeasurementMethod = parts.at(3).toString();
    AnalyteID = analyteID;
}

void SWQRecord::write(QDataStream& out) const
{
    out << Version << qint32(SampleResultID) << qint32(Reserved) << qint32(AnalyteID) << qint32(IsDubious)
        << qint32(QualifierID) << qint32(AnalysisTypeID) << Result << MeasurementDateTime << DetectionLimit
        << qint32(AuxCode) << DocNo << DataTrackingID << Comments << MeasurementMethod;
}

void SWQRecord::read(QDataStream& in)
{
    qint32 id = 0, reserved = 0, analyte = 0, dubious = 0, qualifier = 0, analysis = 0, aux = 0;
    in >> Version >> id >> reserved >> analyte >> dubious >> qualifier >> analysis >> Result >> MeasurementDateTime
        >> DetectionLimit >> aux >> DocNo >> DataTrackingID >> Comments;
    if (Version.toDouble() >= 1.01)
        in >> MeasurementMethod;
    SampleResultID = id;
    Reserved = reserved;
    AnalyteID = analyte;
    IsDubious = dubious;
    QualifierID = qualifier;
    AnalysisTypeID = analysis;
    AuxCode = aux;
    Version = QStringLiteral("1.01");
}
