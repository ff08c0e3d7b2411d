// The demo's well construction data (pump efficiency tests, perforated intervals), the flags and the
// irrigation-network data types of the climate values, and the levels and results of GeoTracker
// monitoring wells. Each comes from a random source of its own, so that the data written before
// them stay as they are.
#include "devservice/DemoDataGenerator.h"

#include <QDate>
#include <cmath>

#include "devservice/DatabaseCatalog.h"
#include "devservice/SqliteConnection.h"
#include "devservice/SqliteStatement.h"

namespace {

// Fixed seeds make every run write the same values.
const quint64 kConstructionSeed = 0x434f4e5354ULL;
const quint64 kClimateSeed = 0x434c494d41ULL;
const quint64 kGeoTrackerSeed = 0x47454f5452ULL;

// Rounds half away from zero at the given number of decimals: 12.36 with 1 → 123.6 → 124 → 12.4;
// with 0 the scale is 1.
double siteRounded(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

// Formats a date as a text timestamp: (2024-07-01, 9, 5) gives "2024-07-01 09:05:00". With the
// defaults the time is midnight.
QString isoDate(const QDate& date, int hour = 0, int minute = 0)
{
    return date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" %1:%2:00")
                                                             .arg(hour, 2, 10, QLatin1Char('0'))
                                                             .arg(minute, 2, 10, QLatin1Char('0'));
}

} // namespace

// Opens an existing database file in m_Folder read-write, named from the database name plus the
// catalog suffix. Turning off the journal and sync speeds up bulk inserts at the cost of
// durability. BEGIN leaves a transaction open, which the callers end with finish after their
// inserts.
bool DemoDataGenerator::reopen(SqliteConnection& db, const QString& name)
{
    const QString path = m_Folder + QLatin1Char('/') + name + DatabaseCatalog::fileSuffix();
    if (!db.open(path, SqliteConnection::ReadWrite)) {
        m_Error = QStringLiteral("%1: %2").arg(path, db.lastError());
        return false;
    }
    return exec(db, QStringLiteral("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; BEGIN"));
}

bool DemoDataGenerator::writeWellConstruction(SqliteConnection& db, const ProjectDatabase& plan)
{
    // The primary and the other project database get different but repeatable sequences.
    DemoRandom random(kConstructionSeed + (plan.primary ? 0 : 1));
    if (!exec(db, QStringLiteral(
            "CREATE TABLE WellEfficiency (WellEfficiencyID INTEGER PRIMARY KEY, WellID INTEGER, TestDate TEXT,"
            " DischargePressure REAL, StaticLevel REAL, PumpingLevel REAL, FrictionLoss REAL, PumpingRate REAL,"
            " KWInput REAL, MotorEfficiency REAL, MotorHP REAL, PumpEfficiency REAL, TotalHead REAL, MotorLoad REAL,"
            " OverallEfficiency REAL, IsDubious INTEGER, DataTrackingID TEXT, Comments TEXT);"
            "CREATE INDEX WellEfficiencyByWell ON WellEfficiency (WellID, TestDate);"
            "CREATE TABLE WellPerforation (WellID INTEGER, IntervalNumber INTEGER, DepthTop REAL, DepthBottom REAL,"
            " OutsideDiameter REAL, InsideDiameter REAL, CasingMaterial TEXT, Comments TEXT, GravelDepthTop REAL,"
            " GravelDepthBottom REAL, PerforationType TEXT);"
            "CREATE INDEX WellPerforationByWell ON WellPerforation (WellID, IntervalNumber);")))
        return false;

    // Wells are read in WellID order so that the random draws go to the same wells on every run.
    SqliteStatement wells(db.handle(), QStringLiteral("SELECT WellID, WellDepth FROM Well ORDER BY WellID"));
    QList<QVariantList> tests, intervals;
    int testID = 1;
    while (wells.next()) {
        const int wellID = wells.intValue(0);
        // A well with no recorded depth is treated as 300 ft deep.
        const double depth = wells.isNull(1) ? 300.0 : wells.doubleValue(1);

        // One to three screened intervals in the lower part of the well, gravel packed around them.
        const int count = random.integer(1, 3);
        const double casing = random.chance(0.5) ? 16.0 : 12.0;
        const char* material = random.chance(0.7) ? "Steel" : "PVC";
        // Example: a 300 ft well with a factor of 0.4 starts at 120; a length of 50 gives a bottom
        // of 170; a gap of 30 starts the next interval at 200. A top at or below 280 (depth − 20)
        // ends the loop.
        double top = siteRounded(depth * random.uniform(0.35, 0.5), 0);
        for (int n = 1; n <= count; ++n) {
            // The bottom never passes 5 ft above the well's depth.
            const double bottom = qMin(depth - 5.0, siteRounded(top + random.uniform(20.0, 80.0), 0));
            // Outside and inside diameters are 0.5 above and below the casing size, and the gravel
            // pack reaches 10 ft beyond each end of the interval.
            intervals.append({wellID, n, top, bottom, casing + 0.5, casing - 0.5, material, QString(),
                              top - 10.0, bottom + 10.0, random.chance(0.8) ? "Louvered" : "Slotted"});
            top = bottom + siteRounded(random.uniform(10.0, 40.0), 0);
            if (top >= depth - 20.0)
                break;
        }

        // Producing wells have a pump test every year or two: the pump wears and the efficiency falls
        // until the pump is rebuilt.
        if (wellID % 4 != 2)
            continue;
        // Only wells with an ID of 2, 6, 10 and so on reach this point. The interval draws above
        // still run for every well, which keeps the sequence the same for all later wells.
        const double motorHP = random.chance(0.5) ? 100.0 : 60.0;
        const double staticBase = random.uniform(40.0, 120.0);
        double wear = random.uniform(0.0, 0.1);
        const int tracking = 1 + wellID % 2;
        // The step of one or two years is drawn at each loop step, after the test for that year is
        // written.
        for (int year = 2012; year <= 2024; year += random.integer(1, 2)) {
            const QDate date(year, random.integer(3, 5), random.integer(1, 28));
            // Static level sits 25 ft deeper in 2021 and 2022, plus noise with a standard
            // deviation of 5.
            const double staticLevel = siteRounded(staticBase + (year >= 2021 && year <= 2022 ? 25.0 : 0.0)
                                                   + 5.0 * random.normal(), 1);
            // Pumping rate falls with wear. With 100 HP, wear 0.1 and no noise, the rate is 100 ×
            // 18 × 0.9 = 1620; the noise factor never drops below 0.7.
            const double rate = siteRounded(motorHP * 18.0 * (1.0 - wear) * qMax(0.7, 1.0 + 0.05 * random.normal()), 0);
            const double drawdown = rate / random.uniform(20.0, 40.0);
            const double pumping = siteRounded(staticLevel + drawdown, 1);
            const double pressure = siteRounded(random.uniform(5.0, 30.0), 1);
            const double friction = siteRounded(random.uniform(2.0, 8.0), 1);
            // Total head adds discharge pressure at 2.31 ft of water per psi, plus friction loss,
            // to the pumping level.
            const double head = siteRounded(pumping + pressure * 2.31 + friction, 1);
            const double motorEfficiency = siteRounded(random.uniform(88.0, 94.0), 1);
            const double overall = siteRounded(qBound(35.0, 72.0 * (1.0 - wear) + 2.0 * random.normal(), 78.0), 1);
            // Water horsepower is rate times head over 3960. Example: 1620 × 200 / 3960 ≈ 81.8.
            const double waterHP = rate * head / 3960.0;
            // Input power is water HP divided by overall efficiency, at 0.7457 kW per HP. At 65 %,
            // 81.8 / 0.65 × 0.7457 ≈ 93.9 kW.
            const double kw = siteRounded(waterHP / (overall / 100.0) * 0.7457, 1);
            // Motor load is output HP as a percentage of rated HP. With 93.9 kW, 90 % motor
            // efficiency and 100 HP: 93.9 / 0.7457 × 0.9 ≈ 113.3.
            const double load = siteRounded(kw / 0.7457 * motorEfficiency / 100.0 / motorHP * 100.0, 1);
            const bool dubious = random.chance(0.05);
            tests.append({testID++, wellID, isoDate(date, random.integer(8, 15), random.integer(0, 59)), pressure,
                          staticLevel, pumping, friction, rate, kw, motorEfficiency, motorHP,
                          siteRounded(overall / motorEfficiency * 100.0, 1), head, load, overall, dubious ? 1 : 0,
                          QStringLiteral("DT-000%1").arg(tracking),
                          dubious ? QStringLiteral("Meter reading questionable") : QString()});
            // Wear grows by 0.02 to 0.06 per test. Past 0.3, each test has an even chance of
            // resetting it to 0 to 0.05.
            wear += random.uniform(0.02, 0.06);
            if (wear > 0.3 && random.chance(0.5))
                wear = random.uniform(0.0, 0.05);   // pump rebuilt
        }
    }
    // Perforations go in first, then efficiency tests. The && stops at the first failed insert.
    return insert(db, QStringLiteral("WellPerforation"),
                  {"WellID", "IntervalNumber", "DepthTop", "DepthBottom", "OutsideDiameter", "InsideDiameter",
                   "CasingMaterial", "Comments", "GravelDepthTop", "GravelDepthBottom", "PerforationType"},
                  intervals)
        && insert(db, QStringLiteral("WellEfficiency"),
                  {"WellEfficiencyID", "WellID", "TestDate", "DischargePressure", "StaticLevel", "PumpingLevel",
                   "FrictionLoss", "PumpingRate", "KWInput", "MotorEfficiency", "MotorHP", "PumpEfficiency",
                   "TotalHead", "MotorLoad", "OverallEfficiency", "IsDubious", "DataTrackingID", "Comments"},
                  tests);
}

bool DemoDataGenerator::writeClimateSeries()
{
    // Flags and tracking of every value (the values stay as they are); the irrigation network's
    // stations also report reference evapotranspiration (6) and solar radiation (7), whose values an
    // automatic check rejected carry AuxFlag 1.
    DemoRandom random(kClimateSeed);
    SqliteConnection db;
    // The added columns have defaults, so existing rows get no flags, an AuxFlag of 0 and a
    // DataTrackingID of 1, while the new rows below carry 2.
    if (!reopen(db, QStringLiteral("Climate"))
        || !exec(db, QStringLiteral(
               "ALTER TABLE [Data] ADD COLUMN AuxCode INTEGER NOT NULL DEFAULT 0;"
               "ALTER TABLE [Data] ADD COLUMN MeasurementFlag TEXT NOT NULL DEFAULT '';"
               "ALTER TABLE [Data] ADD COLUMN QualityFlag TEXT NOT NULL DEFAULT '';"
               "ALTER TABLE [Data] ADD COLUMN AuxFlag INTEGER NOT NULL DEFAULT 0;"
               "ALTER TABLE [Data] ADD COLUMN DataTrackingID INTEGER NOT NULL DEFAULT 1;"
               // Trace precipitation.
               "UPDATE [Data] SET MeasurementFlag = 'T' WHERE DataTypeID = 1 AND Value > 0 AND Value < 0.02;"
               // Davis's maximum temperatures of early July 2024: a day without a value (-999999), one
               // marked missing (99999), one the quality check flagged M and one of provisional data (P).
               "UPDATE [Data] SET Value = -999999 WHERE StationID = 1 AND DataTypeID = 2 AND [YEAR] = 2024"
               " AND [MONTH] = 7 AND [Day] = 1;"
               "UPDATE [Data] SET Value = 99999 WHERE StationID = 1 AND DataTypeID = 2 AND [YEAR] = 2024"
               " AND [MONTH] = 7 AND [Day] = 2;"
               "UPDATE [Data] SET QualityFlag = 'M' WHERE StationID = 1 AND DataTypeID = 2 AND [YEAR] = 2024"
               " AND [MONTH] = 7 AND [Day] = 3;"
               "UPDATE [Data] SET MeasurementFlag = 'P' WHERE StationID = 1 AND DataTypeID = 2 AND [YEAR] = 2024"
               " AND [MONTH] = 7 AND [Day] = 4;")))
        return false;
    QList<QVariantList> data, updates;
    const QList<QVariantList> types = {{6, "Reference evapotranspiration", 93}, {7, "Solar radiation", 4}};
    // Adds unit 4 and the two data types that the new rows refer to.
    bool ok = insert(db, QStringLiteral("Unit"), {"UnitID", "Abbreviation"}, {{4, "Ly/day"}})
        && insert(db, QStringLiteral("DataType"), {"DataTypeID", "Description", "UnitID"}, types);
    // Only stations 2, 4, 6 and 8 get the new series. The loop stops as soon as ok turns false.
    for (int station = 2; station <= 8 && ok; station += 2) {
        for (int type : {6, 7})
            updates.append({station, type, "2024-12-31 23:00:00"});
        // 2020 through 2024 is 1827 days, so 4 stations × 2 types give 14616 rows.
        for (QDate d(2020, 1, 1); d <= QDate(2024, 12, 31); d = d.addDays(1)) {
            // Season is 0 at day 80, peaks near day 171 and bottoms near day 354. Clear-day
            // radiation therefore runs from 150 to 750.
            const double season = std::sin((d.dayOfYear() - 80) * 2.0 * M_PI / 365.25);
            // About 15 % of days are cloudy and scale both values by 0.3 to 0.8.
            const double cloud = random.chance(0.15) ? random.uniform(0.3, 0.8) : 1.0;
            const double radiation = (450.0 + 300.0 * season) * cloud;
            // Evapotranspiration never drops below 0.01.
            const double et = qMax(0.01, (0.17 + 0.13 * season) * cloud + 0.01 * random.normal());
            // A rejected evapotranspiration value gets AuxFlag 1 and QualityFlag "R". A flagged
            // radiation value gets AuxFlag 1 and an empty quality flag.
            const bool rejected = random.chance(0.02);
            data.append({station, 6, d.year(), d.month(), d.day(), siteRounded(et, 2), rejected ? 1 : 0,
                         rejected ? "R" : "", 2});
            data.append({station, 7, d.year(), d.month(), d.day(), siteRounded(radiation, 0),
                         random.chance(0.02) ? 1 : 0, "", 2});
        }
    }
    ok = ok
        && insert(db, QStringLiteral("Data"),
                  {"StationID", "DataTypeID", "YEAR", "MONTH", "Day", "Value", "AuxFlag", "QualityFlag",
                   "DataTrackingID"},
                  data)
        && insert(db, QStringLiteral("DataUpdateTime"), {"StationID", "DataTypeID", "LastUpdateTime"}, updates);
    // Finishes only if every insert succeeded.
    return ok && finish(db);
}

bool DemoDataGenerator::writeGeoTrackerSeries()
{
    // Monitoring wells of a few cleanup sites: quarterly depths to water measured from the top of the
    // riser, and quarterly laboratory results of the site's contaminants.
    DemoRandom random(kGeoTrackerSeed);
    SqliteConnection db;
    // Reopens the existing GeoTracker database and adds a level table and a results table, each
    // indexed by well and date.
    if (!reopen(db, QStringLiteral("geotracker3"))
        || !exec(db, QStringLiteral(
               "CREATE TABLE GWLView (WellId INTEGER, GSElevation REAL, RiserHeight REAL, DTW REAL,"
               " MeasurementDate TEXT, SurveyDate TEXT, VerticalDatum TEXT, WellActivity TEXT,"
               " DataTrackingID INTEGER);"
               "CREATE INDEX GWLViewByWell ON GWLView (WellId, MeasurementDate);"
               "CREATE TABLE GWQView (WellId INTEGER, Analyte TEXT, Qualifier TEXT, Unit TEXT,"
               " AnalysisMethodCode TEXT, ParValue REAL, SampleDate TEXT, DataTrackingID INTEGER);"
               "CREATE INDEX GWQViewByWell ON GWQView (WellId, Analyte, SampleDate);")))
        return false;
    struct Analyte
    {
        const char* name;
        const char* unit;
        const char* method;
        double low, high;
    };
    // low is the reporting limit. A site's starting level is drawn between 5 × low and high.
    static const Analyte analytes[] = {{"BENZENE", "UG/L", "8260B", 0.5, 900.0},
                                       {"MTBE", "UG/L", "8260B", 0.5, 300.0},
                                       {"TCE", "UG/L", "8260B", 0.5, 120.0},
                                       {"NITRATE", "MG/L", "300.0", 1.0, 60.0}};
    // The vertical datum cycles with the well number. The activity is drawn for each reading, and
    // three of the four entries are "Static".
    static const char* const datums[] = {"29", "88", "NAVD88", ""};
    static const char* const activities[] = {"Static", "Static", "Static", "Pumping nearby"};
    QList<QVariantList> levels, results;
    // Twelve wells, with IDs 7001 to 7012.
    for (int well = 0; well < 12; ++well) {
        const int wellID = 7001 + well;
        const double ground = siteRounded(random.uniform(25.0, 180.0), 2);
        const double riser = siteRounded(random.uniform(-0.5, 2.5), 2);
        const char* datum = datums[well % 4];
        const QDate survey(2009, random.integer(1, 12), random.integer(1, 28));
        double depth = random.uniform(15.0, 80.0);
        // Quarterly from February 2010 to November 2024: 60 readings per well.
        for (QDate d(2010, 2, 15); d <= QDate(2024, 11, 15); d = d.addMonths(3)) {
            // Depth to water is a random walk: it rises by 0.1 ft per quarter and deepens by 0.6
            // ft per quarter in 2021 and 2022. It never drops below 2 ft.
            depth = qMax(2.0, depth + 0.8 * random.normal() + (d.year() >= 2021 && d.year() <= 2022 ? 0.6 : -0.1));
            // The measurement falls 0 to 20 days after the quarter's date, at 10:00.
            levels.append({wellID, ground, riser, siteRounded(depth, 2), isoDate(d.addDays(random.integer(0, 20)), 10),
                           isoDate(survey), datum, activities[random.integer(0, 3)], 3});
        }
        // Each site has one or two contaminants; a result below the reporting limit has the qualifier
        // "ND" and the limit as its value.
        const Analyte& first = analytes[well % 4];
        // Example: well 5 gets MTBE first and NITRATE second. For wells 0 to 11 the second index
        // never equals the first.
        const Analyte& second = analytes[(well + 1 + well / 4) % 4];
        for (const Analyte* analyte : {&first, &second}) {
            // Wells 0, 3, 6 and 9 report only one contaminant.
            if (analyte == &second && well % 3 == 0)
                continue;
            // The walk runs in log space, so a step of ±0.25 is a change of about ±28 %.
            double level = std::log(random.uniform(analyte->low * 5.0, analyte->high));
            for (QDate d(2012, 1, 20); d <= QDate(2024, 10, 20); d = d.addMonths(3)) {
                // Each quarter drifts down by 0.03 in log space, about 3 %.
                level += 0.25 * random.normal() - 0.03;
                const double value = std::exp(level);
                // Example: benzene at 0.3 is below its 0.5 limit, so it is written as "ND" with
                // 0.5.
                const bool nonDetect = value < analyte->low;
                results.append({wellID, analyte->name, nonDetect ? "ND" : "=", analyte->unit, analyte->method,
                                nonDetect ? analyte->low : siteRounded(value, 2), isoDate(d, 11), 3});
            }
        }
    }
    // Writes the levels and results, then finishes the transaction, stopping at the first failure.
    return insert(db, QStringLiteral("GWLView"),
                  {"WellId", "GSElevation", "RiserHeight", "DTW", "MeasurementDate", "SurveyDate", "VerticalDatum",
                   "WellActivity", "DataTrackingID"},
                  levels)
        && insert(db, QStringLiteral("GWQView"),
                  {"WellId", "Analyte", "Qualifier", "Unit", "AnalysisMethodCode", "ParValue", "SampleDate",
                   "DataTrackingID"},
                  results)
        && finish(db);
}
