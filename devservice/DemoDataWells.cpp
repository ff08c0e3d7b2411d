// The projects, time periods, wells and groundwater levels of the demo.
#include "devservice/DemoDataGenerator.h"

#include <QDateTime>
#include <cmath>
#include <proj.h>

#include "devservice/SqliteConnection.h"

namespace {

// Easting and northing in UTM (GRS80, northern hemisphere) of a point in degrees.
bool toUtm(int zone, double longitude, double latitude, double& easting, double& northing)
{
    // A PROJ transform is created and destroyed on each call. The input is converted to radians
    // because a transform built from a PROJ string expects geodetic coordinates in radians.
    PJ* utm = proj_create(PJ_DEFAULT_CTX, QStringLiteral("+proj=utm +zone=%1 +ellps=GRS80 +units=m")
                                              .arg(zone).toLatin1().constData());
    // If PROJ cannot build the transform, easting and northing are left as the caller passed them.
    if (!utm)
        return false;
    const PJ_COORD c = proj_trans(utm, PJ_FWD, proj_coord(proj_torad(longitude), proj_torad(latitude), 0, 0));
    proj_destroy(utm);
    easting = c.enu.e;
    northing = c.enu.n;
    // PROJ signals a failed transformation with infinite coordinates, so a non-finite result
    // counts as failure.
    return std::isfinite(easting) && std::isfinite(northing);
}

// This text form sorts in the same order as the times it holds, and it is used for both the level
// times and LastUpdateGWL.
QString wellIsoText(const QDateTime& dt)
{
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Rounds half away from zero at the given number of decimals; for example, 12.345678 with 2
// decimals becomes 1234.5678, then 1235, then 12.35.
double wellRounded(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

// How often a well is measured.
enum class Schedule { None, Monthly, SemiAnnual, Daily };

} // namespace

// Writes the time periods, then either one project for a non-primary plan or three for the primary
// one, with their users and period links. It fails with m_Error set if a corner cannot be
// projected.
bool DemoDataGenerator::writeProjects(SqliteConnection& db, const ProjectDatabase& plan)
{
    // The project extent in UTM zone 10: the box around the four corners.
    const double pad = 0.05;
    // The sentinels lie outside any UTM value, so the first corner replaces all four.
    double xmin = 1e12, ymin = 1e12, xmax = -1e12, ymax = -1e12;
    for (double lon : {plan.west - pad, plan.east + pad}) {
        for (double lat : {plan.south - pad, plan.north + pad}) {
            double e = 0, n = 0;
            // All four padded corners are projected, because UTM grid lines are not parallel to
            // meridians and one corner alone would not bound the box.
            if (!toUtm(10, lon, lat, e, n)) {
                m_Error = QStringLiteral("cannot project the demo extent");
                return false;
            }
            xmin = qMin(xmin, e);
            xmax = qMax(xmax, e);
            ymin = qMin(ymin, n);
            ymax = qMax(ymax, n);
        }
    }
    // The primary plan also links the next user id to project 1.
    const int demo = plan.firstUserID;
    const QStringList projectColumns = {"ProjectID", "Name", "nZoomSteps", "IsActive", "CoordinateSystemID",
                                        "xmin", "ymin", "xmax", "ymax"};
    QList<QVariantList> periods;
    // Periods 1 to 20 are the calendar years, with id = year - 2004, so 2015 is period 11. Fixed
    // periods 21 to 24 follow.
    for (int year = 2005; year <= 2024; ++year)
        periods.append({year - 2004, QStringLiteral("Year %1").arg(year), QStringLiteral("%1-01-01 00:00:00").arg(year),
                        QStringLiteral("%1-12-31 23:59:59").arg(year)});
    periods.append({21, "Spring 2024", "2024-03-01 00:00:00", "2024-05-31 23:59:59"});
    periods.append({22, "Fall 2024", "2024-09-01 00:00:00", "2024-11-30 23:59:59"});
    periods.append({23, "Water Year 2024", "2023-10-01 00:00:00", "2024-09-30 23:59:59"});
    periods.append({24, "Years 2015-2024", "2015-01-01 00:00:00", "2024-12-31 23:59:59"});
    // Both databases get all 24 periods, because they are inserted before the plan is checked.
    if (!insert(db, "TimePeriod", {"TimePeriodID", "Name", "StartDateTime", "EndDateTime"}, periods))
        return false;
    // The secondary project links periods 16 to 20 (the years 2020 to 2024), with 2024 as its
    // default.
    if (!plan.primary) {
        QList<QVariantList> links;
        for (int id = 16; id <= 20; ++id)
            links.append({1, id, id == 20 ? 1 : 0});
        return insert(db, "Project", projectColumns,
                      {{1, "Coastal Basin Demo", 20, 1, 2, wellRounded(xmin, 1), wellRounded(ymin, 1), wellRounded(xmax, 1),
                        wellRounded(ymax, 1)}})
            && insert(db, "ProjectUser", {"ProjectID", "UserID"}, {{1, demo}})
            && insert(db, "ProjectTimePeriod", {"ProjectID", "TimePeriodID", "IsDefault"}, links);
    }
    // The main project opens on ten years, so that the time steps of the animation differ visibly.
    QList<QVariantList> links;
    // Project 1 links all 24 periods, with period 24 as its default. Project 2 links four periods,
    // with the water year (23) as its default.
    for (int id = 1; id <= 24; ++id)
        links.append({1, id, id == 24 ? 1 : 0});
    for (int id : {18, 19, 20, 23})
        links.append({2, id, id == 23 ? 1 : 0});
    // Project 2 carries a literal extent under coordinate system 1 instead of the projected box.
    // Project 3 uses the box but is inactive.
    return insert(db, "Project", projectColumns,
                  {{1, "Sacramento Valley Demo", 20, 1, 2, wellRounded(xmin, 1), wellRounded(ymin, 1), wellRounded(xmax, 1),
                    wellRounded(ymax, 1)},
                   {2, "Valley South", 18, 1, 1, -122.0, 38.35, -121.25, 38.85},
                   {3, "Archived Study", 20, 0, 2, wellRounded(xmin, 1), wellRounded(ymin, 1), wellRounded(xmax, 1),
                    wellRounded(ymax, 1)}})
        && insert(db, "ProjectUser", {"ProjectID", "UserID"}, {{1, demo}, {2, demo}, {3, demo}, {1, demo + 1}})
        && insert(db, "ProjectTimePeriod", {"ProjectID", "TimePeriodID", "IsDefault"}, links);
}

// Every value here is drawn from the shared m_Random, so the number and order of draws per well
// fix the values of all data generated afterwards. Site, well and reference point of well i all
// have id i. The six tables are inserted in order, and the first failing insert stops the rest.
bool DemoDataGenerator::writeWells(SqliteConnection& db, const ProjectDatabase& plan)
{
    const QString prefix = plan.primary ? QStringLiteral("SV") : QStringLiteral("CB");
    QList<QVariantList> sites, wells, aliases, points, levels, access;
    int levelID = 1;
    const QDateTime firstDay(QDate(2005, 1, 1), QTime(0, 0));
    for (int i = 1; i <= plan.wellCount; ++i) {
        // Rounding happens before projection, so the stored coordinates and the UTM position
        // describe the same point.
        const double lon = wellRounded(m_Random.uniform(plan.west, plan.east), 6);
        const double lat = wellRounded(m_Random.uniform(plan.south, plan.north), 6);
        double x = 0, y = 0;
        if (!toUtm(10, lon, lat, x, y)) {
            m_Error = QStringLiteral("cannot project a demo well");
            return false;
        }
        // band runs from 0 at the south edge to 1 at the north edge; for example, band 0.6 gives
        // county 6, basin 1 and zone 2 in the primary plan.
        const double band = (lat - plan.south) / (plan.north - plan.south);
        int county = 27, basin = 5;
        if (plan.primary) {
            county = band > 0.75 ? 4 : band > 0.5 ? 6 : band > 0.25 ? 51 : (lon < -121.7 ? 57 : 34);
            basin = band > 0.5 ? 1 : band > 0.25 ? 2 : (lon < -121.7 ? 3 : 4);
        }
        const int zone = band > 0.66 ? 1 : band > 0.33 ? 2 : 3;
        const int owner = m_Random.integer(1, 5);
        const int use = m_Random.integer(1, 4);
        // A few wells are special: two loggers with daily levels (one of them
        // exactly 4001, one page and one more record), some wells without
        // levels, the rest monthly or twice a year.
        Schedule schedule = m_Random.chance(0.72) ? Schedule::Monthly : Schedule::SemiAnnual;
        int dailyCount = 0;
        // Only in the primary plan. Well 7 logs 7305 days, 2005-01-01 through 2024-12-31, and well
        // 13 logs 4001 days from 2014-01-16.
        if (plan.primary && (i == 7 || i == 13)) {
            schedule = Schedule::Daily;
            dailyCount = i == 7 ? 7305 : 4001;
        } else if (i % 61 == 0) {
            schedule = Schedule::None;
        }
        const int status = schedule == Schedule::None ? 3 : (m_Random.chance(0.9) ? 1 : 2);
        const int frequency = schedule == Schedule::Daily ? 3 : schedule == Schedule::SemiAnnual ? 2 : 1;
        // Even-numbered wells get DT-0001 and odd-numbered wells DT-0002.
        const QString tracking = QStringLiteral("DT-000%1").arg(1 + i % 2);
        sites.append({i, QStringLiteral("%1 site %2").arg(prefix).arg(i), 2, wellRounded(x, 2), wellRounded(y, 2), lon, lat,
                      m_Random.integer(1, 3), county, basin, zone, owner, i % 23 == 0 ? 2 : 1, status, use,
                      m_Random.chance(0.9) ? 1 : 2, frequency, tracking, m_Random.chance(0.2) ? 1 : 0,
                      wellRounded(m_Random.uniform(-900.0, -200.0), 1)});
        // Ground surface rises to the north; in the primary plan, band 0.5 gives 80 give or take
        // 8. The reference point lies 0.5 to 3 above it.
        const double groundSurface = wellRounded((plan.primary ? 25.0 : 40.0) + 110.0 * band + m_Random.uniform(-8.0, 8.0), 2);
        const double referencePoint = wellRounded(groundSurface + m_Random.uniform(0.5, 3.0), 2);
        // The reference point id equals the well id, so levels written with WellRefPointID i
        // belong to well i.
        points.append({i, i, groundSurface, referencePoint, 2, 1});
        // Every fifth well is listed for the plan's first user.
        if (i % 5 == 0)
            access.append({plan.firstUserID, i});

        // Depth to water: a base depth, a long-term trend, a seasonal swing
        // deepest in late summer, deeper during droughts, and noise.
        const double base = m_Random.uniform(8.0, 70.0);
        // The trend is multiplied by elapsed years, so a value of 0.5 deepens the water by 5 after
        // ten years.
        const double trend = m_Random.uniform(-0.2, 1.2);
        const double swing = m_Random.uniform(2.0, use == 1 ? 18.0 : 8.0);
        const double droughtFactor = m_Random.uniform(0.3, 1.5);
        // The EDD flag only marks levels from 2020 on.
        const bool edd = m_Random.chance(0.1);
        QList<QDateTime> times;
        if (schedule == Schedule::Daily) {
            const QDateTime start = i == 7 ? firstDay : QDateTime(QDate(2014, 1, 16), QTime(0, 0));
            for (int d = 0; d < dailyCount; ++d)
                times.append(start.addDays(d));
        } else if (schedule != Schedule::None) {
            // Monthly wells get 240 readings and semi-annual wells 40 (March and October), each on
            // a drawn day and time.
            for (int year = 2005; year <= 2024; ++year) {
                for (int month = 1; month <= 12; ++month) {
                    if (schedule == Schedule::SemiAnnual && month != 3 && month != 10)
                        continue;
                    const QTime time(8 + m_Random.integer(0, 7), m_Random.integer(0, 59));
                    times.append(QDateTime(QDate(year, month, m_Random.integer(3, 26)), time));
                }
            }
        }
        for (const QDateTime& t : times) {
            const double years = firstDay.daysTo(t) / 365.25;
            // The seasonal term is zero on day 45 and reaches the full swing about half a year
            // later, in mid-August.
            const double season = 0.5 * swing * (1.0 - std::cos(2.0 * M_PI * (t.date().dayOfYear() - 45) / 365.25));
            const int y = t.date().year();
            // Drought adds 12 times the well's factor in 2014 to 2016 and 9 times in 2021 and
            // 2022.
            const double drought = droughtFactor * ((y >= 2014 && y <= 2016) ? 12.0 : (y >= 2021 && y <= 2022) ? 9.0 : 0.0);
            int activity = 1;
            double pumping = 0.0;
            // Loggers skip these draws and always read activity 1 with no pumping. Other readings
            // are about 90% activity 1, 5% activity 2 (adding 5 to 30 of pumping drawdown), 3%
            // activity 3 (adding 2 to 10) and 2% activity 4.
            if (schedule != Schedule::Daily) {
                const double r = m_Random.unit();
                activity = r < 0.9 ? 1 : r < 0.95 ? 2 : r < 0.98 ? 3 : 4;
                pumping = activity == 2 ? m_Random.uniform(5.0, 30.0) : activity == 3 ? m_Random.uniform(2.0, 10.0) : 0.0;
            }
            const double noise = (schedule == Schedule::Daily ? 0.15 : 0.8) * m_Random.normal();
            // Depth never goes below 0.5, and the level elevation stored next to it is the
            // reference point minus this depth.
            const double depth = wellRounded(qMax(0.5, base + trend * years + season + drought + pumping + noise), 2);
            const bool dubious = m_Random.chance(0.01);
            // Comments are chosen by precedence: dubious, then pumping, then well 3's fixed note.
            // Otherwise half the readings get an empty string and the rest stay null, so both
            // forms appear.
            QVariant comments;
            if (dubious)
                comments = QStringLiteral("Questionable measurement");
            else if (activity == 2)
                comments = QStringLiteral("Well pumping at time of measurement");
            else if (i == 3)
                comments = QStringLiteral("Reading estimated \u00b10.5 ft \u2013 cap stuck");
            else if (m_Random.chance(0.5))
                comments = QString(QLatin1String(""));
            // About 5% of readings have a null tracking id.
            const QVariant trackingID = m_Random.chance(0.05) ? QVariant() : QVariant(tracking);
            levels.append({levelID++, i, wellIsoText(t), wellRounded(referencePoint - depth, 2), depth, activity,
                           schedule == Schedule::Daily ? 3 : 2, dubious ? 1 : 0, edd && y >= 2020 ? 1 : 0, 0, trackingID,
                           comments, 2, 0.0, owner == 5 ? 2 : 1});
        }
        // For example, well 7 is named SV-007; ids of 1000 and above print all their digits.
        const QString name = QStringLiteral("%1-%2").arg(prefix).arg(i, 3, 10, QLatin1Char('0'));
        // The times are appended in chronological order, so the last one is the latest reading;
        // wells without readings keep a null date.
        wells.append({i, i, name, wellRounded(m_Random.uniform(100.0, 800.0), 0), 85, tracking,
                      times.isEmpty() ? QVariant() : QVariant(wellIsoText(times.last())), QVariant(), QVariant()});
        const char section = static_cast<char>('A' + m_Random.integer(0, 17));
        // With draws of 12, 2, 15, C and 1, this yields 12N02E15C001M.
        aliases.append({i, 6, QStringLiteral("%1N%2E%3%4%5M").arg(10 + m_Random.integer(0, 9), 2, 10, QLatin1Char('0'))
                                  .arg(1 + m_Random.integer(0, 3), 2, 10, QLatin1Char('0'))
                                  .arg(m_Random.integer(1, 36), 2, 10, QLatin1Char('0'))
                                  .arg(QLatin1Char(section))
                                  .arg(m_Random.integer(1, 3), 3, 10, QLatin1Char('0'))});
        // For example, well 3 gets X40021.
        aliases.append({i, 12, QStringLiteral("X%1").arg(40000 + i * 7, 5, 10, QLatin1Char('0'))});
        if (use == 3)
            aliases.append({i, 1, QStringLiteral("Municipal well %1").arg(i)});
    }
    return insert(db, "WellSite",
                  {"WellSiteID", "Name", "CoordinateSystemID", "XCoord", "YCoord", "longitude", "latitude",
                   "XYMethodID", "CountyID", "GroundwaterBasinID", "ManagementZoneID", "OwnerOrganizationId",
                   "AccessModeID", "WellStatusId", "WellsiteUseID", "WellsiteTypeID", "FrequencyID", "DataTrackingID",
                   "BedrockEncountered", "BOAElevation"},
                  sites)
        && insert(db, "Well",
                  {"WellID", "WellSiteID", "WellName", "WellDepth", "LengthUnitID", "DataTrackingID", "LastUpdateGWL",
                   "LastUpdateGWP", "LastUpdateGWQ"},
                  wells)
        && insert(db, "WellAlias", {"WellID", "WellAliasSourceID", "Alias"}, aliases)
        && insert(db, "WellReferencePoint",
                  {"WellRefPointID", "WellID", "GSElevation", "RPElevation", "VerticalDatumID", "IsCurrent"}, points)
        && insert(db, "wellaccesscontrolpro", {"UserID", "WellID"}, access)
        && insert(db, "GroundwaterElevation",
                  {"GroundwaterElevationID", "WellRefPointID", "MeasurementDateTime", "GWLElevation", "DepthToWater",
                   "WellActivityID", "MeasurementMethodID", "IsDubious", "IsEDD", "AuxCode", "DataTrackingID",
                   "Comments", "VerticalDatumID", "AuxValue", "DataProviderID"},
                  levels);
}
