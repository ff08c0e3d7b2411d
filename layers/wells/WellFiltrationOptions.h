#pragma once

#include <QString>
#include <QStringList>

class QDataStream;

// The filter choices of the well selection dialog for one well collection:
// which filters are on, the names chosen for each, the patterns, the area
// and the alias source whose aliases the collection shows. The fields
// called reserved have no use beyond their place in the stream and are
// carried through unchanged.
class WellFiltrationOptions
{
public:
    WellFiltrationOptions() = default;
    WellFiltrationOptions(const WellFiltrationOptions&) = default;
    WellFiltrationOptions& operator=(const WellFiltrationOptions&) = default;
    virtual ~WellFiltrationOptions();

    // Sets the version to "1.07" and writes the block.
    void write(QDataStream& out);
    // Reads a block of any version back to "1.00"; fields the version lacks
    // keep their values.
    void read(QDataStream& in);

    int m_FilterCounty = 0;
    int m_FilterManagementZone = 0;
    int m_ReservedInt1 = 0;
    int m_FilterGWBasin = 0;
    int m_FilterWellStatus = 0;
    int m_FilterWellSiteUse = 0;
    int m_FilterWellOwner = 0;
    int m_CheckLithologyData = 0;
    int m_CheckGeophysicalData = 0;
    int m_CheckWaterLevelData = 0;
    int m_CheckWaterQualityData = 0;
    int m_CheckProductionData = 0;
    int m_WaterLevelInTimePeriod = 0;
    int m_WaterQualityInTimePeriod = 0;
    int m_ProductionInTimePeriod = 0;
    int m_MatchWellID = 0;
    int m_MatchAlias = 0;
    int m_MatchWellName = 0;
    int m_ReservedInt2 = 1;
    int m_FilterArea = 0;
    int m_ReservedInt3 = 0;
    int m_FilterAccessMode = 0;
    QString m_WellIDPattern;
    QString m_AliasPattern;
    QString m_WellNamePattern;
    int m_AutoApplyFilters = 1;
    int m_AliasSourceID = 6;
    QString m_AreaName = QStringLiteral("Current View");  // "Current View", "Project Area" or a view's name
    QString m_Version;                                    // version of the last read or write
    QStringList m_Counties;
    QStringList m_ManagementZones;
    QStringList m_ReservedList;
    QStringList m_GWBasins;
    QStringList m_WellStatuses;
    QStringList m_WellSiteUses;
    QStringList m_WellOwners;
    QStringList m_AccessModes;
};
