#pragma once

#include <QString>
#include <QStringList>

class QDataStream;

// The last choices of the station selection dialog for one station collection: which filters are
// on, the names chosen for each, the patterns, the area and the access modes. The reserved fields
// and value lists have no use beyond their place in the stream and are carried through unchanged.
class SWStationFiltrationOptions
{
public:
    SWStationFiltrationOptions() = default;
    SWStationFiltrationOptions(const SWStationFiltrationOptions&) = default;
    SWStationFiltrationOptions& operator=(const SWStationFiltrationOptions&) = default;
    virtual ~SWStationFiltrationOptions();

    // Sets the version to "1.07" and writes the block.
    void write(QDataStream& out);
    // Reads a block of any version back to "1.00"; fields the version lacks keep their values.
    void read(QDataStream& in);

    int m_StationTypeActive = 0;
    int m_StationGroupActive = 0;
    int m_CountyActive = 0;
    int m_Reserved1 = 0;
    int m_Reserved2 = 0;
    int m_FlowDataActive = 0;
    int m_WaterParameterDataActive = 0;
    int m_FlowCurrentPeriodOnly = 0;
    int m_WaterParameterCurrentPeriodOnly = 0;
    int m_StationIDPatternActive = 0;
    int m_StationNamePatternActive = 0;
    QString m_StationIDPattern;
    QString m_StationNamePattern;
    int m_AutoApply = 1;
    int m_AreaActive = 0;
    int m_Reserved3 = 0;
    int m_Reserved4 = 1;
    int m_AccessModeActive = 0;
    QString m_Area = QStringLiteral("Current View");   // "Current View", "Project Area" or a view's name
    QString m_Version;                                  // version of the last read or write
    QStringList m_StationTypes;
    QStringList m_StationGroups;
    QStringList m_Counties;                             // "<county>, <state abbreviation>"
    QStringList m_ValueList4;
    QStringList m_ValueList5;
    QStringList m_AccessModes;
};
