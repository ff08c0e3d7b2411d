/*
 * Reads one flow record from a service page and moves it to and from the cache stream. readPage
 * follows the page's field order and takes the three texts through readRepeatedText slots 0 to 2.
 * write puts the version first and then the fields in the cache order, which read mirrors.
 */
#include "service/FlowRecord.h"

#include "service/ServicePageReader.h"

#include <QDataStream>

void FlowRecord::readPage(ServicePageReader& page)
{
    FlowID = page.readInt32();
    FlowValue = page.readDouble();
    MeasurementDateTime = page.readDouble();
    DataTrackingID = page.readRepeatedText(0);
    IsDubious = page.readInt32();
    MeasurementTypeID = page.readInt32();
    FlowTypeID = page.readInt32();
    DocNo = page.readRepeatedText(1);
    Comments = page.readRepeatedText(2);
    MeasuredFlowValue = page.readDouble();
    MeasurementUnitID = page.readInt32();
}

void FlowRecord::write(QDataStream& out) const
{
    // The version goes first so that read can choose the fields. Integers are written as qint32 to
    // keep their width fixed.
    out << Version << qint32(FlowID) << qint32(FlowTypeID) << qint32(MeasurementTypeID) << qint32(IsDubious)
        << FlowValue << MeasurementDateTime << DataTrackingID << DocNo << Comments << MeasuredFlowValue
        << qint32(MeasurementUnitID);
}

void FlowRecord::read(QDataStream& in)
{
    qint32 id = 0, type = 0, measurement = 0, dubious = 0;
    in >> Version >> id >> type >> measurement >> dubious >> FlowValue >> MeasurementDateTime >> DataTrackingID
        >> DocNo >> Comments;
    // A cached "1.0" is below 1.01, so MeasuredFlowValue and MeasurementUnitID are not read and
    // keep their previous values.
    if (Version.toDouble() >= 1.01) {
        qint32 unit = 0;
        in >> MeasuredFlowValue >> unit;
        MeasurementUnitID = unit;
    }
    FlowID = id;
    FlowTypeID = type;
    MeasurementTypeID = measurement;
    IsDubious = dubious;
    // Restamped to the current version, so the next write uses the 1.01 layout.
    Version = QStringLiteral("1.01");
}
