#pragma once

#include <QColor>
#include <QString>

class QDataStream;

// The drawing options of one Piper diagram: background, text and frame
// colours, frame weight, grid lines, symbol size, highlight outline and the
// legend switches. A Piper-capable data object keeps one for its multi-site
// and one for its single-site diagram and stores both with itself.
class PiperOptions
{
public:
    PiperOptions() = default;
    PiperOptions(const PiperOptions&) = default;
    PiperOptions& operator=(const PiperOptions&) = default;
    virtual ~PiperOptions();

    // Sets the version to "1.02" and writes every item.
    void write(QDataStream& out);
    // Reads a record of version "1.00", "1.01" or "1.02"; items the version
    // does not hold keep their values.
    void read(QDataStream& in);

    QString m_Version;                          // version of the last read or write
    bool m_ReservedFlag = false;                // the reserved fields are only carried through the stream
    QString m_ReservedText;
    double m_ReservedValue = 0.0;
    bool m_MajorGridVisible = true;
    bool m_MinorGridVisible = false;
    bool m_ShowSampleDate = true;
    bool m_ShowSampleID = false;
    int m_SymbolStyle = 1;                      // index of the options dialog's style list
    int m_SymbolColorRamp = 1;                  // 0 random, k colour-ramp preset k - 1
    int m_MajorGridStyle = 3;                   // Qt pen style, 3 dotted
    int m_MinorGridStyle = 3;
    int m_SymbolSize = 4;                       // 0 "Bit" .. 5 "Extra Large"
    QColor m_MajorGridColor = QColor(192, 192, 192);
    QColor m_MinorGridColor = QColor(192, 192, 192);
    QColor m_BackgroundColor = QColor(Qt::white);
    bool m_ShowComments = false;
    QColor m_TextColor = QColor(Qt::black);
    QColor m_FrameColor = QColor(Qt::black);
    QColor m_HighlightOutlineColor = QColor(Qt::black);
    int m_HighlightOutlineWidth = 1;
    int m_FrameLineWidth = 3;
    int m_ReservedInt1 = 1;
    int m_ReservedInt2 = 1;
    bool m_ShowHighlightedOnly = false;
    bool m_ReservedFlag2 = false;
};
