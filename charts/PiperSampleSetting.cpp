#include "charts/PiperSampleSetting.h"

#include "app/StreamRead.h"
#include "app/XUtility.h"

#include <QDataStream>

#include <cstdlib>

PiperSampleSetting::PiperSampleSetting()
    : m_Color(XUtility::colorByIndex(std::rand() % 16, QColor(Qt::blue)))
{
}

QDataStream& operator<<(QDataStream& out, const QMap<QString, PiperSampleSetting>& settings)
{
    out << quint32(settings.size());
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
    settings.clear();
    // An entry takes at least its key's length, version length, colour and two flags.
    const bool whole = StreamRead::each(in, 4 + 4 + 4 + 2, [&settings](QDataStream& stream) {
        PiperSampleSetting s;
        QString key;
        stream >> key >> s.m_Version;
        StreamRead::color(stream, s.m_Color);
        stream >> s.m_Shown >> s.m_Highlighted;
        if (s.m_Version.toDouble() >= 1.01)
            stream >> s.m_SymbolKind;
        stream >> s.m_Comment;
        s.m_Version = QStringLiteral("1.01");
        // A repeated key keeps every entry, the last read first, as Qt's
        // own map reader does.
        if (stream.status() == QDataStream::Ok) {
            QT_WARNING_PUSH
            QT_WARNING_DISABLE_DEPRECATED
            settings.insertMulti(key, s);
            QT_WARNING_POP
        }
    });
    if (!whole)
        settings.clear();
    return in;
}
