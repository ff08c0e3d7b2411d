#include "service/GWQRecord.h"

#include "service/ServicePageReader.h"

#include <QDataStream>
#include <QVector>

void GWQRecord::readPage(ServicePageReader& page, int analyteID)
{
    SampleResultID = page.readInt32();
    IsDubious = page.readInt32();
    QualifierID = page.readInt32();
    Result = page.readDouble();
    SampleDepth = page.readDouble();
    MeasurementDateTime = page.readDouble();
    DetectionLimit = page.readDouble();
    AuxCode = page.readInt32();
    AnalysisTypeID = page.readInt32();
    // DocNo, DataTrackingID, Comments, MeasurementMethod and DataProviderID joined by TAB, empty parts
    // kept; missing parts keep their defaults.
    const QString texts = page.readText();
    const QVector<QStringRef> parts = texts.splitRef(QLatin1Char('\t'));
    DocNo = parts.value(0).toString();
    DataTrackingID = parts.value(1).toString();
    Comments = parts.value(2).toString();
    if (parts.size() > 3)
        MeasurementMethod = parts.at(3).toString();
    if (parts.size() > 4)
        DataProviderID = parts.at(4).toInt();
    if (parts.size() > 5)
        NeedAttention = parts.at(5).toInt();
    AnalyteID = analyteID;
}

void GWQRecord::write(QDataStream& out) const
{
    out << QStringLiteral("1.04") << qint32(SampleResultID) << qint32(Reserved) << qint32(AnalyteID)
        << qint32(IsDubious) << qint32(QualifierID) << qint32(AnalysisTypeID) << Result << MeasurementDateTime
        << SampleDepth << DetectionLimit << qint32(AuxCode) << DocNo << DataTrackingID << Comments
        << MeasurementMethod << qint32(DataProviderID) << qint32(NeedAttention);
}

void GWQRecord::read(QDataStream& in)
{
    qint32 id = 0, reserved = 0, analyte = 0, dubious = 0, qualifier = 0, analysis = 0, aux = 0;
    in >> Version >> id >> reserved >> analyte >> dubious >> qualifier >> analysis >> Result >> MeasurementDateTime;
    const double version = Version.toDouble();
    if (version >= 1.01)
        in >> SampleDepth;
    in >> DetectionLimit >> aux >> DocNo >> DataTrackingID >> Comments;
    if (version >= 1.02)
        in >> MeasurementMethod;
    if (version >= 1.03) {
        qint32 provider = 0;
        in >> provider;
        DataProviderID = provider;
    }
    if (version >= 1.04) {
        qint32 attention = 0;
        in >> attention;
        NeedAttention = attention;
    }
    SampleResultID = id;
    Reserved = reserved;
    AnalyteID = analyte;
    IsDubious = dubious;
    QualifierID = qualifier;
    AnalysisTypeID = analysis;
    AuxCode = aux;
    Version = QStringLiteral("1.04");
}
