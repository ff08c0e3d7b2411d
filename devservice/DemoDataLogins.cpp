// The users of the login choices: a third project database "DemoHills" (id 10, so that its id sorts
// before "2" as text), a user who may open two databases with several projects in each, and a user
// whose name holds a quote. Written after everything else, with a random source of their own, so
// that the data written before stay as they are.
#include "devservice/DemoDataGenerator.h"

#include "devservice/PasswordHash.h"
#include "devservice/SqliteConnection.h"

namespace {

const quint64 kLoginSeed = 0x4c4f47494eULL;

} // namespace

bool DemoDataGenerator::writeLoginUsers()
{
    DemoRandom random(kLoginSeed);
    const QStringList userColumns = {"UserId", "FirstName", "LastName", "UserName", "Password", "OrganizationID",
                                     "UnitSystemID", "IsAuthorized", "Email"};
    SqliteConnection master;
    if (!reopen(master, QStringLiteral("Quorvel"))
        || !insert(master, QStringLiteral("database"), {"databaseid", "name", "IsActive", "Description"},
                   {{10, "DemoHills", 1, "Foothills demo database"}})
        || !finish(master))
        return false;

    // In the main database the hydrologist belongs to both active projects and the archived one.
    const int valleyHydro = 4;
    SqliteConnection valley;
    if (!reopen(valley, QStringLiteral("DemoValley"))
        || !insert(valley, QStringLiteral("User"), userColumns,
                   {{valleyHydro, "Hana", "Hydro", hydroUserName(), PasswordHash::make(hydroPassword(), random.bytes(16)),
                     2, 2, 1, "hydro@example.org"}})
        || !insert(valley, QStringLiteral("ProjectUser"), {"ProjectID", "UserID"},
                   {{1, valleyHydro}, {2, valleyHydro}, {3, valleyHydro}})
        || !insert(valley, QStringLiteral("userInRole"), {"UserID", "UserRoleID"}, {{valleyHydro, 11}})
        || !finish(valley))
        return false;

    // The foothills database: two active projects and a closed one, the hydrologist (a data manager
    // there, with preferences of her own) and the user whose name holds a quote, who has one project.
    const int hydro = 21;
    const int quoted = 22;
    SqliteConnection hills;
    const QStringList projectColumns = {"ProjectID", "Name", "nZoomSteps", "IsActive", "CoordinateSystemID",
                                        "xmin", "ymin", "xmax", "ymax"};
    return create(hills, QStringLiteral("DemoHills")) && writeUserTables(hills) && writeProjectSchema(hills)
        && writeLookups(hills) && writeStandards(hills)
        && insert(hills, QStringLiteral("User"), userColumns,
                  {{hydro, "Hana", "Hydro", hydroUserName(), PasswordHash::make(hydroPassword(), random.bytes(16)), 2,
                    1, 1, "hydro@example.org"},
                   {quoted, "Owen", "O'Neil", quotedUserName(), PasswordHash::make(quotedPassword(), random.bytes(16)),
                    2, 1, 1, "oneil@example.org"}})
        && insert(hills, QStringLiteral("QVXPreferences"),
                  {"UserID", "GWLSymbolID", "GWQSymbolID", "TimeSeriesSymbolID", "WESymbolID", "SFSymbolID",
                   "EFSymbolID", "SWQSymbolID", "GWLSymbolSizeID", "GWQSymbolSizeID", "TimeSeriesSymbolSizeID",
                   "WESymbolSizeID", "SFSymbolSizeID", "EFSymbolSizeID", "SWQSymbolSizeID", "WQStandardID",
                   "SoilStandardID", "NonDetectOption", "MapCacheLimit"},
                  {{hydro, 0, 1, 0, 0, 0, 0, 1, 2, 2, 2, 2, 2, 2, 2, 4, 12, 2, 50}})
        && insert(hills, QStringLiteral("userInRole"), {"UserID", "UserRoleID"},
                  {{hydro, 14}, {hydro, 19}, {quoted, 11}})
        && insert(hills, QStringLiteral("UserInDMRole"), {"UserID", "DMUserRoleID"}, {{hydro, 99}, {quoted, 2}})
        && insert(hills, QStringLiteral("Project"), projectColumns,
                  {{1, "Foothill Recharge", 18, 1, 1, -121.2, 38.6, -120.8, 39.0},
                   {2, "Bear Creek", 18, 1, 1, -121.1, 38.9, -120.9, 39.1},
                   {3, "Closed Survey", 18, 0, 1, -121.2, 38.6, -120.8, 39.0}})
        && insert(hills, QStringLiteral("ProjectUser"), {"ProjectID", "UserID"},
                  {{1, hydro}, {2, hydro}, {3, hydro}, {2, quoted}})
        && writeTableStatus(hills) && finish(hills);
}
