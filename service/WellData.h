#pragma once

#include "app/ProgramGlobals.h"
#include "service/EntityData.h"

#include <QColor>
#include <QDateTime>
#include <QString>

class QDataStream;

// One well: its attributes as the data service sends them (DBStationsTable) and the display settings
// the user gives it, which the well collection saves with the project (write, read). -999999 marks a
// missing number.
class WellData : public EntityData
{
public:
    // Draws PiperColor, then DashboardColor, from SiteRandom; symbols come from the preferences.
    WellData();
    WellData(const WellData& other) = default;
    WellData& operator=(const WellData& other) = default;
    ~WellData() override = default;

    int CoordinateSystemID = 1;     // system of XCoord, YCoord
    int CountyID = 0;
    int AccessModeID = 0;
    int WellID = 0;                 // id of the well on the server
    int WellSiteID = 0;
    double MapX = 0.0;              // World Mercator metres, WGS 84
    double MapY = 0.0;
    // The map visual spreads wells crowding round the picked well: a spread
    // well keeps its position as loaded here until the next build puts it back.
    bool Spread = false;
    double HomeX = 0.0;
    double HomeY = 0.0;
    double XCoord = 0.0;
    double YCoord = 0.0;
    double Longitude = 0.0;
    double Latitude = 0.0;
    QString WellName;
    QString Owner;
    int WellStatusID = 0;
    int FrequencyID = 0;            // water-level measurement frequency
    int XYMethodID = 0;
    int ManagementZoneID = 0;
    int WellSiteUseID = 0;
    int WellSiteTypeID = 0;
    bool Selected = false;          // the user has selected the well
    bool Displayed = false;         // the well passes the collection's filters and is drawn
    double WellDepth = 0.0;
    double MinPerforatedDepth = 0.0;
    double MaxPerforatedDepth = 0.0;
    double RPElevation = 0.0;
    double GSElevation = 0.0;       // -999999 when unknown
    double SustainabilityMetric = 0.0;  // a depth from the reference point
    double PumpingThreshold = 0.0;      // a depth from the reference point
    int NumberOfPhotos = 0;
    int NumberOfDocuments = 0;      // all reference files, photos included
    int LithologyCount = 0;         // lithology intervals of the well site
    int LengthUnitID = 85;          // 85 feet, 86 metres
    int AuxUnitID = 93;             // carried, not interpreted
    int VolumeUnitID = 103;
    QDateTime CompletionDate = QDateTime(QDate(1800, 1, 1), QTime(0, 0));
    int BedrockEncountered = 1;
    double BOAElevation = -999999.0;    // bottom of the aquifer
    int WEShown = 1;
    int GWLShown = 1;
    int GWQShown = 1;
    int GWPShown = 0;
    QColor WELineColor = QColor(Qt::blue);
    QColor WESymbolColor = QColor(Qt::blue);
    int WESymbol = g_Preferences.WESymbolID;
    QColor GWLLineColor = QColor(Qt::blue);
    QColor GWLSymbolColor = QColor(Qt::blue);
    int GWLSymbol = g_Preferences.GWLSymbolID;
    QColor GWQLineColor = QColor(Qt::blue);
    QColor GWQSymbolColor = QColor(Qt::blue);
    int GWQSymbol = g_Preferences.GWQSymbolID;
    QColor GWPLineColor = QColor(Qt::blue);
    QColor GWPSymbolColor = QColor(Qt::blue);
    int GWPSymbol = 0;
    int m_PiperColorRamp = -1;       // the single-well Piper diagram's last colour ramp for the samples
    int CarriedValue2 = -1;         // saved with the record, not interpreted
    QColor PiperColor;              // in the multiple-well Piper diagram
    QString PiperComment;
    int PiperHighlight = 0;
    int PiperShown = 1;
    int PiperSymbol = 2;
    int DashboardShown = 1;
    int DashboardSymbol = 0;
    QColor DashboardColor;

    // The saved form, version "1.12". The reader takes every earlier version and leaves the fields
    // that version did not hold as they were.
    void write(QDataStream& out) const;
    void read(QDataStream& in);

    static QString savedVersion() { return QStringLiteral("1.12"); }
};
