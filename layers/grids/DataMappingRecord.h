#pragma once

#include "service/EntityData.h"

#include <QString>

// One site of a data map: the aggregates of its values in the map's area and span as the data
// service sends them, its map position, and the visual's flags. The Water Quality Portal's data
// maps keep their sites in the same record, so the fields, their order and their defaults are fixed.
class DataMappingRecord : public EntityData
{
public:
    static constexpr double NoData = -999999.0;

    qint32 m_ID = 0;                    // site (well or station) id as sent
    QString m_SiteName;
    QString m_IDText;                   // m_ID as decimal text, the id the tables show
    double m_Average = NoData;          // production maps: the volume of the span
    double m_MinValue = NoData;
    double m_MaxValue = NoData;
    double m_X = 0.0;                   // map position (Mercator metres, WGS 84)
    double m_Y = 0.0;
    double m_Latitude = 0.0;            // degrees as sent
    double m_Longitude = 0.0;
    double m_MinPerforation = NoData;   // top of the perforated interval
    double m_MaxPerforation = NoData;   // bottom of the perforated interval
    qint32 m_LengthUnitID = -1;         // unit of levels and perforations; -1 none
    bool m_OutsideView = false;         // set by the visual
    bool m_Drawn = true;                // set by the visual: in the view and in a visible class
    qint32 m_ValueCount = 0;            // values aggregated; below 1 unknown
    qint32 m_MeasurementMethod = -1;    // the map's measurement method
    bool m_InVisibleClass = false;      // set by the visual; only such records are in the attribute table
};
