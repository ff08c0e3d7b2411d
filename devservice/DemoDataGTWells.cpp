// The GeoTracker monitoring wells of the "geotracker3" database (WellView4): the twelve wells
// whose levels and results GWLView and GWQView hold, with their true value counts, and generated
// wells across the demo valley, enough for three pages, some without level or quality values and
// a few with names beyond ASCII. A generated well has as many quarterly levels in GWLView as its
// level count says.
#include "devservice/DemoDataGenerator.h"

#include "devservice/SqliteConnection.h"

#include <QDate>

namespace {

const quint64 kGTWellsSeed = 0x4754574c4cULL;
// The levels of the generated wells come from a source of their own, so that the wells stay as they are.
const quint64 kGTWellLevelsSeed = 0x47544c564cULL;
// Generated wells have ids 1 to kGeneratedGTWells, so that the text order of the ids differs from
// their numeric order; the wells of GWLView and GWQView keep their ids from 7001 on.
const int kGeneratedGTWells = 2488;

double gtWellCoordinate(DemoRandom& random, double low, double high)
{
    return qRound64(random.uniform(low, high) * 1e6) / 1e6;
}

} // namespace

bool DemoDataGenerator::writeGeoTrackerWells()
{
    DemoRandom random(kGTWellsSeed);
    SqliteConnection db;
    if (!reopen(db, QStringLiteral("geotracker3"))
        || !exec(db, QStringLiteral(
               "CREATE TABLE WellView4 (id INTEGER, spare_int1 INTEGER, spare_int2 INTEGER, county TEXT,"
               " global_id TEXT, field_point_name TEXT, longitude REAL, latitude REAL, WLCount INTEGER,"
               " WQCount INTEGER, last_update TEXT);")))
        return false;
    static const char* const counties[] = {"YOLO", "SUTTER", "YUBA", "COLUSA"};
    QList<QVariantList> wells;
    auto lastUpdate = [&random]() {
        return QDate(2012, 1, 1).addDays(random.integer(0, 4700)).toString(QStringLiteral("MM/dd/yyyy"));
    };
    for (int id = 1; id <= kGeneratedGTWells; ++id) {
        const int site = random.integer(0, 599);
        // Every seventh well has no levels and every fifth no results; the counts of the others
        // stay below those of the measured wells.
        const int levels = id % 7 == 0 ? 0 : random.integer(1, 30);
        const int results = id % 5 == 0 ? 0 : random.integer(1, 40);
        const QString name = id % 97 == 11 ? QStringLiteral("Pozo Ñ-%1").arg(id) : QStringLiteral("MW-%1").arg(id);
        wells.append({id, id % 3, 0, counties[site % 4], QStringLiteral("T100000%1").arg(10000 + site), name,
                      gtWellCoordinate(random, -122.15, -121.25), gtWellCoordinate(random, 38.35, 39.55),
                      levels, results, lastUpdate()});
    }
    // The measured wells lie by two cleanup sites west of Woodland; their counts are set below
    // from the series themselves.
    for (int well = 0; well < 12; ++well) {
        wells.append({7001 + well, 0, well, counties[well % 4], QStringLiteral("T100000%1").arg(10000 + well / 6),
                      QStringLiteral("MW-%1").arg(QChar('A' + well)), gtWellCoordinate(random, -121.93, -121.92),
                      gtWellCoordinate(random, 38.71, 38.72), 0, 0, lastUpdate()});
    }
    // The generated wells' levels: depths to water, quarterly up to the autumn of 2024.
    DemoRandom levelRandom(kGTWellLevelsSeed);
    QList<QVariantList> levels;
    for (const QVariantList& well : qAsConst(wells)) {
        const int count = well.at(8).toInt();
        if (count == 0 || well.at(0).toInt() > kGeneratedGTWells)
            continue;
        const double ground = qRound(levelRandom.uniform(25.0, 180.0) * 100.0) / 100.0;
        const double riser = qRound(levelRandom.uniform(-0.5, 2.5) * 100.0) / 100.0;
        double depth = levelRandom.uniform(10.0, 70.0);
        for (int i = count - 1; i >= 0; --i) {
            depth = qMax(2.0, depth + 0.8 * levelRandom.normal());
            const QDate day = QDate(2024, 11, 1).addMonths(-3 * i).addDays(levelRandom.integer(0, 20));
            levels.append({well.at(0), ground, riser, qRound(depth * 100.0) / 100.0,
                           day.toString(QStringLiteral("yyyy-MM-dd 10:00:00")), "2009-06-01 00:00:00", "88",
                           "Static", 3});
        }
    }
    return insert(db, QStringLiteral("WellView4"),
                  {"id", "spare_int1", "spare_int2", "county", "global_id", "field_point_name", "longitude",
                   "latitude", "WLCount", "WQCount", "last_update"},
                  wells)
        && insert(db, QStringLiteral("GWLView"),
                  {"WellId", "GSElevation", "RiserHeight", "DTW", "MeasurementDate", "SurveyDate", "VerticalDatum",
                   "WellActivity", "DataTrackingID"},
                  levels)
        && exec(db, QStringLiteral(
               "UPDATE WellView4 SET WLCount = (SELECT count(*) FROM GWLView g WHERE g.WellId = WellView4.id),"
               " WQCount = (SELECT count(*) FROM GWQView q WHERE q.WellId = WellView4.id) WHERE id > 7000;"))
        // A well with levels was last updated on the day of its last level; the others keep their
        // drawn date.
        && exec(db, QStringLiteral(
               "UPDATE WellView4 SET last_update = (SELECT strftime('%m/%d/%Y', max(g.MeasurementDate)) FROM GWLView g"
               " WHERE g.WellId = WellView4.id) WHERE EXISTS (SELECT 1 FROM GWLView g WHERE g.WellId = WellView4.id);"))
        // The site lookup of a well's property table asks the cleanup sites by SiteID and GlobalID.
        // Every well's Global ID names a cleanup site, except that the last site's lookup key is
        // its neighbour's: "T10000010598" names two sites and "T10000010599" none. The cleanup-site
        // layers read global_id and are unchanged.
        // Generated wells for the quality viewer: well 11 has chromium in two units and
        // "4,4'-DDT" (one result in 1990, before any time period the tests set), wells 12 to 14
        // chromium only in milligrams per litre.
        && exec(db, QStringLiteral(
               "INSERT INTO GWQView (WellId, Analyte, Qualifier, Unit, AnalysisMethodCode, ParValue, SampleDate,"
               " DataTrackingID) VALUES"
               " (11, 'CHROMIUM', '=', 'UG/L', '200.8', 12.5, '2015-07-14 10:00:00', 4),"
               " (11, 'CHROMIUM', '=', 'UG/L', '200.8', 18.25, '2016-01-20 10:00:00', 4),"
               " (11, 'CHROMIUM', '=', 'MG/L', '200.7', 0.021, '2017-03-02 10:00:00', 4),"
               " (11, '4,4''-DDT', 'ND', 'UG/L', '8081A', 0.05, '1990-05-01 10:00:00', 4),"
               " (11, '4,4''-DDT', '=', 'UG/L', '8081A', 0.12345, '2018-06-11 10:00:00', 4),"
               " (11, '4,4''-DDT', '=', 'NG/L', '8081A', 123.0, '2018-09-11 10:00:00', 4),"
               " (12, 'CHROMIUM', '=', 'MG/L', '200.7', 0.03, '2015-08-01 10:00:00', 4),"
               " (12, 'CHROMIUM', '=', 'MG/L', '200.7', 0.05, '2016-08-01 10:00:00', 4),"
               " (13, 'CHROMIUM', '=', 'MG/L', '200.7', 0.015, '2015-11-01 10:00:00', 4),"
               " (13, 'CHROMIUM', '=', 'MG/L', '200.7', 0.04, '2017-01-15 10:00:00', 4),"
               " (14, 'CHROMIUM', '=', 'MG/L', '200.7', 0.02, '2016-03-01 10:00:00', 4),"
               " (14, 'CHROMIUM', '=', 'MG/L', '200.7', 0.035, '2017-06-01 10:00:00', 4);"))
        && exec(db, QStringLiteral(
               "ALTER TABLE site ADD COLUMN SiteID INTEGER; ALTER TABLE site ADD COLUMN GlobalID TEXT;"
               " UPDATE site SET SiteID = site_id, GlobalID = global_id;"
               " UPDATE site SET GlobalID = 'T10000010598' WHERE global_id = 'T10000010599';"))
        && finish(db);
}
