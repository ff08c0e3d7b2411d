#pragma once

#include "app/ZPoint2D.h"
#include "framework/ZObjectData.h"

#include <QColor>

// A caption: a box of free text floating over the map, placed in
// normalized viewport coordinates of the overlay (0 to 1 from the left and
// the bottom of the map window). The text is kept in m_Kind; the two
// characters backslash and n in it break the line. Its stream holds the
// header and its own fields but no base block, so a restored caption gets
// a new key.
class ZCaptionData : public ZObjectData
{
public:
    static constexpr const char* Version = "1.00";

    ZCaptionData();

    void write(QDataStream& out) override;
    // Reads everything after the type key, whatever the version.
    void read(QDataStream& in) override;

    ZPoint2D m_Position { 0.02, 0.88 };     // lower-left corner of the box
    ZPoint2D m_Size { 0.0, 0.0 };           // width and height of the box
    QColor m_Color = Qt::white;
    int m_FontFamily = 0;                   // 0 Arial, 1 Courier, 2 Times
    int m_FontWeight = 0;                   // 0 normal, 1 bold
    int m_FontStyle = 0;                    // 0 normal, 1 italic
    int m_TextAlignment = 0;                // 0 left, 1 centred, 2 right
    bool m_TextShadow = false;
    bool m_Sized = false;                   // the box was fitted to the text once
    bool m_Interaction = true;              // the mouse may move and resize the box
};
