// What the cross sections read of the demo wells: lithology classes with the codes of the program's
// symbol file, the class and depths of each lithology interval, well casings with their perforated
// stretches, a well measured in metres, current reference points without a ground elevation and dense
// logs of two types. The well on a site (WellSite.WellID) is derived, not stored (DerivedColumns).
// Nothing here draws from the random source.
#include "devservice/DemoDataGenerator.h"

#include "devservice/SqliteConnection.h"
#include "devservice/SqliteStatement.h"

#include <cmath>

namespace {

// The demo well whose lengths are kept in metres (unit 86).
const int kMetreWell = 43;
// Wells whose current reference point has no surveyed ground elevation.
const char* const kWellsWithoutGroundElevation = "47, 121";

// The interval descriptions of the demo lithology and their classes.
const char* const kLithologyClassOfDescription =
    "CASE WellSiteLithology.Description WHEN 'Clay' THEN 'C' WHEN 'Sandy clay' THEN 'CL' WHEN 'Silt' THEN 'ML'"
    " WHEN 'Fine sand' THEN 'SP' WHEN 'Coarse sand' THEN 'SW' WHEN 'Gravel' THEN 'GP'"
    " WHEN 'Sand and gravel' THEN 'GW' WHEN 'Cemented gravel' THEN 'GC' ELSE 'UNKNOWN' END";

double demoRounded(double value)
{
    return std::round(value * 100.0) / 100.0;
}

} // namespace

bool DemoDataGenerator::writeCrossSectionData(SqliteConnection& db, const ProjectDatabase& plan)
{
    static const char* const classes[][2] = {
        {"G", "Gravel"}, {"S", "Sand"}, {"M", "Silt"}, {"C", "Clay"}, {"GW", "Well-graded gravel"},
        {"GP", "Poorly graded gravel"}, {"GM", "Silty gravel"}, {"GC", "Clayey gravel"},
        {"SW", "Well-graded sand"}, {"SP", "Poorly graded sand"}, {"SM", "Silty sand"}, {"SC", "Clayey sand"},
        {"ML", "Silt of low plasticity"}, {"CL", "Lean clay"}, {"OL", "Organic silt or clay"},
        {"MH", "Elastic silt"}, {"CH", "Fat clay"}, {"PT", "Peat"}, {"FILL", "Fill"}, {"SS", "Sandstone"},
        {"SH", "Shale"}, {"GR", "Granite, crystalline rock"}, {"SP-SM", "Poorly graded sand with silt"},
        {"CL-ML", "Silty clay"}, {"UNKNOWN", "Unknown material"}};
    QList<QVariantList> lithology;
    for (const auto& entry : classes)
        lithology.append({lithology.size() + 1, entry[0], entry[1]});

    if (!exec(db, QStringLiteral(
            "CREATE TABLE Lithology (LithologyID INTEGER PRIMARY KEY, Code TEXT, Description TEXT);"
            "CREATE TABLE WellCasing (WellCasingID INTEGER PRIMARY KEY, WellID INTEGER, DepthTop REAL,"
            " DepthBottom REAL, IsPerforated INTEGER);"
            "CREATE INDEX WellCasingByWell ON WellCasing (WellID, DepthTop);"
            "ALTER TABLE WellSiteLithology ADD COLUMN LithologyID INTEGER;"
            "ALTER TABLE WellSiteLithology ADD COLUMN DepthFrom REAL;"
            "ALTER TABLE WellSiteLithology ADD COLUMN DepthTo REAL;"))
        || !insert(db, "Lithology", {"LithologyID", "Code", "Description"}, lithology)
        || !exec(db, QStringLiteral(
               "UPDATE WellSiteLithology SET DepthFrom = TopDepth, DepthTo = BottomDepth,"
               " LithologyID = (SELECT l.LithologyID FROM Lithology AS l WHERE l.Code = %1);"
               // Some fine sands carry silt, and one interval was never classed.
               "UPDATE WellSiteLithology SET LithologyID = (SELECT LithologyID FROM Lithology WHERE Code = 'SP-SM')"
               " WHERE Description = 'Fine sand' AND WellSiteLithologyID % 3 = 0;"
               "UPDATE WellSiteLithology SET LithologyID = (SELECT LithologyID FROM Lithology WHERE Code = 'UNKNOWN')"
               " WHERE WellSiteLithologyID = 7;")
                            .arg(QLatin1String(kLithologyClassOfDescription))))
        return false;

    if (plan.primary && !writeMetreWell(db))
        return false;

    // Casings: blank pipe down to each screened interval, the screens, and blank pipe between and below.
    QList<QVariantList> casings;
    SqliteStatement intervals(db.handle(), QStringLiteral(
        "SELECT p.WellID, p.DepthTop, p.DepthBottom, w.WellDepth FROM WellPerforation AS p, Well AS w"
        " WHERE w.WellID = p.WellID ORDER BY p.WellID, p.IntervalNumber"));
    int casingWell = -1;
    double casingDepth = 0.0, wellDepth = 0.0;
    auto closeWell = [&casings, &casingWell, &casingDepth, &wellDepth]() {
        if (casingWell > 0 && casingDepth < wellDepth)
            casings.append({casings.size() + 1, casingWell, casingDepth, wellDepth, 0});
    };
    while (intervals.next()) {
        if (intervals.intValue(0) != casingWell) {
            closeWell();
            casingWell = intervals.intValue(0);
            casingDepth = 0.0;
            wellDepth = intervals.doubleValue(3);
        }
        const double top = intervals.doubleValue(1);
        const double bottom = intervals.doubleValue(2);
        if (top > casingDepth)
            casings.append({casings.size() + 1, casingWell, casingDepth, top, 0});
        casings.append({casings.size() + 1, casingWell, top, bottom, 1});
        casingDepth = bottom;
    }
    closeWell();
    if (!insert(db, "WellCasing", {"WellCasingID", "WellID", "DepthTop", "DepthBottom", "IsPerforated"}, casings))
        return false;
    if (!plan.primary)
        return true;

    // Natural gamma and resistivity every five feet down the wells numbered 8, 18, 28 ...
    QList<QVariantList> samples;
    SqliteStatement wells(db.handle(), QStringLiteral(
        "SELECT WellSiteID, WellDepth FROM Well WHERE WellID % 10 = 8 AND LengthUnitID = 85 ORDER BY WellID"));
    SqliteStatement nextID(db.handle(), QStringLiteral("SELECT max(GeophysicalDataID) FROM GeophysicalData"));
    int sampleID = nextID.next() ? nextID.intValue(0) + 1 : 1;
    while (wells.next()) {
        const int site = wells.intValue(0);
        for (double depth = 5.0; depth <= wells.doubleValue(1); depth += 5.0) {
            samples.append({sampleID++, site, 1, depth, demoRounded(75.0 + 45.0 * std::sin(depth / 37.0 + site))});
            samples.append({sampleID++, site, 2, depth, demoRounded(25.0 + 18.0 * std::cos(depth / 23.0 + site))});
        }
    }
    return insert(db, "GeophysicalData", {"GeophysicalDataID", "WellSiteID", "GeophysicalLogTypeId", "Depth", "Value"},
                  samples)
        && exec(db, QStringLiteral(
               // A reference point set up again, its ground surface not surveyed yet.
               "UPDATE WellReferencePoint SET IsCurrent = 0 WHERE WellID IN (%1);"
               "INSERT INTO WellReferencePoint (WellRefPointID, WellID, GSElevation, RPElevation, VerticalDatumID,"
               " IsCurrent) SELECT (SELECT max(WellRefPointID) FROM WellReferencePoint) + WellID, WellID, NULL,"
               " RPElevation + 0.5, VerticalDatumID, 1 FROM WellReferencePoint WHERE WellID IN (%1);")
                            .arg(QLatin1String(kWellsWithoutGroundElevation)));
}

bool DemoDataGenerator::writeMetreWell(SqliteConnection& db)
{
    // Every length of the well, its site, levels, construction and logs, from feet to metres.
    static const char* const lengths[][3] = {
        {"Well", "WellDepth, MinPerforatedDepth, MaxPerforatedDepth, SustainabilityMetric, PumpingThreshold",
         "WellID = %1"},
        {"WellSite", "BOAElevation", "WellSiteID = (SELECT WellSiteID FROM Well WHERE WellID = %1)"},
        {"WellReferencePoint", "GSElevation, RPElevation", "WellID = %1"},
        {"GroundwaterElevation", "GWLElevation, DepthToWater",
         "WellRefPointID IN (SELECT WellRefPointID FROM WellReferencePoint WHERE WellID = %1)"},
        {"GWLByTimePeriod", "GWLElevation", "WellID = %1"},
        {"WellPerforation", "DepthTop, DepthBottom, GravelDepthTop, GravelDepthBottom", "WellID = %1"},
        {"WellEfficiency", "StaticLevel, PumpingLevel, FrictionLoss, TotalHead", "WellID = %1"},
        {"WellSiteLithology", "TopDepth, BottomDepth, DepthFrom, DepthTo",
         "WellSiteID = (SELECT WellSiteID FROM Well WHERE WellID = %1)"},
        {"GeophysicalData", "Depth", "WellSiteID = (SELECT WellSiteID FROM Well WHERE WellID = %1)"}};
    QString sql = QStringLiteral("UPDATE Well SET LengthUnitID = 86 WHERE WellID = %1;").arg(kMetreWell);
    for (const auto& table : lengths) {
        QStringList assignments;
        for (const QString& column : QString::fromLatin1(table[1]).split(QStringLiteral(", ")))
            assignments.append(QStringLiteral("%1 = round(%1 * 0.3048, 1)").arg(column));
        sql += QStringLiteral("UPDATE %1 SET %2 WHERE %3;")
                   .arg(QLatin1String(table[0]), assignments.join(QStringLiteral(", ")),
                        QString::fromLatin1(table[2]).arg(kMetreWell));
    }
    return exec(db, sql);
}
