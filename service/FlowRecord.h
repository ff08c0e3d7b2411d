#pragma once

#include <QString>

class QDataStream;
class ServicePageReader;

// One stream-flow value of a surface-water station, in the station's flow unit.
class FlowRecord
{
public:
    virtual ~FlowRecord() = default;

    QString Version = QStringLiteral("1.01");
    int FlowID = 0;
    int FlowTypeID = 0;
    int MeasurementTypeID = 0;      // key of the flow measurement types
    int IsDubious = 0;
    double FlowValue = 0.0;
    double MeasurementDateTime = 0.0;   // milliseconds since 1900-01-01 00:00 local time
    QString DataTrackingID;
    QString DocNo;
    QString Comments;
    double MeasuredFlowValue = 0.0; // since 1.01
    int MeasurementUnitID = 0;      // since 1.01

    // One record of a GetSWFlowRecordsGZip page.
    void readPage(ServicePageReader& page);
    // The cached form; the reader takes every earlier record version.
    void write(QDataStream& out) const;
    void read(QDataStream& in);
};
