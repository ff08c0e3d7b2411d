#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The signed-in user's display preferences: default symbols and symbol
// sizes of the time series, the unit system, the water-quality and soil
// standards, the treatment of non-detects and the map-tile cache limit.
// They live on the data service, in the table "QVXPreferences" (one row per
// user) and in the UnitSystemID column of the user table, and are read and
// written through remote SQL. Chart, layer and cache code read the fields
// directly; the one instance is g_Preferences.
class PreferencesData
{
public:
    // The remote SQL the preferences travel through. A call that the
    // service did not run answers false (query) or -1 (execute), so that a
    // failed call is never taken for an empty answer.
    struct RemoteSql {
        // Runs a query of nValues columns; rows receives one text per row,
        // the values joined by tabs.
        std::function<bool(const QString& sql, int nValues, bool allowClearCode, QStringList* rows)> query;
        // Runs a statement; the number of changed rows, or -1.
        std::function<int(const QString& sql)> execute;
    };

    PreferencesData();
    virtual ~PreferencesData();

    // The remote SQL calls are XUtility::getContent and XUtility::executeNonQuery until replaced
    // (tests answer them with canned rows).
    void setRemoteSql(const RemoteSql& remoteSql);

    // Reads the unit system and the preferences of the user. A unit system
    // other than 1 or 2 in a successful answer becomes 1 and is written
    // back; a preferences answer without exactly one complete row replaces
    // the user's rows with one holding the current values. A failed call
    // changes nothing on the server and keeps the values in memory.
    void Load(int userId);
    // Inserts one row holding the current values for the user.
    void InsertDefaults(int userId);
    // Writes the unit system and every preference of the user.
    void Save(int userId);
    // Look the standard names up from their ids ("MCL" and "N/A" when none).
    void GetWQStandardName();
    void GetSoilStandardName();

    int GWLSymbolID = 0;            // groundwater levels
    int GWQSymbolID = 1;            // groundwater parameters (quality)
    int WESymbolID = 0;             // well efficiency
    int SFSymbolID = 0;             // stream flow
    int EFSymbolID = 0;             // effluent and water supply
    int SWQSymbolID = 1;            // surface-water parameters
    int TimeSeriesSymbolID = 0;     // every other series
    int GWLSymbolSizeID = 2;
    int GWQSymbolSizeID = 2;
    int WESymbolSizeID = 2;
    int SFSymbolSizeID = 2;
    int EFSymbolSizeID = 2;
    int SWQSymbolSizeID = 2;
    int TimeSeriesSymbolSizeID = 2;
    int UnitSystemID = 1;           // 1 United States customary, 2 metric
    int WQStandardID = 3;           // WQStandard of matrix 1
    int SoilStandardID = 12;        // WQStandard of matrix 3
    int NonDetectOption = 0;
    QString WQStandardName;
    QString SoilStandardName;
    int MapCacheLimit = 50;         // the map-tile table keeps MapCacheLimit / 0.0125 tiles
    bool UseMapCache = true;        // not stored on the server

private:
    bool query(const QString& sql, int nValues, QStringList* rows) const;
    int execute(const QString& sql) const;
    QString standardName(int standardId, int matrixId, const QString& fallback) const;

    RemoteSql m_RemoteSql;
};
