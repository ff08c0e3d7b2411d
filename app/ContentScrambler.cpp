/*
 * Maps between texts and the XOR of their Latin-1 codes with a repeating key. scramble keeps
 * results below 128 as they are and moves higher results to U+FF80..U+FFFF. The two unscramble
 * functions undo either latin1Bytes of that text or its UTF-8.
 */
#include "app/ContentScrambler.h"

namespace {

int latin1Code(QChar c)
{
    return c.unicode() <= 0xFF ? c.unicode() : 0;
}

QChar widen(int x)
{
    // Example: 0xC1 becomes U+FFC1 and 0x3B stays ';'.
    return QChar(static_cast<ushort>(x < 128 ? x : 0xFF00 + x));
}

// A recovered code of 0 stands for a character that had no Latin-1 code.
QChar recovered(int a)
{
    return a == 0 ? QChar(QChar::ReplacementCharacter) : QChar(static_cast<ushort>(a));
}

} // namespace

QString ContentScrambler::scramble(const QString& text, const QString& key)
{
    QString out;
    if (key.isEmpty())
        return out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i)
        out.append(widen(latin1Code(text[i]) ^ latin1Code(key[i % key.size()])));
    return out;
}

QByteArray ContentScrambler::latin1Bytes(const QString& text)
{
    QByteArray out(text.size(), '\0');
    for (int i = 0; i < text.size(); ++i)
        out[i] = static_cast<char>(latin1Code(text[i]));
    return out;
}

QString ContentScrambler::unscrambleLatin1(const QByteArray& content, const QString& key)
{
    QString out;
    if (key.isEmpty())
        return out;
    out.reserve(content.size());
    for (int i = 0; i < content.size(); ++i) {
        // XOR is its own inverse: 0x3B ^ 0x7A gives back 0x41, 'A'.
        const int a = static_cast<unsigned char>(content[i]) ^ latin1Code(key[i % key.size()]);
        out.append(recovered(a));
    }
    return out;
}

QString ContentScrambler::unscrambleUtf8(const QByteArray& content, const QString& key)
{
    QString out;
    if (key.isEmpty())
        return out;
    // The explicit size keeps NUL characters (an XOR of 0) and what follows them.
    const QString scrambled = QString::fromUtf8(content.constData(), content.size());
    out.reserve(scrambled.size());
    for (int i = 0; i < scrambled.size(); ++i) {
        const ushort c = scrambled[i].unicode();
        // U+FF80 and above lose their 0xFF00, which restores the widened byte. Lower characters
        // keep their low byte.
        const int x = c >= 0xFF80 ? c - 0xFF00 : (c & 0xFF);
        const int a = x ^ latin1Code(key[i % key.size()]);
        out.append(recovered(a));
    }
    return out;
}
