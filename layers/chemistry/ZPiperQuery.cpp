// The two site queries of a Piper layer: wells or surface-water stations
// inside the query rectangle that have, within the time span, a sample with
// usable values of every major ion. Rows outside a saved view's outline and
// rows without usable coordinates are left out.
#include "layers/chemistry/ZPiper.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "layers/chemistry/SiteQueryRow.h"
#include "layers/surfacewater/ZSWStationData.h"
#include "layers/wells/ZStationData.h"

namespace {

// The fixed-notation number of the rectangle terms.
QString piperCoordinate(double value)
{
    return QString::number(value, 'f', 9);
}

// The major-ion condition over the result table: a usable (not dubious,
// result or detection limit present) value of one of alkalinity, HCO3 and
// CO3 and of each of Ca, Mg, K, Na, SO4 and Cl.
QString piperMajorIonCondition(const QString& resultTable, const QString& sampleJoin)
{
    const auto exists = [&](int analyte) {
        return QStringLiteral("exists (select * from ") + resultTable + QStringLiteral(" as sr where sr.analyteid = ")
            + QString::number(analyte) + QStringLiteral(" and ") + sampleJoin
            + QStringLiteral(" and sr.IsDubious != 1 and (convertedResultValue is not null or "
                             "convertedDetectionLimit is not null))");
    };
    return QStringLiteral("( ") + exists(1) + QStringLiteral(" or ") + exists(4) + QStringLiteral(" or ") + exists(9)
        + QStringLiteral(") and ") + exists(7) + QStringLiteral(" and ") + exists(21) + QStringLiteral(" and ")
        + exists(32) + QStringLiteral(" and ") + exists(36) + QStringLiteral(" and ") + exists(47)
        + QStringLiteral(" and ") + exists(49);
}

QString piperDateTerm(const QString& comparison, const QDateTime& date)
{
    return QStringLiteral("s.sampledate ") + comparison + QStringLiteral(" '")
        + date.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss")) + QStringLiteral("'");
}

} // namespace

// Both texts name the result table in the outer query ("sr" with its join to
// the sample), since the quality access condition at their end refers to
// sr.SourceOrganizationID.
QString ZPiper::groundwaterSitesSql() const
{
    return QStringLiteral("select distinct w.wellid, w.wellname, ws.longitude, ws.latitude from well as w, "
                          "wellsite as ws, [Sample] as s, sampleresult as sr where ws.WellSiteId = w.WellSiteId and ")
        + ZStationData::accessCondition() + QStringLiteral(" and ") + QStringLiteral(" ws.Longitude >= ")
        + piperCoordinate(m_MinLongitude) + QStringLiteral(" and ws.Longitude <= ") + piperCoordinate(m_MaxLongitude)
        + QStringLiteral(" and ws.Latitude >= ") + piperCoordinate(m_MinLatitude)
        + QStringLiteral(" and ws.Latitude <= ") + piperCoordinate(m_MaxLatitude)
        + QStringLiteral(" and w.wellid = s.wellid ") + QStringLiteral(" and sr.sampleid = s.sampleid ")
        + QStringLiteral(" and ") + piperDateTerm(QStringLiteral(">="), m_StartDate) + QStringLiteral(" and ")
        + piperDateTerm(QStringLiteral("<="), m_EndDate) + QStringLiteral(" and ")
        + piperMajorIonCondition(QStringLiteral("sampleresult"), QStringLiteral("sr.sampleid = s.sampleid"))
        + QStringLiteral(" and ") + ZStationData::qualityAccessCondition();
}

QString ZPiper::surfaceWaterSitesSql() const
{
    return QStringLiteral("select distinct sws.swstationid, sws.name, sws.longitude, sws.latitude from swstation as "
                          "sws, [SWSample] as s, swsampleresult as sr where ")
        + ZSWStationData::BuildSWStationAccessCondition() + QStringLiteral(" and ")
        + QStringLiteral(" sws.Longitude >= ") + piperCoordinate(m_MinLongitude)
        + QStringLiteral(" and sws.Longitude <= ") + piperCoordinate(m_MaxLongitude)
        + QStringLiteral(" and sws.Latitude >= ") + piperCoordinate(m_MinLatitude)
        + QStringLiteral(" and sws.Latitude <= ") + piperCoordinate(m_MaxLatitude)
        + QStringLiteral(" and sws.swstationid = s.swstationid ") + QStringLiteral(" and sr.swsampleid = s.id ")
        + QStringLiteral(" and ") + piperDateTerm(QStringLiteral(">="), m_StartDate) + QStringLiteral(" and ")
        + piperDateTerm(QStringLiteral("<="), m_EndDate) + QStringLiteral(" and ")
        + piperMajorIonCondition(QStringLiteral("swsampleresult"), QStringLiteral("sr.swsampleid = s.id"))
        + QStringLiteral(" and ") + ZSWStationData::BuildSWQAccessCondition();
}

bool ZPiper::queryGroundwaterSites()
{
    return querySites(groundwaterSitesSql(), QStringLiteral("W"), 0);
}

bool ZPiper::querySurfaceWaterSites()
{
    return querySites(surfaceWaterSitesSql(), QStringLiteral("S"), 1);
}

bool ZPiper::querySites(const QString& sql, const QString& prefix, int kind)
{
    bool cursor = XUtility::setWaitCursor();
    const QStringList rows = XUtility::getContent(sql, 4, true);
    XUtility::restoreCursor(cursor);
    for (const QString& row : rows) {
        SiteQueryRow queried;
        if (!queried.read(row, m_Area))
            continue;
        const QString id = prefix + queried.columns.at(0);
        if (!m_Sites.contains(id) && m_Sites.size() >= MaxSites) {
            XPrompt::warning(GAppData::dialogParent(),
                GAppData::applicationName(),
                QStringLiteral("More than 20000 sites are found. Only the top 20000 sites are displayed."),
                QMessageBox::Ok);
            break;
        }
        PiperSite site;
        site.m_ID = id;
        site.m_Name = queried.columns.at(1);
        site.m_Kind = kind;
        site.m_X = site.m_HomeX = queried.x;
        site.m_Y = site.m_HomeY = queried.y;
        site.m_Latitude = queried.latitude;
        site.m_Longitude = queried.longitude;
        m_Sites.insert(id, site);
    }
    return !rows.isEmpty();
}
