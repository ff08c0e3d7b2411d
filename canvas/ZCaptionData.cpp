/*
 * Gives a caption its default identity and streams its fields in one fixed order after the header,
 * with the int fields carried as qint32.
 */
#include "canvas/ZCaptionData.h"

#include "app/StreamRead.h"

#include <QDataStream>

ZCaptionData::ZCaptionData()
{
    m_ObjectType = QStringLiteral("Caption");
    m_Name = QStringLiteral("Caption");
    m_Kind = QStringLiteral("Caption");
    m_SubKind = QString();
    m_Opacity = 100.0;
}

void ZCaptionData::write(QDataStream& out)
{
    writeHeader(out, QString::fromLatin1(Version));
    // This order must match read field for field; widening the ints to qint32 keeps their stream
    // size fixed.
    out << m_Position.x << m_Position.y << m_Size.x << m_Size.y << m_Color << m_Opacity << qint32(m_FontFamily)
        << qint32(m_FontWeight) << qint32(m_FontStyle) << qint32(m_TextAlignment) << m_TextShadow << m_Sized
        << m_Drawn << m_ItemExpanded << m_ItemChecked << m_Interaction;
}

void ZCaptionData::read(QDataStream& in)
{
    readHeader(in);
    qint32 family = 0, weight = 0, style = 0, alignment = 0;
    in >> m_Position.x >> m_Position.y >> m_Size.x >> m_Size.y;
    // The colour is read through StreamRead::color rather than the plain stream operator.
    StreamRead::color(in, m_Color);
    in >> m_Opacity >> family >> weight >> style >> alignment >> m_TextShadow >> m_Sized >> m_Drawn >> m_ItemExpanded
        >> m_ItemChecked >> m_Interaction;
    // The qint32 values are read into locals first, then copied into the int fields.
    m_FontFamily = family;
    m_FontWeight = weight;
    m_FontStyle = style;
    m_TextAlignment = alignment;
}
