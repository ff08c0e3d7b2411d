#include "charts/chartOptions.h"

#include "app/GAppData.h"
#include "app/StreamRead.h"

#include <QDataStream>

#include <cmath>

chartOptions::chartOptions()
{
    // The period holds milliseconds; the chart counts seconds. Without a
    // current period the range stays empty at 0.
    const ZTimePeriod* period =
        g_AppData ? g_AppData->m_DBTimePeriod.getTimePeriod(g_AppData->m_TimePeriodID) : nullptr;
    if (period) {
        m_X0 = period->m_StartMilliseconds / 1000.0;
        m_X1 = period->m_EndMilliseconds / 1000.0;
    }
    m_StepX = std::ceil(std::abs(m_X1 - m_X0) / 10.0 / 86400.0);
    m_PeriodX0 = m_X0;
    m_PeriodX1 = m_X1;
}

chartOptions::~chartOptions() = default;

void chartOptions::write(QDataStream& out)
{
    m_Version = QStringLiteral("1.09");
    out << m_ShowDubiousData << m_Version << m_TitleX << m_TitleY << m_XRangeMode << m_YRangeMode
        << m_X0 << m_X1 << m_Y0 << m_Y1
        << m_MajorVertical << m_MinorVertical << m_MajorHorizontal << m_MinorHorizontal
        << m_DisplayWellProfile << m_StepX << m_StepY
        << m_MajorLineStyle << m_MinorLineStyle << m_SymbolSize
        << m_MajorColor << m_MinorColor << m_BackgroundColor
        << m_Title << m_ExtraText << m_Unit << m_ParameterID << m_AuxCurve
        << m_TitleYRight1 << m_TitleYRight2 << m_YRightRangeMode
        << m_YRight0 << m_YRight1 << m_StepYRight
        << m_ShowEDDMarks << m_ShowDynamicWL;
}

void chartOptions::read(QDataStream& in)
{
    in >> m_ShowDubiousData >> m_Version >> m_TitleX >> m_TitleY >> m_XRangeMode;
    // A text that is not a number reads as 0.
    const double version = m_Version.toDouble();
    // Up to 1.03, mode 1 meant a defined range.
    if (version <= 1.03 && m_XRangeMode == 1)
        m_XRangeMode = 2;
    in >> m_YRangeMode >> m_X0 >> m_X1 >> m_Y0 >> m_Y1
       >> m_MajorVertical >> m_MinorVertical >> m_MajorHorizontal >> m_MinorHorizontal;
    if (version >= 1.02)
        in >> m_DisplayWellProfile;
    in >> m_StepX >> m_StepY >> m_MajorLineStyle >> m_MinorLineStyle >> m_SymbolSize;
    StreamRead::color(in, m_MajorColor);
    StreamRead::color(in, m_MinorColor);
    StreamRead::color(in, m_BackgroundColor);
    // Before 1.01 the title stood where the version stands now.
    if (version >= 1.01)
        in >> m_Title >> m_ExtraText;
    else
        m_Title = m_Version;
    if (version >= 1.03)
        in >> m_Unit;
    // 1.08's parameter id is stored before 1.05's auxiliary curve.
    if (version >= 1.08)
        in >> m_ParameterID;
    if (version >= 1.05)
        in >> m_AuxCurve;
    if (version >= 1.06)
        in >> m_TitleYRight1 >> m_TitleYRight2 >> m_YRightRangeMode
           >> m_YRight0 >> m_YRight1 >> m_StepYRight;
    if (version >= 1.07)
        in >> m_ShowEDDMarks;
    if (version >= 1.09)
        in >> m_ShowDynamicWL;
}
