#pragma once

#include <QString>

class QDataStream;
class ServicePageReader;

// One groundwater-level measurement of a well. Lengths are in the well's length unit; times are
// milliseconds since 1900-01-01 00:00 local time.
class GWLElevationRecord
{
public:
    virtual ~GWLElevationRecord() = default;

    QString Version = QStringLiteral("1.03");
    int GroundwaterElevationID = 0;
    int WellActivityID = 0;
    int IsDubious = 0;
    int IsEDD = 0;                  // since 1.01
    double GWLElevation = 0.0;
    double DepthToWater = 0.0;
    double MeasurementDateTime = 0.0;
    int AuxCode = 0;                // carried and cached, not interpreted
    QString DataTrackingID;
    QString Comments;
    int VerticalDatumID = -1;       // since 1.02
    double AuxValue = 0.0;          // since 1.02; carried and cached, not interpreted
    int DataProviderID = -1;        // since 1.03

    // One record of a GetGWLRecordsGZip page.
    void readPage(ServicePageReader& page);
    // The cached form (big-endian block stream); the reader takes every earlier record version.
    void write(QDataStream& out) const;
    void read(QDataStream& in);
};
