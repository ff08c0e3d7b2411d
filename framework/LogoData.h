#pragma once

#include "app/ZPoint2D.h"

#include <QImage>
#include <QString>

class QDataStream;

// The on-map legend of a layer: its picture, where it sits on the map and
// how it is shown. Placement is in render-window pixels from the lower-left
// corner; the legend widget reads and updates it while the user drags.
class LogoData
{
public:
    LogoData() = default;
    virtual ~LogoData();

    LogoData(const LogoData&) = default;
    LogoData& operator=(const LogoData&) = default;

    // A new width setting from a setting table's slider (truncated): the horizontal size scales by
    // new over old width; from a stored width of 0 nothing can scale and the size stays.
    void changeWidthSetting(double width);
    // Position, size, opacity and width back to their first values; the visibility stays.
    void resetPlacement();

    QString m_Text;                     // carried with the legend
    QImage m_Picture;                   // the drawn legend (XObjectItem::DrawOnMapLegend)
    ZPoint2D m_Position { 6.0, 50.0 };  // lower-left corner
    ZPoint2D m_Size { 200.0, 200.0 };
    double m_Opacity = 85.0;            // percent
    qint32 m_WidthSetting = 20;         // the legend is drawn 10 times this wide
    bool m_Visible = false;             // shown on the map
    bool m_Flag2 = true;                // persisted with the legend
    bool m_Flag3 = true;                // persisted with the legend
};

// Stream form: text, picture, position x and y, size x and y, opacity,
// width setting, visible, flag 2, flag 3.
QDataStream& operator<<(QDataStream& out, const LogoData& logo);
QDataStream& operator>>(QDataStream& in, LogoData& logo);
