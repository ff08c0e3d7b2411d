#pragma once

#include <QColor>
#include <QString>

class QDataStream;

// The persisted options of one kind of time-series chart: titles, axis
// ranges and their modes, grid lines, colours, symbol size and a few viewer
// switches. Layer data objects keep one per chart kind and store it in
// their streams; the chart options dialog edits it and the viewers apply
// it. Times are chart seconds (since 1900-01-01 00:00), x steps are days.
class chartOptions
{
public:
    // The defaults, with the x range of the application's current time
    // period (an empty range at 0 when there is none).
    chartOptions();
    chartOptions(const chartOptions&) = default;
    chartOptions& operator=(const chartOptions&) = default;
    virtual ~chartOptions();

    // Sets the version to "1.09" and writes the stream.
    void write(QDataStream& out);
    // Reads a stream of any version up to "1.09"; members a version does
    // not hold keep their values.
    void read(QDataStream& in);

    bool m_ShowDubiousData = false;     // viewer switches
    bool m_ShowEDDMarks = true;
    bool m_ShowDynamicWL = true;
    QString m_Title = QStringLiteral("Groundwater Level Elevation");
    QString m_TitleX = QStringLiteral("Date");
    QString m_TitleY = QStringLiteral("Groundwater Level Elevation");
    int m_XRangeMode = 1;               // 0 time period, 1 data extent, 2 m_X0 .. m_X1
    int m_YRangeMode = 0;               // 0 auto, 1 m_Y0 .. m_Y1
    QString m_TitleYRight1;             // right-axis title for m_AuxCurve 1
    QString m_TitleYRight2;             // right-axis title for m_AuxCurve 2
    int m_YRightRangeMode = 0;          // 0 auto, 1 defined
    double m_YRight0 = 0.0;
    double m_YRight1 = 100.0;
    double m_StepYRight = 10.0;
    double m_X0 = 0.0;                  // x range, chart seconds
    double m_X1 = 0.0;
    double m_Y0 = 0.0;
    double m_Y1 = 100.0;
    bool m_MajorVertical = true;        // grid lines
    bool m_MinorVertical = false;
    bool m_MajorHorizontal = true;
    bool m_MinorHorizontal = false;
    double m_StepX = 0.0;               // days
    double m_StepY = 10.0;
    int m_MajorLineStyle = 3;           // Qt pen style, 3 dotted
    int m_MinorLineStyle = 3;
    int m_SymbolSize = 2;               // 0 "Bit" .. 5 "Extra Large"
    QColor m_MajorColor = QColor(0xC0, 0xC0, 0xC0);
    QColor m_MinorColor = QColor(0xC0, 0xC0, 0xC0);
    QColor m_BackgroundColor = QColor(Qt::white);
    QString m_ExtraText;                // the owning viewer's series choice
    QString m_Version;                  // version of the last read or write
    bool m_DisplayWellProfile = true;
    QString m_Unit = QStringLiteral("cfs");
    QString m_ParameterID = QStringLiteral("0");
    int m_AuxCurve = 0;                 // right-axis curve: 0 none, 1 "GWL Elevation", 2 a second kind

    // Filled by a viewer before it opens the options dialog; not streamed.
    double m_PeriodX0 = 0.0;            // current time period, chart seconds
    double m_PeriodX1 = 0.0;
    double m_AllY0 = 0.0;               // fallback left-axis value range
    double m_AllY1 = 0.0;
    double m_DataX0 = 0.0;              // extents of the plotted data
    double m_DataX1 = 0.0;
    double m_DataY0 = 0.0;
    double m_DataY1 = 0.0;
    double m_DataYRight0 = 0.0;
    double m_DataYRight1 = 0.0;
};
