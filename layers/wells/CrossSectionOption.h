#pragma once

#include <QColor>
#include <QString>

class QDataStream;

// The cross-section settings of one well collection: what the section
// shows, in which widths and colours, the elevation range, the axis titles
// and the size and resolution of exported images. The collection owns one
// and stores it in its stream; the fields called reserved have no use
// beyond their place in that stream and are carried through unchanged.
class CrossSectionOption
{
public:
    // Version of the stream block written now.
    static constexpr double CurrentVersion = 1.05;

    CrossSectionOption() = default;
    CrossSectionOption(const CrossSectionOption&) = default;
    CrossSectionOption& operator=(const CrossSectionOption&) = default;
    virtual ~CrossSectionOption();

    // Switches the units of the three axis titles between "[ft]" and "[m]"
    // for the unit system (2 metric, any other value US customary).
    void setUnitSystem(int unitSystem);

    double m_ReadVersion = CurrentVersion;      // version of the block last read
    double m_Version = CurrentVersion;
    int m_ReservedInt = 0;
    bool m_ReservedSwitch = true;               // not offered by the options dialog
    bool m_ShowGridlines = true;
    bool m_ShowGeophysicalLog = true;
    bool m_ShowLithologyLog = true;
    bool m_ShowWellScreen = true;
    bool m_ShowWaterLevel = true;
    bool m_ShowLabel = true;
    bool m_ShowLegend = false;
    bool m_ShowCaption = true;
    bool m_GetGSElevation = true;               // supplement the ground profile with online elevations
    QColor m_WellScreenColor = QColor(0, 0, 128);
    QColor m_GeophysicalLogColor = QColor(0, 128, 0);
    QColor m_GridlineColor = QColor(210, 210, 210);
    int m_ReservedInt1 = 1;                     // not streamed
    int m_WellScreenUnitWidth = 3;              // pixels per width step
    int m_GeophysicalLogUnitWidth = 30;
    int m_LithologyUnitWidth = 22;
    int m_GeophysicalLogType = 1;               // 1-based position in the log type list
    int m_GridlineWidth = 0;                    // width choices 0, 1, 2
    int m_WellScreenWidth = 0;
    int m_GeophysicalLogWidth = 0;
    int m_LithologyLogWidth = 0;
    int m_ReservedInt10 = 0;
    int m_YRangeMode = 0;                       // 0 from the data, 1 m_YRangeMin .. m_YRangeMax
    int m_ReservedInt12 = 0;
    int m_ReservedInt13 = 0;
    float m_ReservedFloat1 = 0.0f;
    float m_ReservedFloat2 = 1000.0f;
    float m_YRangeMin = 0.0f;
    float m_YRangeMax = 1000.0f;
    float m_ReservedFloat5 = 10000.0f;
    float m_ReservedFloat6 = 10000.0f;
    float m_ReservedFloat7 = 10000.0f;
    float m_ReservedFloat8 = 10000.0f;
    QString m_DepthTitle = QStringLiteral("Depth [ft]");
    QString m_YTitle = QStringLiteral("Elevation [ft]");
    QString m_XTitle = QStringLiteral("Distance along Baseline [ft]");
    QString m_ReservedTitle;
    int m_Resolution = 2;                       // 0 Normal .. 3 Highest; export scale = value + 1
    int m_Orientation = 1;                      // 0 portrait, 1 landscape
    int m_OutputSize = 1;                       // 0 custom, 1 Letter .. 6 B4
    double m_OutputWidth = 11.0;                // inches for sizes 0-3, millimetres for 4-6
    double m_OutputHeight = 8.5;
};

// The block in the well collection's stream, version 1.05 as a double; the
// reader honours the gates of every older version.
QDataStream& operator<<(QDataStream& out, const CrossSectionOption& options);
QDataStream& operator>>(QDataStream& in, CrossSectionOption& options);
