/*
 * Reads one groundwater quality result from a service page through the head, tail and text steps
 * shared in QualityResultRecord, and writes and reads its cached form. The reader accepts older
 * record versions by skipping fields newer than the stored version.
 */
#include "service/GWQRecord.h"

#include "service/ServicePageReader.h"

#include <QDataStream>
#include <QVector>

void GWQRecord::readPage(ServicePageReader& page, int analyteID)
{
    readPageHead(page);
    SampleDepth = page.readDouble();
    readPageTail(page);
    // DocNo, DataTrackingID, Comments, MeasurementMethod and DataProviderID joined by TAB.
    const QString texts = page.readText();
    // A text field such as "D1\tT7\tnote\t2\t15" gives five parts: the first four go through
    // takeTexts and the fifth becomes DataProviderID.
    const QVector<QStringRef> parts = texts.splitRef(QLatin1Char('\t'));
    takeTexts(parts);
    if (parts.size() > 4)
        DataProviderID = parts.at(4).toInt();
    if (parts.size() > 5)
        NeedAttention = parts.at(5).toInt();
    // The page holds no analyte, so the caller's analyte is stored.
    AnalyteID = analyteID;
}

void GWQRecord::write(QDataStream& out) const
{
    // The version written is always 1.04, not the Version field.
    out << QStringLiteral("1.04");
    writeIds(out);
    out << Result << MeasurementDateTime << SampleDepth << DetectionLimit << qint32(AuxCode) << DocNo
        << DataTrackingID << Comments << MeasurementMethod << qint32(DataProviderID) << qint32(NeedAttention);
}

void GWQRecord::read(QDataStream& in)
{
    in >> Version;
    readIds(in);
    in >> Result >> MeasurementDateTime;
    const double version = Version.toDouble();
    // Example: a stored 1.02 record has SampleDepth and MeasurementMethod but ends before the
    // provider, so DataProviderID and NeedAttention keep their prior values.
    if (version >= 1.01)
        in >> SampleDepth;
    qint32 aux = 0;
    in >> DetectionLimit >> aux >> DocNo >> DataTrackingID >> Comments;
    AuxCode = aux;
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
    // After any older version is read, the record is marked 1.04, the form write produces.
    Version = QStringLiteral("1.04");
}
