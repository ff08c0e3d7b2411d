/*
 * Fills a climate record from a service page and moves it through the cache stream; int fields
 * pass through qint32 so read matches write.
 */
#include "service/CDTimeSeriesRecord.h"

#include "service/ServicePageReader.h"

#include <QDataStream>

void CDTimeSeriesRecord::readPage(ServicePageReader& page, int stationID, int dataTypeID)
{
    AuxCode = page.readInt32();
    Value = page.readDouble();
    // Flags are upper-cased once on reading, so later checks such as "M" see one case.
    MeasurementFlag = page.readBytes().toUpper();
    QualityFlag = page.readBytes().toUpper();
    AuxFlag = page.readInt32();
    DataTrackingID = page.readInt32();
    MeasurementDateTime = page.readDouble();
    StationID = stationID;
    DataTypeID = dataTypeID;
    // Version is set to 1.0 whatever the page holds.
    Version = 1.0;
}

void CDTimeSeriesRecord::write(QDataStream& out) const
{
    out << Version << qint32(StationID) << qint32(DataTypeID) << qint32(AuxCode) << Value << MeasurementFlag
        << QualityFlag << MeasurementDateTime << qint32(AuxFlag) << qint32(DataTrackingID) << MeasurementDateTime;
}

void CDTimeSeriesRecord::read(QDataStream& in)
{
    qint32 station = 0, dataType = 0, auxCode = 0, auxFlag = 0, tracking = 0;
    in >> Version >> station >> dataType >> auxCode >> Value >> MeasurementFlag >> QualityFlag
        >> MeasurementDateTime >> auxFlag >> tracking >> MeasurementDateTime;
    StationID = station;
    DataTypeID = dataType;
    AuxCode = auxCode;
    AuxFlag = auxFlag;
    DataTrackingID = tracking;
}
