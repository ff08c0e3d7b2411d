/*
 * Reads a groundwater level from a service page and moves it to and from the cache stream. read
 * accepts versions 1.0 to 1.03 by checking the stored version before each field that was added or
 * dropped, then stamps the record 1.03.
 */
#include "service/GWLElevationRecord.h"

#include "service/ServicePageReader.h"

#include <QDataStream>

void GWLElevationRecord::readPage(ServicePageReader& page)
{
    IsEDD = page.readInt32();
    WellActivityID = page.readInt32();
    AuxCode = page.readInt32();
    IsDubious = page.readInt32();
    GWLElevation = page.readDouble();
    DepthToWater = page.readDouble();
    MeasurementDateTime = page.readDouble();
    GroundwaterElevationID = page.readInt32();
    DataTrackingID = page.readRepeatedText(0);
    Comments = page.readRepeatedText(1);
    VerticalDatumID = page.readInt32();
    AuxValue = page.readDouble();
    DataProviderID = page.readInt32();
}

void GWLElevationRecord::write(QDataStream& out) const
{
    // The order must match what read expects for 1.03: IsEDD after IsDubious, and no dropped text.
    out << Version << qint32(GroundwaterElevationID) << qint32(WellActivityID) << qint32(IsDubious) << qint32(IsEDD)
        << GWLElevation << DepthToWater << MeasurementDateTime << qint32(AuxCode) << DataTrackingID << Comments
        << qint32(VerticalDatumID) << AuxValue << qint32(DataProviderID);
}

void GWLElevationRecord::read(QDataStream& in)
{
    qint32 number = 0;
    in >> Version;
    // Parsed once. A "1.02" record reads IsEDD, the dropped text, VerticalDatumID and AuxValue,
    // but not DataProviderID.
    const double version = Version.toDouble();
    in >> number;
    GroundwaterElevationID = number;
    in >> number;
    WellActivityID = number;
    in >> number;
    IsDubious = number;
    if (version >= 1.01) {
        in >> number;
        IsEDD = number;
    }
    in >> GWLElevation >> DepthToWater >> MeasurementDateTime >> number;
    AuxCode = number;
    // The comparison includes 1.02, which still carries the dropped text.
    if (version <= 1.02) {
        // A text that the early versions carried here and that is no longer used.
        QString dropped;
        in >> dropped;
    }
    in >> DataTrackingID >> Comments;
    if (version >= 1.02) {
        in >> number >> AuxValue;
        VerticalDatumID = number;
    }
    if (version >= 1.03) {
        in >> number;
        DataProviderID = number;
    }
    // Restamped, so the next write uses the 1.03 layout.
    Version = QStringLiteral("1.03");
}
