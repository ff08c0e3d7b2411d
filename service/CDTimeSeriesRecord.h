#pragma once

#include <QByteArray>

class QDataStream;
class ServicePageReader;

// One value of a climate data type at a weather station.
class CDTimeSeriesRecord
{
public:
    virtual ~CDTimeSeriesRecord() = default;

    double Version = 1.0;
    int StationID = 0;
    int DataTypeID = 0;
    int AuxCode = 0;                // carried and cached, not interpreted
    double Value = 0.0;             // in the data type's unit; -999999: missing
    QByteArray MeasurementFlag;     // upper case
    QByteArray QualityFlag;         // upper case; "M" in it marks a value the climate table leaves out
    int AuxFlag = 0;                // 1 marks a value dropped for data types 6 and 7
    int DataTrackingID = 0;
    double MeasurementDateTime = 0.0;   // milliseconds on the chart time axis

    // One record of a GetClimateTimeSeriesGZip page, of the retriever's station and data type.
    void readPage(ServicePageReader& page, int stationID, int dataTypeID);
    // The cached form: the time is written twice, and read back into the one field.
    void write(QDataStream& out) const;
    void read(QDataStream& in);
};
