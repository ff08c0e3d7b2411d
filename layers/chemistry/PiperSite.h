#pragma once

#include <QColor>
#include <QMap>
#include <QString>

class QDataStream;

// One site of a Piper layer: a well ("W" + number) or a surface-water
// station ("S" + number) with major-ion samples, its map and geographic
// position, its map flags and how the multi-site diagram draws it.
class PiperSite
{
public:
    // Random palette colours (blue for index 0) for m_Color and m_SymbolColor.
    PiperSite();
    PiperSite(const PiperSite&) = default;
    PiperSite& operator=(const PiperSite&) = default;
    virtual ~PiperSite();

    double m_Version = 1.1;
    QString m_ID;               // also the key in ZPiper::m_Sites
    QString m_Name;
    QString m_Comment;          // typed in the multi-site diagram
    QColor m_Color;
    int m_Reserved1 = 0;
    int m_Reserved2 = 1;
    int m_Kind = 0;             // 0 well, 1 station, else a generic site
    double m_X = 0.0;           // where the visual draws it (fanned out of a cluster or home)
    double m_Y = 0.0;
    double m_HomeX = 0.0;       // its own map position (web Mercator metres)
    double m_HomeY = 0.0;
    double m_Latitude = 0.0;    // degrees, WGS 84
    double m_Longitude = 0.0;
    bool m_Selected = false;
    bool m_Displayed = true;
    bool m_Fanned = false;      // set by the visual; not saved
    bool m_Shown = true;        // drawn in the multi-site diagram
    bool m_Highlighted = false;
    int m_SymbolKind = 2;       // Piper symbol code, 2 filled circle
    QColor m_SymbolColor;
    int m_SampleColorRamp = -1; // the single-site dialog's colour ramp; -1 never chosen
};

// The record, always written as version 1.1. A record older than 1.1 has no
// latitude and longitude: they are computed from the home position. Reading
// puts the drawn position at home.
QDataStream& operator<<(QDataStream& out, const PiperSite& site);
QDataStream& operator>>(QDataStream& in, PiperSite& site);
