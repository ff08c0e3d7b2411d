/*
 * Writes one collection's well filter settings to a QDataStream and reads them back from the
 * current or any earlier layout. The block carries its version text twice: at the start, gating
 * the flag reads, and again after the patterns, gating the lists and the area and access-mode
 * fields. write() always emits layout "1.07" in both places; read() converts each copy to a number
 * and skips the fields that layout lacks, so those keep their present values.
 */
#include "layers/wells/WellFiltrationOptions.h"

#include "app/StreamRead.h"
#include "layers/wells/WellStream.h"

#include <QDataStream>

WellFiltrationOptions::~WellFiltrationOptions() = default;

void WellFiltrationOptions::write(QDataStream& out)
{
    // The version field is overwritten before writing, so after a save it names the layout just
    // written.
    m_Version = QStringLiteral("1.07");
    out << m_Version;
    // The order of this list is the stream layout; read() must take the same fields in the same
    // order, each as a qint32.
    for (int value : { m_FilterCounty, m_FilterManagementZone, m_ReservedInt1, m_FilterGWBasin, m_FilterWellStatus,
             m_FilterWellSiteUse, m_FilterWellOwner, m_CheckWaterLevelData, m_CheckWaterQualityData,
             m_CheckProductionData, m_CheckLithologyData, m_CheckGeophysicalData, m_WaterLevelInTimePeriod,
             m_WaterQualityInTimePeriod, m_ProductionInTimePeriod, m_ReservedInt2, m_MatchWellID, m_MatchAlias,
             m_MatchWellName })
        out << qint32(value);
    out << m_WellIDPattern << m_AliasPattern << m_WellNamePattern;
    out << qint32(m_AutoApplyFilters) << qint32(m_AliasSourceID) << m_Version;
    out << m_Counties << m_ManagementZones << m_ReservedList << m_GWBasins << m_WellStatuses << m_WellSiteUses
        << m_WellOwners;
    out << qint32(m_FilterArea) << qint32(m_ReservedInt3) << m_AreaName;
    out << qint32(m_FilterAccessMode) << m_AccessModes;
}

void WellFiltrationOptions::read(QDataStream& in)
{
    in >> m_Version;
    // A version text that does not parse as a number converts to 0 and is read as the oldest
    // layout.
    double version = m_Version.toDouble();
    for (int* field : { &m_FilterCounty, &m_FilterManagementZone, &m_ReservedInt1, &m_FilterGWBasin,
             &m_FilterWellStatus, &m_FilterWellSiteUse })
        *field = WellStream::readInt(in);
    // Example: "1.03" takes this branch, then reads the production flags and the second reserved
    // int, but no lithology or geophysical flags.
    if (version <= 1.04) {
        // Older blocks kept two owner switches; either one on means the owner filter is on.
        m_FilterWellOwner = WellStream::readInt(in) != 0 ? 1 : 0;
        WellStream::readInt(in);
    } else {
        m_FilterWellOwner = WellStream::readInt(in);
    }
    m_CheckWaterLevelData = WellStream::readInt(in);
    m_CheckWaterQualityData = WellStream::readInt(in);
    if (version >= 1.01)
        m_CheckProductionData = WellStream::readInt(in);
    if (version >= 1.06) {
        m_CheckLithologyData = WellStream::readInt(in);
        m_CheckGeophysicalData = WellStream::readInt(in);
    }
    m_WaterLevelInTimePeriod = WellStream::readInt(in);
    m_WaterQualityInTimePeriod = WellStream::readInt(in);
    if (version >= 1.01)
        m_ProductionInTimePeriod = WellStream::readInt(in);
    if (version >= 1.02)
        m_ReservedInt2 = WellStream::readInt(in);
    m_MatchWellID = WellStream::readInt(in);
    m_MatchAlias = WellStream::readInt(in);
    m_MatchWellName = WellStream::readInt(in);
    in >> m_WellIDPattern >> m_AliasPattern >> m_WellNamePattern;
    m_AutoApplyFilters = WellStream::readInt(in);
    m_AliasSourceID = WellStream::readInt(in);
    // The second copy of the version gates the rest of the block.
    in >> m_Version;
    // From here on only this second copy decides which fields follow.
    version = m_Version.toDouble();
    for (QStringList* list : { &m_Counties, &m_ManagementZones, &m_ReservedList, &m_GWBasins, &m_WellStatuses,
             &m_WellSiteUses })
        StreamRead::list(in, *list);
    if (version > 1.04) {
        StreamRead::list(in, m_WellOwners);
    } else {
        // Older blocks kept owners in two lists: both together, each name once.
        QStringList first;
        QStringList second;
        StreamRead::list(in, first);
        StreamRead::list(in, second);
        m_WellOwners = first + second;
        m_WellOwners.removeDuplicates();
    }
    // Example with "1.03" as second version: the owner lists were merged above, the area flag and
    // the third reserved int are read, the area name is not.
    if (version >= 1.03) {
        m_FilterArea = WellStream::readInt(in);
        m_ReservedInt3 = WellStream::readInt(in);
    }
    if (version >= 1.04)
        in >> m_AreaName;
    // Only the newest layout carries the access-mode switch and its names.
    if (version >= 1.07) {
        m_FilterAccessMode = WellStream::readInt(in);
        StreamRead::list(in, m_AccessModes);
    }
}
