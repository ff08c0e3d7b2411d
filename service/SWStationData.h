#pragma once

#include "app/ProgramGlobals.h"
#include "service/EntityData.h"

#include <QColor>
#include <QString>

#include <optional>

class QDataStream;

// One surface-water station: its attributes as the data service's Station record sends them
// (DBSWStationsTable) and the display settings the user gives it, which the station collection saves
// with the project (write, read).
class SWStationData : public EntityData
{
public:
    // Draws PiperColor, then DashboardColor, from SiteRandom; symbols come from the preferences.
    SWStationData();
    SWStationData(const SWStationData& other) = default;
    SWStationData& operator=(const SWStationData& other) = default;
    ~SWStationData() override = default;

    int CoordinateSystemID = 1;     // system of XCoord, YCoord
    int SWStationID = 0;            // id of the station on the server
    double MapX = 0.0;              // World Mercator metres, WGS 84
    double MapY = 0.0;
    double XCoord = 0.0;
    double YCoord = 0.0;
    double Longitude = 0.0;
    double Latitude = 0.0;
    QString Name;
    int FlowUnitID = 16;            // unit of the stream-flow values
    int EffluentUnitID = 16;        // unit of the effluent and water-supply flows
    int CountyID = 0;
    bool Selected = false;
    bool Displayed = false;
    int StationGroupID = 0;
    int StationTypeID = 0;
    int XYMethodID = 0;
    int NumberOfPhotos = 0;
    int NumberOfDocuments = 0;      // all reference files, photos included
    int SWQShown = 1;
    int SFShown = 1;
    int EFShown = 1;
    QColor SFLineColor = QColor(Qt::black);
    QColor SFSymbolColor = QColor(Qt::blue);
    int SFSymbol = g_Preferences.SFSymbolID;
    QColor SWQLineColor = QColor(Qt::black);
    QColor SWQSymbolColor = QColor(Qt::blue);
    int SWQSymbol = g_Preferences.SWQSymbolID;
    int m_PiperColorRamp = -1;      // the single-station Piper diagram's last colour ramp for the samples
    QColor PiperColor;              // in the multiple-station Piper diagram
    QString PiperComment;
    int PiperHighlight = 0;
    int PiperShown = 1;
    int PiperSymbol = 2;
    QColor EFLineColor = QColor(Qt::black);
    QColor EFSymbolColor = QColor(Qt::blue);
    int EFSymbol = g_Preferences.EFSymbolID;
    int DashboardShown = 1;
    int DashboardSymbol = 0;
    QColor DashboardColor;
    // Not saved: whether the station belongs to the spread cluster of the current drawing, and the
    // map position computed when it was loaded, to which a spread station returns.
    bool Spread = false;
    double OriginalMapX = 0.0;
    double OriginalMapY = 0.0;

    // Factors from the stored stream-flow (effluent) unit into the unit the signed-in user's unit
    // system shows it in; none when the conversion table lacks the pair.
    std::optional<double> GetFlowUnitFactor() const;
    std::optional<double> GetEffluentUnitFactor() const;

    // The saved form, version "1.03". The reader takes every earlier version and leaves the fields
    // that version did not hold as they were.
    void write(QDataStream& out) const;
    void read(QDataStream& in);
    // Takes the fields of the saved form from another record, keeping its own id.
    void copySettingsFrom(const SWStationData& other);

    static QString savedVersion() { return QStringLiteral("1.03"); }
};
