/*
 * Stores PiperOptions in a QDataStream in a fixed order of items. write always stamps version
 * "1.02" and writes every item. read takes the version first and uses it to decide whether the
 * items added in 1.01 and 1.02 follow. Colours are read through StreamRead::color. The order in
 * read must match write item for item.
 */
#include "charts/PiperOptions.h"

#include "app/StreamRead.h"

#include <QDataStream>

PiperOptions::~PiperOptions() = default;

void PiperOptions::write(QDataStream& out)
{
    // Because write stamps "1.02", read of this record also takes the trailing 1.01 and 1.02
    // items.
    m_Version = QStringLiteral("1.02");
    // The layout repeats some reserved fields; every copy is written.
    out << m_ReservedFlag << m_Version << m_ReservedText << m_ReservedText
        << m_SymbolStyle << m_SymbolColorRamp
        << m_ReservedValue << m_ReservedValue << m_ReservedValue << m_ReservedValue
        << m_MajorGridVisible << m_MinorGridVisible << m_ShowSampleDate << m_ShowSampleID
        << m_ReservedValue << m_ReservedValue
        << m_MajorGridStyle << m_MinorGridStyle << m_SymbolSize
        << m_MajorGridColor << m_MinorGridColor << m_BackgroundColor
        << m_ShowComments << m_ShowHighlightedOnly
        << m_TextColor << m_FrameColor << m_HighlightOutlineColor << m_HighlightOutlineWidth
        << m_ReservedFlag2 << m_FrameLineWidth << m_ReservedInt1 << m_ReservedInt2;
}

void PiperOptions::read(QDataStream& in)
{
    in >> m_ReservedFlag >> m_Version;
    if (m_Version.isEmpty() || m_Version.toDouble() == 0.0)
        m_Version = QStringLiteral("1.00");
    const double version = m_Version.toDouble();

    // Repeated items all land in one field: the last copy wins.
    in >> m_ReservedText >> m_ReservedText >> m_SymbolStyle >> m_SymbolColorRamp >> m_ReservedValue >> m_ReservedValue
        >> m_ReservedValue >> m_ReservedValue >> m_MajorGridVisible >> m_MinorGridVisible >> m_ShowSampleDate
        >> m_ShowSampleID >> m_ReservedValue >> m_ReservedValue >> m_MajorGridStyle >> m_MinorGridStyle
        >> m_SymbolSize;
    StreamRead::color(in, m_MajorGridColor);
    StreamRead::color(in, m_MinorGridColor);
    StreamRead::color(in, m_BackgroundColor);
    // Version 1.01 adds the comment and highlight switches, three colours and the outline width.
    if (version >= 1.01) {
        in >> m_ShowComments >> m_ShowHighlightedOnly;
        StreamRead::color(in, m_TextColor);
        StreamRead::color(in, m_FrameColor);
        StreamRead::color(in, m_HighlightOutlineColor);
        in >> m_HighlightOutlineWidth;
    }
    // Version 1.02 adds four trailing items; older records leave them at their current values.
    if (version >= 1.02)
        in >> m_ReservedFlag2 >> m_FrameLineWidth >> m_ReservedInt1 >> m_ReservedInt2;
}
