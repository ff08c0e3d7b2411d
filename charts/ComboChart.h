#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class QDataStream;

// The saved description of one chart of a chart dashboard: its kind, its
// pane height, its axis ranges and scales, and whether its legend and data
// table were open. A dashboard keeps one per chart, top to bottom, and the
// layer's data object stores that list with itself.
class ComboChart
{
public:
    // Version of the record's stream layout written now.
    static constexpr int CurrentVersion = 2;

    ComboChart() = default;
    ComboChart(const ComboChart&) = default;
    ComboChart& operator=(const ComboChart&) = default;
    virtual ~ComboChart();

    int m_Version = CurrentVersion;
    int m_Height = 100;                 // pane height in the chart splitter, pixels
    QString m_Name;                     // object name of the chart panel
    int m_ChartType = 0;                // a ChartType value
    int m_YScaleType = 0;               // 0 linear, 1 logarithmic
    int m_XScaleType = 0;               // 0 linear, 1 logarithmic
    QString m_Parameter;                // analyte id of a quality chart, decimal text
    int m_ProductionInterval = 3;       // production interval index, 3 = annual January-December
    double m_XMin = 0.0;                // x range, seconds since 1970-01-01 00:00
    double m_YMin = 0.0;
    double m_XMax = 8640000.0;          // 100 days
    double m_YMax = 8640000.0;
    bool m_HasTableGeometry = false;    // m_TableGeometry holds the data-table window's geometry
    QByteArray m_TableGeometry;         // QWidget::saveGeometry of the data-table window
    bool m_LegendVisible = false;
    int m_Reserved = 0;                 // stored, never applied
    int m_MeasurementMethodID = 0;      // method chosen in a quality chart, 0 none
};

// One record; the reader upgrades an older record to the current version.
QDataStream& operator<<(QDataStream& out, const ComboChart& chart);
QDataStream& operator>>(QDataStream& in, ComboChart& chart);

// The list: a 32-bit count, then the records top chart first. A read that
// fails leaves the list empty and the stream's failed status in place.
QDataStream& operator<<(QDataStream& out, const QList<ComboChart>& charts);
QDataStream& operator>>(QDataStream& in, QList<ComboChart>& charts);
