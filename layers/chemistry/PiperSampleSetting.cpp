/*
 * Keeps the per-sample settings of a Piper plot and the stream form of their keyed map. A new
 * setting takes a random palette colour. The writer puts out the count, then each key with its
 * fields, and the reader rebuilds the map and marks every entry as version 1.01.
 */
#include "layers/chemistry/PiperSampleSetting.h"

#include "app/XUtility.h"
#include "framework/StreamStateSaver.h"

#include <QDataStream>

#include <cstdlib>

PiperSampleSetting::PiperSampleSetting()
    : m_Color(XUtility::colorByIndex(std::rand() % 16, QColor(Qt::blue)))
{
}

QDataStream& operator<<(QDataStream& out, const QMap<QString, PiperSampleSetting>& settings)
{
    out << quint32(settings.size());
    // Walks from the last key down, so entries go out in descending key order.
    auto it = settings.constEnd();
    while (it != settings.constBegin()) {
        --it;
        const PiperSampleSetting& s = it.value();
        out << it.key() << s.m_Version << s.m_Color << s.m_Shown << s.m_Highlighted
            << s.m_SymbolKind << s.m_Comment;
    }
    return out;
}

QDataStream& operator>>(QDataStream& in, QMap<QString, PiperSampleSetting>& settings)
{
    const StreamStateSaver state(in);
    settings.clear();
    quint32 count = 0;
    in >> count;
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        PiperSampleSetting s;
        QString key;
        in >> key >> s.m_Version >> s.m_Color >> s.m_Shown >> s.m_Highlighted;
        // Only version 1.01 and later carry the symbol kind; older entries keep the default.
        if (s.m_Version.toDouble() >= 1.01)
            in >> s.m_SymbolKind;
        in >> s.m_Comment;
        // Set after the version test above, so a later write always includes m_SymbolKind.
        s.m_Version = QStringLiteral("1.01");
        // A repeated key keeps every entry, the last read first, as Qt's
        // own map reader does.
        if (in.status() == QDataStream::Ok) {
            QT_WARNING_PUSH
            QT_WARNING_DISABLE_DEPRECATED
            settings.insertMulti(key, s);
            QT_WARNING_POP
        }
    }
    // Any read failure discards the partial map, so the caller gets all entries or none.
    if (in.status() != QDataStream::Ok)
        settings.clear();
    return in;
}
