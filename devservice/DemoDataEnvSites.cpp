// The environmental sites of the "geotracker3" database: EnviroStor sites, GeoTracker cleanup sites
// and permitted UST facilities around the demo valley, with the awkward values the layers must
// handle (site types in another letter case or empty, unknown and "NONE SPECIFIED" codes, texts
// with outer and doubled blanks, case states 0, 1 and 2, a site the map projection refuses).
#include "devservice/DemoDataGenerator.h"

#include <QDate>

#include "devservice/SqliteConnection.h"

namespace {

// Seeds a source of this function's own, so these tables come out the same on every run, whatever
// the shared source of the other writers has drawn before.
const quint64 kEnvSitesSeed = 0x454e565349ULL;

// The valley's box is split at these longitudes: 800 EnviroStor sites lie west of the first, the
// other 700 east of the second, so that a box holds a known number of them.
const double kEnvSitesWestEdge = -121.76;
// Between the two edges lies a strip about 0.06 degrees of longitude wide that holds no EnviroStor
// site at the valley's latitudes. Cleanup sites and UST facilities are drawn across the whole box
// from -122.15 to -121.25, so they can fall inside it.
const double kEnvSitesEastEdge = -121.70;

// Draws a value between low and high and rounds it to six decimals, so -121.7612347 becomes
// -121.761235. Each call takes one draw from the sequence.
double envSiteCoordinate(DemoRandom& random, double low, double high)
{
    return qRound64(random.uniform(low, high) * 1e6) / 1e6;
}

// Adds a drawn offset of 0 to 7000 days to 1 January 2005 and writes the result as month, day and
// year with slashes; an offset of 40 gives 02/10/2005. Each call takes one draw, so adding or
// removing a call shifts every later value.
QString envSiteDate(DemoRandom& random)
{
    return QDate(2005, 1, 1).addDays(random.integer(0, 7000)).toString(QStringLiteral("MM/dd/yyyy"));
}

} // namespace

// Works on the geotracker3 connection that writeGeoTracker opened, inside its transaction. It
// creates the four site tables, builds every row in memory and inserts the tables in the order of
// the final statement. The first failure stops the chain, with m_Error set by exec or insert, and
// the caller commits.
bool DemoDataGenerator::writeEnvironmentalSites(SqliteConnection& db)
{
    // Every draw below comes from this one source in the order the code runs. The EnviroStor rows,
    // then the cleanup sites, then the tanks each depend on how many draws came before them.
    DemoRandom random(kEnvSitesSeed);
    // Only the column lists of the insert calls decide where a value lands, so each row must
    // follow its insert's list, not the order of the CREATE.
    if (!exec(db, QStringLiteral(
            "CREATE TABLE EnviroStorSites (last_update TEXT, site_id INTEGER, global_id TEXT, longitude REAL,"
            " latitude REAL, status_date TEXT, acres TEXT, address TEXT, apn TEXT, assembly_district TEXT,"
            " city TEXT, confirmed_coc TEXT, county TEXT, spare_text1 TEXT, spare_text2 TEXT, lead_agency TEXT,"
            " spare_text3 TEXT, past_use TEXT, potential_coc TEXT, potential_media TEXT, project_manager TEXT,"
            " site_name TEXT, regulatory_agencies TEXT, restricted_use TEXT, senate_district TEXT,"
            " spare_text4 TEXT, spare_text5 TEXT, site_type TEXT, spare_text6 TEXT, spare_text7 TEXT,"
            " spare_text8 TEXT, status TEXT, supervisor TEXT, zip TEXT);"
            "CREATE TABLE site (site_id INTEGER, site_type_code INTEGER, case_closed INTEGER, longitude REAL,"
            " latitude REAL, business_name TEXT, agency TEXT, global_id TEXT, city TEXT, zip TEXT, address TEXT,"
            " last_update TEXT);"
            "CREATE TABLE site_details (site_id INTEGER, case_type TEXT, status TEXT, status_date TEXT,"
            " cuf_case TEXT, lead_agency TEXT, case_worker TEXT, local_agency TEXT, rb_case_number TEXT,"
            " loc_case_number TEXT, coc TEXT, media_affected TEXT);"
            "CREATE TABLE permitted_ust (site_id INTEGER, facility_number INTEGER, longitude REAL, latitude REAL,"
            " business_name TEXT, permitting_agency TEXT, global_id TEXT, city TEXT, zip TEXT, address TEXT,"
            " last_update TEXT);")))
        return false;

    // The fifteen types are picked by index % 15 and include a lower-case copy of Voluntary
    // Cleanup (index 12, 27 ...) and an empty type (index 13, 28 ...).
    static const char* const siteTypes[] = {"Border Zone / Haz Waste Evaluation", "Corrective Action",
        "Evaluation", "Federal Superfund", "Historical", "Military Evaluation", "School Cleanup",
        "School Investigation", "State Response", "Tiered Permit", "Voluntary Cleanup",
        "Hazardous Waste Facility", "voluntary cleanup", "", "Non-Operating"};
    // These lists mix comma, blank and no separators with NONE SPECIFIED and with words
    // EnviroStorLookup does not list, such as XYZ and UNKNOWN. Each list here is indexed by a
    // modulus equal to its length, so changing a list's length means changing its modulus with it.
    static const char* const confirmed[] = {"ARSENIC, BENZENE", "TCE", "NITRATE XYZ TCE", "NONE SPECIFIED",
        "BENZENE,NONE SPECIFIED", ""};
    static const char* const potential[] = {"LEAD MTBE", "PCE", "MTBE, UNKNOWN, LEAD", "NONE SPECIFIED", ""};
    static const char* const media[] = {"SOIL", "AQUIFER, SVAPOR", "SOIL SVAPOR", "NONE SPECIFIED", ""};
    static const char* const statuses[] = {"ACTIVE", "CERTIFIED", "NO FURTHER ACTION", "INACTIVE - NEEDS EVALUATION"};
    static const char* const cities[] = {"Woodland", "Davis", "Yuba City", "Marysville", "Colusa", "Williams"};
    static const char* const counties[] = {"YOLO", "SUTTER", "YUBA", "COLUSA"};
    static const char* const agencies[] = {"SMBRP", "DTSC", "CENTRAL VALLEY RWQCB (REGION 5S)"};

    QList<QVariantList> enviroStor;
    // Appends one row of 34 values in the column order of the EnviroStorSites insert below;
    // everything that is not drawn follows from index. The empty QString() spares go through
    // insert's text branch, not the NULL branch.
    auto addEnviroStor = [&](int index, double longitude, double latitude) {
        // The site id and global id are 60000000 plus index (the global id as text), so the ids
        // run from 60000000 to 60001540.
        const int siteId = 60000000 + index;
        // Some names carry outer and doubled blanks, which EnviroStor texts keep.
        const QString name = index % 9 == 4 ? QStringLiteral("  Old  Mill Yard %1 ").arg(index)
                                            : QStringLiteral("Valley Site %1").arg(index);
        // Draws happen in the order of this list: last update, status date, acres, assembly
        // district, then senate district. Acres are a drawn 1 to 400 divided by ten, so 37 gives
        // "3.7". For index 5 the APN is 05-120-03 and the zip 95605; index 150 gives zip 95651,
        // since 150 % 99 is 51.
        enviroStor.append({envSiteDate(random), siteId, QString::number(siteId), longitude, latitude,
                           envSiteDate(random), QString::number(random.integer(1, 400) / 10.0), 
                           QStringLiteral("%1 Main Street").arg(100 + index), QStringLiteral("0%1-120-03").arg(index),
                           QString::number(random.integer(1, 80)), cities[index % 6], confirmed[index % 6],
                           counties[index % 4], QString(), QString(), agencies[index % 3], QString(),
                           QStringLiteral("MANUFACTURING - METAL"), potential[index % 5], media[index % 5],
                           QStringLiteral("Project Manager %1").arg(index % 12), name,
                           QStringLiteral("DTSC - Site Cleanup Program"), index % 5 == 0 ? "YES" : "NO",
                           QString::number(random.integer(1, 40)), QString(), QString(), siteTypes[index % 15],
                           QString(), QString(), QString(), statuses[index % 4],
                           QStringLiteral("Supervisor %1").arg(index % 5),
                           QStringLiteral("95%1").arg(600 + index % 99)});
    };
    // index carries on across the loops: 0 to 799 lie west of the strip, 800 to 1499 east of it,
    // 1500 to 1539 in the coast box, and 1540 is the northern site, 1541 rows in all.
    int index = 0;
    for (; index < 800; ++index)
        addEnviroStor(index, envSiteCoordinate(random, -122.15, kEnvSitesWestEdge),
                      envSiteCoordinate(random, 38.35, 39.55));
    for (; index < 1500; ++index)
        addEnviroStor(index, envSiteCoordinate(random, kEnvSitesEastEdge, -121.25),
                      envSiteCoordinate(random, 38.35, 39.55));
    // Sites of the coast database's area, and one so far north that the map projection refuses it.
    for (; index < 1540; ++index)
        addEnviroStor(index, envSiteCoordinate(random, -121.85, -121.35), envSiteCoordinate(random, 36.45, 36.85));
    // Its coordinates are fixed, but its dates, acres and districts still take draws.
    addEnviroStor(index, -121.9, 89.7);

    QList<QVariantList> cleanup;
    // Cleanup sites get ids 7000 to 7599 and global ids T10000010000 to T10000010599, the forms
    // the GeoTracker wells build from site numbers 0 to 599. site_type_code runs through 0 to 5.
    for (int i = 0; i < 600; ++i) {
        // Case states 1 closed and 0 open, and now and then a 2 that only the filters count as closed.
        const int closed = i % 10 == 9 ? 2 : i % 2;
        // From i = 3, every seventh name has outer and doubled blanks; every zip has a blank on
        // each side.
        const QString business = i % 7 == 3 ? QStringLiteral("  Valley   Fuel  %1 ").arg(i)
                                            : QStringLiteral("Valley Fuel %1").arg(i);
        // For i = 4 the case is open (0) and for i = 3 closed (1). For i = 9, 19, 29 ... it is 2,
        // which takes precedence over i % 2.
        cleanup.append({7000 + i, i % 6, closed, envSiteCoordinate(random, -122.15, -121.25),
                        envSiteCoordinate(random, 38.35, 39.55), business, agencies[i % 3],
                        QStringLiteral("T100000%1").arg(10000 + i), cities[i % 6],
                        QStringLiteral(" 95%1 ").arg(600 + i % 99), QStringLiteral("%1  Oak Avenue").arg(200 + i),
                        envSiteDate(random)});
    }
    // The details of every cleanup site, drawn from its number alone so that the random sequence of
    // the other tables stays as it was; some texts are left NULL, as the service may leave them out.
    static const char* const caseTypes[] = {"Land Disposal Site", "Military Privatized Site", "Military UST Site",
        "Military Cleanup Site", "Cleanup Program Site", "LUST Cleanup Site"};
    static const char* const caseStates[] = {"Open - Remediation", "Completed - Case Closed",
        "Open - Site Assessment", "Open - Verification Monitoring"};
    QList<QVariantList> details;
    for (int i = 0; i < 600; ++i) {
        const QVariant none;
        // An empty QVariant is left unbound by insert and stays NULL. cuf_case is NULL when i % 5
        // == 2, case_worker when i % 7 == 1, loc_case_number when i % 4 == 3 and media_affected
        // when i % 6 == 5. The status date steps a week per site, so i = 2 gives 01/15/2010.
        details.append({7000 + i, caseTypes[i % 6], caseStates[i % 4],
                        QDate(2010, 1, 1).addDays(i * 7).toString(QStringLiteral("MM/dd/yyyy")),
                        i % 5 == 2 ? none : QVariant(i % 2 ? "YES" : "NO"), agencies[i % 3],
                        i % 7 == 1 ? none : QVariant(QStringLiteral("Case Worker %1").arg(i % 11)),
                        QStringLiteral("YOLO COUNTY LOP"), QStringLiteral("5T57%1").arg(1000 + i),
                        i % 4 == 3 ? none : QVariant(QStringLiteral("L%1").arg(20000 + i)),
                        i % 3 ? QStringLiteral("Gasoline, MTBE / TBA / Other Fuel Oxygenates")
                              : QStringLiteral("Benzene"),
                        i % 6 == 5 ? none : QVariant(QStringLiteral("Aquifer used for drinking water supply"))});
    }
    QList<QVariantList> tanks;
    // Facilities get site ids 9000 to 9399 and facility numbers 1000 to 1399. Each name begins
    // with a blank and doubles one, the agency text doubles a blank and each address ends in one.
    for (int i = 0; i < 400; ++i) {
        tanks.append({9000 + i, 1000 + i, envSiteCoordinate(random, -122.15, -121.25),
                      envSiteCoordinate(random, 38.35, 39.55), QStringLiteral(" Corner  Station %1").arg(i),
                      QStringLiteral("YOLO COUNTY  EHD"), QStringLiteral("FA000%1").arg(30000 + i), cities[i % 6],
                      QStringLiteral("95%1").arg(600 + i % 99), QStringLiteral("%1 Pine Road ").arg(10 + i),
                      envSiteDate(random)});
    }
    // The chain stops at the first failed insert, and the tables filled before it stay in the open
    // transaction.
    return insert(db, QStringLiteral("EnviroStorSites"),
                  {"last_update", "site_id", "global_id", "longitude", "latitude", "status_date", "acres", "address",
                   "apn", "assembly_district", "city", "confirmed_coc", "county", "spare_text1", "spare_text2",
                   "lead_agency", "spare_text3", "past_use", "potential_coc", "potential_media", "project_manager",
                   "site_name", "regulatory_agencies", "restricted_use", "senate_district", "spare_text4",
                   "spare_text5", "site_type", "spare_text6", "spare_text7", "spare_text8", "status", "supervisor",
                   "zip"},
                  enviroStor)
        && insert(db, QStringLiteral("site"),
                  {"site_id", "site_type_code", "case_closed", "longitude", "latitude", "business_name", "agency",
                   "global_id", "city", "zip", "address", "last_update"},
                  cleanup)
        && insert(db, QStringLiteral("site_details"),
                  {"site_id", "case_type", "status", "status_date", "cuf_case", "lead_agency", "case_worker",
                   "local_agency", "rb_case_number", "loc_case_number", "coc", "media_affected"},
                  details)
        && insert(db, QStringLiteral("permitted_ust"),
                  {"site_id", "facility_number", "longitude", "latitude", "business_name", "permitting_agency",
                   "global_id", "city", "zip", "address", "last_update"},
                  tanks);
}
