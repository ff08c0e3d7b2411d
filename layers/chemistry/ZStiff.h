#pragma once

#include "app/ZPoint2D.h"
#include "app/ZPolygon2D.h"
#include "framework/ZObjectData.h"
#include "layers/chemistry/SampleResultForStiffDiagram.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// The data object of a Stiff pattern map: the wells or surface-water
// stations of an area, their samples within a time span with the results of
// the ion- and TDS-balance tests, and the display settings of the layer's
// visual and dock tables. The remote statements and the station and sample
// loaders are in ZStiffQuery.cpp, the project stream in ZStiffStream.cpp.
class ZStiff : public ZObjectData
{
public:
    ZStiff();
    ~ZStiff() override;

    void write(QDataStream& out) override;
    // Starts after the first type string; reloads the stored stations the
    // signed-in user may see.
    void read(QDataStream& in) override;
    // Reloads m_Samples for the layer's stations; true when a sample loaded.
    bool Retrieve() override;

    // The balance tests of one sample, tolerance in percent.
    static bool ionBalanceOK(const SampleResultForStiffDiagram& sample, double tolerancePercent);
    static bool tdsBalanceOK(const SampleResultForStiffDiagram& sample, double tolerancePercent);
    void recheckIonBalance();
    void recheckTDSBalance();
    // Drops a station with its position, name and samples.
    void removeStation(int stationId);

    // The sample loaders behind Retrieve (the area's stations first).
    bool retrieveGroundwater();
    bool retrieveSurfaceWater();
    // The stations of the query rectangle and area polygon, unless loaded.
    void loadWellsInArea();
    void loadSWStationsInArea();
    // The stations of an id list; the polygon applies, the rectangle not.
    void loadWellsByID(const QStringList& ids);
    void loadSWStationsByID(const QStringList& ids);

    // The remote statements for the current settings.
    QString wellsInAreaSql() const;
    QString swStationsInAreaSql() const;
    static QString wellsByIdSql(const QStringList& ids);
    static QString swStationsByIdSql(const QStringList& ids);
    QString groundwaterSamplesSql() const;
    QString surfaceWaterSamplesSql() const;
    static QString groundwaterAccessCondition();
    static QString surfaceWaterAccessCondition();

    // Fills a sample from one row of a sample statement; false (the record
    // untouched) for a row of fewer than 16 fields.
    bool sampleFromRow(const QString& row, SampleResultForStiffDiagram& sample) const;

    QStringList m_StationIDs;
    // The visible stored stations of a restore whose station statement
    // brought none back (the service failed): written again unchanged, so
    // that saving the project keeps them. Not streamed on its own.
    QStringList m_UnloadedStationIDs;
    QMap<int, ZPoint2D> m_StationLocations;
    QMap<int, QString> m_StationNames;
    int m_DataType = 0;             // 0 groundwater wells, 1 surface-water stations
    int m_AreaChoice = 0;           // creation dialog's area index
    double m_MinLongitude = 0.0;
    double m_MaxLongitude = 0.0;
    double m_MinLatitude = 0.0;
    double m_MaxLatitude = 0.0;
    QDateTime m_StartDate;          // the current time period's; the end day counts whole
    QDateTime m_EndDate;
    int m_Layer = 1000;             // depth = layer * -20
    int m_MainLabel = 0;            // 0 none, 1 station id, 2 station name, 3 sample date
    int m_SecondaryLabel = 0;
    int m_LabelDisplay = 0;         // 0 on hover, 1 zoomed in, 2 always, 3 never
    QColor m_Color = QColor(255, 0, 0, 255);
    int m_SizeIndex = 2;
    int m_WidthIndex = 2;
    double m_IonBalanceTolerance = 5.0;     // percent
    double m_TDSBalanceTolerance = 20.0;    // percent
    bool m_CheckIonBalance = true;
    bool m_CheckTDSBalance = false;
    bool m_ShowCenterAxis = true;
    bool m_StationsLoaded = false;  // not streamed
    bool m_GroupExpanded[9];        // setting table groups 0..4, property table groups 5..8
    ZPolygon2D m_Area;              // map coordinates; fewer than 3 vertices: no polygon test
    double m_SizeTable[7];          // pattern height in screen pixels by size index
    double m_WidthTable[6];         // map length per meq/L as a share of the height, by width index
    QList<SampleResultForStiffDiagram> m_Samples;

private:
    bool retrieveSamples(bool groundwater);
    // Replaces the station lists by the rows of a station statement.
    void loadStations(const QString& sql);
};
