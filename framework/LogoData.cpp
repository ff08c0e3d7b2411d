/*
 * Gives the legend data its width rescaling and its reset to the placement of a freshly made
 * object. It also gives the stream form, written and read in the same field order.
 */
#include "framework/LogoData.h"

#include <QDataStream>

LogoData::~LogoData() = default;

void LogoData::changeWidthSetting(double width)
{
    // For example, size x 200 at setting 20 changed to 30 becomes 30 × 200 / 20 = 300; a setting
    // of 0 is skipped because it would be the divisor.
    if (m_WidthSetting != 0)
        m_Size.x = width * m_Size.x / m_WidthSetting;
    m_WidthSetting = int(width);
}

void LogoData::resetPlacement()
{
    const LogoData first;
    m_Position = first.m_Position;
    m_Size = first.m_Size;
    m_Opacity = first.m_Opacity;
    m_WidthSetting = first.m_WidthSetting;
}

QDataStream& operator<<(QDataStream& out, const LogoData& logo)
{
    out << logo.m_Text << logo.m_Picture;
    out << logo.m_Position.x << logo.m_Position.y << logo.m_Size.x << logo.m_Size.y;
    out << logo.m_Opacity << logo.m_WidthSetting << logo.m_Visible << logo.m_Flag2 << logo.m_Flag3;
    return out;
}

QDataStream& operator>>(QDataStream& in, LogoData& logo)
{
    in >> logo.m_Text >> logo.m_Picture;
    in >> logo.m_Position.x >> logo.m_Position.y >> logo.m_Size.x >> logo.m_Size.y;
    in >> logo.m_Opacity >> logo.m_WidthSetting >> logo.m_Visible >> logo.m_Flag2 >> logo.m_Flag3;
    return in;
}
