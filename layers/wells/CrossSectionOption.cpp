/*
 * Swaps the unit tags in the cross-section axis titles between feet and metres, and writes and
 * reads the options as a versioned stream block. The writer always puts out every field under
 * CurrentVersion. The reader checks the stored version before each later field, so an older block
 * leaves those fields with the values the object already holds.
 */
#include "layers/wells/CrossSectionOption.h"

#include "app/StreamRead.h"

#include <QDataStream>

CrossSectionOption::~CrossSectionOption() = default;

// Unit system 2 turns the tags into [m] and any other value into [ft], ignoring case. The y
// title's [ft-ms] also becomes [m], and going back to feet does not restore it.
void CrossSectionOption::setUnitSystem(int unitSystem)
{
    const QString feet = QStringLiteral("[ft]");
    const QString metres = QStringLiteral("[m]");
    if (unitSystem != 2) {
        m_XTitle.replace(metres, feet, Qt::CaseInsensitive);
        m_YTitle.replace(metres, feet, Qt::CaseInsensitive);
        m_DepthTitle.replace(metres, feet, Qt::CaseInsensitive);
    } else {
        m_XTitle.replace(feet, metres, Qt::CaseInsensitive);
        m_DepthTitle.replace(feet, metres, Qt::CaseInsensitive);
        m_YTitle.replace(QStringLiteral("[ft-ms]"), metres, Qt::CaseInsensitive);
        m_YTitle.replace(feet, metres, Qt::CaseInsensitive);
    }
}

QDataStream& operator<<(QDataStream& out, const CrossSectionOption& o)
{
    // The order must match operator>>. Reserved fields are written too, so the positions stay
    // fixed.
    out << CrossSectionOption::CurrentVersion << o.m_ReservedInt
        << o.m_ShowCaption << o.m_ShowGridlines << o.m_ReservedSwitch << o.m_ShowGeophysicalLog
        << o.m_ShowLithologyLog << o.m_ShowWellScreen << o.m_ShowWaterLevel << o.m_ShowLabel
        << o.m_ShowLegend << o.m_GetGSElevation
        << o.m_Resolution << o.m_Orientation << o.m_OutputSize << o.m_OutputWidth << o.m_OutputHeight
        << o.m_WellScreenUnitWidth << o.m_GeophysicalLogUnitWidth << o.m_LithologyUnitWidth
        << o.m_GeophysicalLogType
        << o.m_GridlineColor << o.m_WellScreenColor << o.m_GeophysicalLogColor
        << o.m_GridlineWidth << o.m_WellScreenWidth << o.m_GeophysicalLogWidth << o.m_LithologyLogWidth
        << o.m_ReservedInt10 << o.m_YRangeMode << o.m_ReservedInt12 << o.m_ReservedInt13
        << o.m_ReservedFloat1 << o.m_ReservedFloat2 << o.m_YRangeMin << o.m_YRangeMax
        << o.m_ReservedFloat5 << o.m_ReservedFloat6 << o.m_ReservedFloat7 << o.m_ReservedFloat8
        << o.m_DepthTitle << o.m_YTitle << o.m_XTitle << o.m_ReservedTitle;
    return out;
}

QDataStream& operator>>(QDataStream& in, CrossSectionOption& o)
{
    double version = 0.0;
    in >> version >> o.m_ReservedInt;
    // These thresholds are strict: the caption is read from blocks after 1.0, gridlines after 1.01
    // and the switch after 1.02.
    if (version > 1.0)
        in >> o.m_ShowCaption;
    if (version > 1.01)
        in >> o.m_ShowGridlines;
    if (version > 1.02)
        in >> o.m_ReservedSwitch;
    in >> o.m_ShowGeophysicalLog >> o.m_ShowLithologyLog >> o.m_ShowWellScreen
       >> o.m_ShowWaterLevel >> o.m_ShowLabel >> o.m_ShowLegend;
    // From 1.04 on the test is inclusive.
    if (version >= 1.04)
        in >> o.m_GetGSElevation;
    // Blocks before 1.05 lack the output fields; their resolution comes from the reserved switch,
    // 2 when it is set and 0 otherwise.
    if (version >= 1.05)
        in >> o.m_Resolution >> o.m_Orientation >> o.m_OutputSize >> o.m_OutputWidth >> o.m_OutputHeight;
    else
        o.m_Resolution = o.m_ReservedSwitch ? 2 : 0;
    in >> o.m_WellScreenUnitWidth >> o.m_GeophysicalLogUnitWidth >> o.m_LithologyUnitWidth
       >> o.m_GeophysicalLogType;
    // Gridline colour and width arrive only in blocks after 1.01, like the gridline switch.
    if (version > 1.01)
        StreamRead::color(in, o.m_GridlineColor);
    StreamRead::color(in, o.m_WellScreenColor);
    StreamRead::color(in, o.m_GeophysicalLogColor);
    if (version > 1.01)
        in >> o.m_GridlineWidth;
    in >> o.m_WellScreenWidth >> o.m_GeophysicalLogWidth >> o.m_LithologyLogWidth
       >> o.m_ReservedInt10 >> o.m_YRangeMode >> o.m_ReservedInt12 >> o.m_ReservedInt13
       >> o.m_ReservedFloat1 >> o.m_ReservedFloat2 >> o.m_YRangeMin >> o.m_YRangeMax
       >> o.m_ReservedFloat5 >> o.m_ReservedFloat6 >> o.m_ReservedFloat7 >> o.m_ReservedFloat8
       >> o.m_DepthTitle >> o.m_YTitle >> o.m_XTitle >> o.m_ReservedTitle;
    o.m_ReadVersion = o.m_Version;
    return in;
}
