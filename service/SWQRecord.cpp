/*
 * Reads one surface-water quality result from a service page, and writes and reads its cached
 * form, where the leading version text decides whether MeasurementMethod follows.
 */
#include "service/SWQRecord.h"

#include "service/ServicePageReader.h"

#include <QDataStream>
#include <QVector>

void SWQRecord::readPage(ServicePageReader& page, int analyteID)
{
    readPageHead(page);
    readPageTail(page);
    // DocNo, DataTrackingID, Comments and MeasurementMethod joined by TAB.
    const QString texts = page.readText();
    takeTexts(texts.splitRef(QLatin1Char('\t')));
    AnalyteID = analyteID;
}

void SWQRecord::write(QDataStream& out) const
{
    out << Version;
    writeIds(out);
    out << Result << MeasurementDateTime << DetectionLimit << qint32(AuxCode) << DocNo << DataTrackingID
        << Comments << MeasurementMethod;
}

void SWQRecord::read(QDataStream& in)
{
    in >> Version;
    readIds(in);
    qint32 aux = 0;
    in >> Result >> MeasurementDateTime >> DetectionLimit >> aux >> DocNo >> DataTrackingID >> Comments;
    AuxCode = aux;
    // A record cached before 1.01 ends after Comments, so MeasurementMethod keeps its value; the
    // record then counts as 1.01, because its next write emits every field.
    if (Version.toDouble() >= 1.01)
        in >> MeasurementMethod;
    Version = QStringLiteral("1.01");
}
