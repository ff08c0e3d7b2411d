#pragma once

#include <QColor>
#include <QMap>
#include <QString>

class QDataStream;

// The presentation of one sample in a single-site Piper diagram: shown,
// highlighted, symbol colour and kind, and a comment. Data objects keep
// them in a map from sample id to setting and store the map with
// themselves.
class PiperSampleSetting
{
public:
    // A random palette colour (blue for index 0) and the defaults below.
    PiperSampleSetting();

    QString m_Version = QStringLiteral("1.01");
    QColor m_Color;
    QString m_Comment;
    int m_Highlighted = 0;      // 1 highlighted
    int m_Shown = 1;            // 1 drawn
    int m_SymbolKind = 2;       // Piper symbol code, 2 filled circle
};

// The map in Qt 5's map layout: a 32-bit count, then the entries from the
// greatest key to the least. The reader stops at the first failed entry and
// then leaves the map empty; an entry of version "1.00" has no symbol kind.
QDataStream& operator<<(QDataStream& out, const QMap<QString, PiperSampleSetting>& settings);
QDataStream& operator>>(QDataStream& in, QMap<QString, PiperSampleSetting>& settings);
