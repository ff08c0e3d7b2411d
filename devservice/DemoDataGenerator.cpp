/*
 * Builds the demo data folder: run creates it, calls the writers in a fixed order to write the
 * databases and files, and saves the default settings last. A database writer opens its file with
 * create, which deletes any old file and starts one transaction, and ends with finish, which
 * commits, compacts and closes it. Statements reach a database through exec and rows through
 * insert; on failure each leaves a message in m_Error, which run hands back. m_Random is seeded
 * once in the constructor and shared by the writers that draw from it, so the order of calls in
 * run decides their values, while some writers seed a source of their own.
 */
#include "devservice/DemoDataGenerator.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <cmath>

#include "devservice/DatabaseCatalog.h"
#include "devservice/DevServiceSettings.h"
#include "devservice/SqliteConnection.h"
#include "devservice/SqliteStatement.h"

namespace {

// With this fixed seed, m_Random gives the same data on every run as long as the same writers draw
// in the same order.
const quint64 kSeed = 0x5175525645ULL;

} // namespace

// The folder is resolved against the current directory at construction, so every path built later
// from m_Folder stays the same even if the current directory changes.
DemoDataGenerator::DemoDataGenerator(const QString& folder, const QString& releaseVersion)
    : m_Folder(QDir(folder).absolutePath()), m_ReleaseVersion(releaseVersion), m_Random(kSeed)
{
}

// Returns false with error set when the folder cannot be made, a writer fails or the settings save
// fails. Nothing written before the failure is removed.
bool DemoDataGenerator::run(QString& error)
{
    // mkpath also succeeds when the folder already exists, so a second run writes over the first.
    if (!QDir().mkpath(m_Folder)) {
        error = QStringLiteral("cannot create %1").arg(m_Folder);
        return false;
    }
    // The main demo database, and a small second one for the database choice.
    const ProjectDatabase valley{QStringLiteral("DemoValley"), true, 300, -122.15, -121.25, 38.35, 39.55, 1};
    const ProjectDatabase coast{QStringLiteral("DemoCoast"), false, 40, -121.85, -121.35, 36.45, 36.85, 5};
    // The && chain stops at the first failed writer. Order matters in two ways: the writers that
    // use m_Random take their draws in this order, and writeGeoTracker must create geotracker3 and
    // its site table before writeGeoTrackerWells reopens the file and adds columns to that table.
    const bool ok = writeMaster() && writeProjectDatabase(valley) && writeProjectDatabase(coast)
        && writeClimate() && writeClimateSeries() && writeWeatherNetworks() && writeGeoTracker()
        && writeGeoTrackerSeries() && writeGeoTrackerWells() && writeStore() && writePhotos() && writeLoginUsers()
        && writeLibraryFiles()
        && writeShapefiles()
        && writeAerialTileDatabase()
        && writePlaceSymbol()
        && DevServiceSettings::defaults().save(m_Folder);
    // Writers leave their message in m_Error, so an empty one is reported as a failed settings
    // save, the last step.
    if (!ok)
        error = m_Error.isEmpty() ? QStringLiteral("cannot write the settings") : m_Error;
    return ok;
}

// Deletes any file of the same name first, so each database is built from empty; the remove's
// result is ignored because the file need not exist. Journalling and syncing are turned off, and
// BEGIN opens the single transaction that every later write to this file shares until finish
// commits it.
bool DemoDataGenerator::create(SqliteConnection& db, const QString& name)
{
    const QString path = m_Folder + QLatin1Char('/') + name + DatabaseCatalog::fileSuffix();
    QFile::remove(path);
    if (!db.open(path, SqliteConnection::Create)) {
        m_Error = QStringLiteral("%1: %2").arg(path, db.lastError());
        return false;
    }
    return exec(db, QStringLiteral("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; BEGIN"));
}

// COMMIT must come before VACUUM, which SQLite refuses inside a transaction. The connection is
// closed even when either step fails, and the result covers both.
bool DemoDataGenerator::finish(SqliteConnection& db)
{
    const bool ok = exec(db, QStringLiteral("COMMIT")) && exec(db, QStringLiteral("VACUUM"));
    db.close();
    return ok;
}

bool DemoDataGenerator::exec(SqliteConnection& db, const QString& sql)
{
    if (db.exec(sql))
        return true;
    // The message gives the database error and then the statement cut to its first 200 characters.
    m_Error = QStringLiteral("%1: %2").arg(db.lastError(), sql.left(200));
    return false;
}

// Prepares one INSERT with numbered placeholders and runs it once per row, resetting it between
// rows. Value i of a row goes to placeholder i + 1, so every row must follow the order of columns.
// The table name is bracketed so that names such as database and Data can be used.
bool DemoDataGenerator::insert(SqliteConnection& db, const QString& table, const QStringList& columns,
                               const QList<QVariantList>& rows)
{
    QStringList marks;
    for (int i = 1; i <= columns.size(); ++i)
        marks.append(QStringLiteral("?%1").arg(i));
    // Three columns give ?1, ?2, ?3, and the statement reads INSERT INTO [Lithology] (LithologyID,
    // Code, Description) VALUES (?1, ?2, ?3).
    SqliteStatement st(db.handle(), QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
                                        .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
    // A statement that fails to prepare, such as one naming a missing table or column, fails
    // before any row is bound.
    if (!st.isValid()) {
        m_Error = QStringLiteral("%1: %2").arg(table, st.error());
        return false;
    }
    for (const QVariantList& row : rows) {
        for (int i = 0; i < row.size(); ++i) {
            const QVariant& v = row[i];
            // Int and Bool are bound as integers, so true is stored as 1, and Double as a real. An
            // empty QVariant is skipped, and any other type, QString included, is bound as the
            // text toString gives.
            switch (v.userType()) {
            case QMetaType::Int:
            case QMetaType::Bool:
                st.bind(i + 1, v.toInt());
                break;
            case QMetaType::Double:
                st.bind(i + 1, v.toDouble());
                break;
            case QMetaType::UnknownType:
                break; // stays NULL
            default:
                st.bind(i + 1, v.toString());
            }
        }
        // The first failed row stops the insert with the table's name in the message; rows already
        // run stay in the open transaction.
        if (!st.run()) {
            m_Error = QStringLiteral("%1: %2").arg(table, st.error());
            return false;
        }
        // Resetting lets the same prepared statement take the next row's values.
        st.reset();
    }
    return true;
}

// Writes the master database: the list of databases (one of them inactive), two release records,
// the user tables, standards, the demo user with its preferences, and the geocoding accounts.
bool DemoDataGenerator::writeMaster()
{
    SqliteConnection db;
    if (!create(db, DatabaseCatalog::masterName()))
        return false;
    // A release version of 4.2.7 gives major 4, minor 2 and build 7. A missing part reads as 0, so
    // 5.1 gives build 0, while the setup file name takes the whole version string.
    const QStringList version = m_ReleaseVersion.split(QLatin1Char('.'));
    const bool ok = exec(db, QStringLiteral(
        "CREATE TABLE [database] (databaseid INTEGER PRIMARY KEY, name TEXT NOT NULL, IsActive INTEGER NOT NULL,"
        " Description TEXT);"
        "CREATE TABLE QuorvelGUIRelease (QuorvelGUIID INTEGER PRIMARY KEY, MajorVersion INTEGER, MinorVersion INTEGER,"
        " Build INTEGER, Revision INTEGER, SetupFile TEXT, ReleaseDateTime TEXT, ReleaseMessage TEXT,"
        " UpgradeSetupFile TEXT);"
        "CREATE TABLE RunTimeLog (LogID INTEGER PRIMARY KEY, LogDateTime TEXT NOT NULL, UserID INTEGER,"
        " DatabaseName TEXT, LogMessage TEXT, ClientComputerName TEXT, ClientComputerIP TEXT);"))
        && insert(db, QStringLiteral("database"), {"databaseid", "name", "IsActive", "Description"},
                  {{1, "Quorvel", 1, "Master database"},
                   {2, "DemoValley", 1, "Sacramento Valley demo database"},
                   {3, "DemoCoast", 1, "Coastal basin demo database"},
                   {4, "DemoRetired", 0, "A database that is no longer in use"}})
        && insert(db, QStringLiteral("QuorvelGUIRelease"),
                  {"QuorvelGUIID", "MajorVersion", "MinorVersion", "Build", "Revision", "SetupFile",
                   "ReleaseDateTime", "ReleaseMessage", "UpgradeSetupFile"},
                  {{1, 4, 0, 0, 0, "QVXSetup/qvx64_4.0.0.exe", "2023-03-01 12:00:00", "", ""},
                   {2, version.value(0).toInt(), version.value(1).toInt(), version.value(2).toInt(), 0,
                    QStringLiteral("QVXSetup/qvx64_%1.exe").arg(m_ReleaseVersion), "2025-01-15 12:00:00", "", ""}})
        // The demo user as the master database knows it, for texts sent
        // before a database is chosen; sign-in is checked in the project
        // databases, so no password is kept here.
        && writeUserTables(db) && writeStandards(db)
        && insertUsers(db, {{1, "Dana", "Demo", demoUserName(), QVariant(), 1, 1, 1, "demo@example.org"}})
        && insertPreferences(db, 1, true) && writeGeocodingAccounts(db);
    // The file is committed and closed only when every step before succeeded.
    return ok && finish(db);
}

// Writes the climate database: eight stations with coordinates and elevations drawn from m_Random,
// and their daily values for 2020 to 2024.
bool DemoDataGenerator::writeClimate()
{
    SqliteConnection db;
    if (!create(db, QStringLiteral("Climate")))
        return false;
    bool ok = exec(db, QStringLiteral(
        "CREATE TABLE Network (NetworkID INTEGER PRIMARY KEY, [Name] TEXT);"
        "CREATE TABLE Unit (UnitID INTEGER PRIMARY KEY, Abbreviation TEXT);"
        "CREATE TABLE DataType (DataTypeID INTEGER PRIMARY KEY, [Description] TEXT, UnitID INTEGER);"
        "CREATE TABLE Station (StationID INTEGER PRIMARY KEY, NetworkID INTEGER, NetworkStationID TEXT,"
        " StationName TEXT, longitude REAL, latitude REAL, Elevation REAL, ElevationUnitID INTEGER,"
        " IsActive INTEGER, State TEXT, County TEXT);"
        "CREATE TABLE [Data] (StationID INTEGER, DataTypeID INTEGER, [YEAR] INTEGER, [MONTH] INTEGER,"
        " [Day] INTEGER, Value REAL);"
        "CREATE INDEX DataByStation ON [Data] (StationID, DataTypeID);"
        "CREATE TABLE DataUpdateTime (StationID INTEGER, DataTypeID INTEGER, LastUpdateTime TEXT);"))
        && insert(db, QStringLiteral("Network"), {"NetworkID", "Name"},
                  {{1, "Cooperative Observer Network"}, {2, "Irrigation Weather Network"}})
        && insert(db, QStringLiteral("Unit"), {"UnitID", "Abbreviation"}, {{93, "in"}, {10, "F"}, {304, "mph"}})
        && insert(db, QStringLiteral("DataType"), {"DataTypeID", "Description", "UnitID"},
                  {{1, "Precipitation", 93}, {2, "Maximum temperature", 10}, {3, "Minimum temperature", 10}});
    static const char* const names[] = {"Davis", "Woodland", "Colusa", "Williams", "Marysville", "Chico",
                                        "Orland", "Sacramento Airport"};
    QList<QVariantList> stations;
    QList<QVariantList> updates;
    for (int s = 0; s < 8; ++s) {
        // Stations alternate between networks 1 and 2, and their station numbers step by 37, so
        // the station with index 2 gets CA40174.
        stations.append({s + 1, 1 + s % 2, QStringLiteral("CA%1").arg(40100 + s * 37), names[s],
                         m_Random.uniform(-122.2, -121.3), m_Random.uniform(38.4, 39.7),
                         m_Random.uniform(20.0, 200.0), 85, 1, "CA", ""});
        for (int t = 1; t <= 3; ++t)
            updates.append({s + 1, t, "2024-12-31 23:00:00"});
    }
    ok = ok && insert(db, QStringLiteral("Station"),
                      {"StationID", "NetworkID", "NetworkStationID", "StationName", "longitude", "latitude",
                       "Elevation", "ElevationUnitID", "IsActive", "State", "County"},
                      stations)
        && insert(db, QStringLiteral("DataUpdateTime"), {"StationID", "DataTypeID", "LastUpdateTime"}, updates);
    QList<QVariantList> data;
    // Rows are inserted one station at a time and cleared before the next, so the list holds at
    // most 1827 days times three types, 5481 rows. The loop ends once an insert fails.
    for (int s = 1; s <= 8 && ok; ++s) {
        data.clear();
        for (QDate d(2020, 1, 1); d <= QDate(2024, 12, 31); d = d.addDays(1)) {
            // season is 1 on day 15 and -1 about half a year later, near day 198.
            const double season = std::cos((d.dayOfYear() - 15) * 2.0 * M_PI / 365.25);
            // The chance of rain is 0.3 on day 15 and 0.1 while season is negative. The amount is
            // drawn only on a rainy day, so the number of draws, and every later value, depends on
            // earlier outcomes.
            const double rain = m_Random.chance(0.1 + 0.2 * qMax(0.0, season)) ? m_Random.uniform(0.01, 1.5) : 0.0;
            // Maximum temperature centres on 55 in mid-January and on 95 half a year later, with
            // six degrees per unit of normal draw. The minimum lies about 25 below it with noise
            // of its own, and both are rounded to tenths.
            const double tmax = 75.0 - 20.0 * season + 6.0 * m_Random.normal();
            data.append({s, 1, d.year(), d.month(), d.day(), qRound(rain * 100) / 100.0});
            data.append({s, 2, d.year(), d.month(), d.day(), qRound(tmax * 10) / 10.0});
            data.append({s, 3, d.year(), d.month(), d.day(), qRound((tmax - 25.0 + 4.0 * m_Random.normal()) * 10) / 10.0});
        }
        ok = insert(db, QStringLiteral("Data"), {"StationID", "DataTypeID", "YEAR", "MONTH", "Day", "Value"}, data);
    }
    return ok && writeWeatherStationDetails(db) && finish(db);
}

// Creates geotracker3 from empty with the EnviroStor lookup and the environmental sites;
// writeGeoTrackerWells later reopens the committed file to add to it.
bool DemoDataGenerator::writeGeoTracker()
{
    SqliteConnection db;
    if (!create(db, QStringLiteral("geotracker3")))
        return false;
    const bool ok = exec(db, QStringLiteral(
        "CREATE TABLE EnviroStorLookup (Table_Name TEXT, Field_Name TEXT, Valid_Value TEXT,"
        " Value_description TEXT);"))
        && insert(db, QStringLiteral("EnviroStorLookup"), {"Table_Name", "Field_Name", "Valid_Value", "Value_description"},
                  {{"Sites", "CONFIRMED_COC", "ARSENIC", "Arsenic"},
                   {"Sites", "CONFIRMED_COC", "BENZENE", "Benzene"},
                   {"Sites", "CONFIRMED_COC", "NITRATE", "Nitrate"},
                   {"Sites", "CONFIRMED_COC", "TCE", "Trichloroethylene (TCE)"},
                   {"Sites", "POTENTIAL_COC", "LEAD", "Lead"},
                   {"Sites", "POTENTIAL_COC", "MTBE", "Methyl tert-butyl ether (MTBE)"},
                   {"Sites", "POTENTIAL_COC", "PCE", "Tetrachloroethylene (PCE)"},
                   {"Sites", "POTENTIAL_MEDIA_AFFECTED", "AQUIFER", "Aquifer used for drinking water supply"},
                   {"Sites", "POTENTIAL_MEDIA_AFFECTED", "SOIL", "Soil"},
                   {"Sites", "POTENTIAL_MEDIA_AFFECTED", "SVAPOR", "Soil vapor"}});
    return ok && writeEnvironmentalSites(db) && finish(db);
}

bool DemoDataGenerator::writeStore()
{
    // The whole store is deleted first, so no file from an earlier run survives.
    const QString store = m_Folder + QStringLiteral("/store");
    QDir(store).removeRecursively();
    if (!QDir().mkpath(store + QStringLiteral("/Symbols")) || !QDir().mkpath(store + QStringLiteral("/Documents"))) {
        m_Error = QStringLiteral("cannot create the file store");
        return false;
    }
    // Map symbols of the lookup lists: a filled shape in a colour each.
    static const struct { const char* file; int shape; QRgb color; } symbols[] = {
        {"circle_blue.png", 0, 0xff1f5fbf},   {"circle_green.png", 0, 0xff2e9e44}, {"circle_red.png", 0, 0xffd03030},
        {"square_gray.png", 1, 0xff808080},   {"square_orange.png", 1, 0xffe08020}, {"triangle_purple.png", 2, 0xff8040c0},
        {"triangle_teal.png", 2, 0xff20a0a0}, {"diamond_brown.png", 3, 0xff906030}};
    // Shape 0 is a circle, 1 a square, 2 a triangle and any other value a diamond. Each is filled
    // with its opaque ARGB colour and outlined in black.
    for (const auto& s : symbols) {
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor::fromRgba(s.color));
        // Coordinates ending in .5 put the one-pixel outline on whole pixels, and every shape
        // stays inside the 16 by 16 image.
        if (s.shape == 0)
            p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        else if (s.shape == 1)
            p.drawRect(QRectF(2.5, 2.5, 11, 11));
        else if (s.shape == 2)
            p.drawPolygon(QPolygonF({QPointF(8, 1.5), QPointF(14.5, 14.5), QPointF(1.5, 14.5)}));
        else
            p.drawPolygon(QPolygonF({QPointF(8, 1), QPointF(15, 8), QPointF(8, 15), QPointF(1, 8)}));
        p.end();
        if (!image.save(store + QStringLiteral("/Symbols/") + QLatin1String(s.file), "PNG")) {
            m_Error = QStringLiteral("cannot write the symbol %1").arg(QLatin1String(s.file));
            return false;
        }
    }
    // A document of 250000 bytes: three chunks of a download in chunks of 100000.
    QFile document(store + QStringLiteral("/Documents/ValleyMonitoringPlan.pdf"));
    if (!document.open(QIODevice::WriteOnly)) {
        m_Error = QStringLiteral("cannot write the store document");
        return false;
    }
    QByteArray body = QByteArrayLiteral("%PDF-1.4\n% Sacramento Valley groundwater monitoring plan (demo)\n");
    // The padding is 250000 minus the header's length, so the file is exactly 250000 bytes.
    // Because the padding comes from m_Random, its bytes depend on every draw made before it in
    // run.
    body += m_Random.bytes(250000 - body.size());
    document.write(body);
    document.close();
    QFile readme(store + QStringLiteral("/Documents/ReadMe.txt"));
    if (!readme.open(QIODevice::WriteOnly)) {
        m_Error = QStringLiteral("cannot write the store read-me");
        return false;
    }
    readme.write("Files of the demo data service: map symbols and project documents.\n");
    return true;
}
