#pragma once

#include <QString>
#include <QStringList>

class QDataStream;

// The last filters of the weather-station selection dialog for one collection: the switches of the
// network, data-presence and pattern filters, the patterns, the chosen networks and the area.
class WeatherStationFiltrationOptions
{
public:
    static constexpr int FilterCount = 7;

    // Sets the version to "1.07" and writes the block.
    void write(QDataStream& out);
    // Reads the block; the version is kept, not checked.
    void read(QDataStream& in);

    // [0] network filter active; [1] and [2] precipitation and snow-depth data present; [3] and [4]
    // the same within the current time period only; [5] station-id and [6] station-name pattern.
    int m_Filter[FilterCount] = {};
    QString m_StationIDPattern;
    QString m_StationNamePattern;
    QStringList m_Networks;
    int m_AutoApply = 1;
    int m_AreaActive = 0;
    QString m_Area = QStringLiteral("Current View");    // "Current View" or "Project Area"
    QString m_Version;
};
