#pragma once

#include <QByteArray>
#include <QString>

// The XOR scrambling of content blocks shared by the program and the data
// service: each character's Latin-1 code is XOR-ed with the pass phrase's
// character at the same position (the phrase repeats). The program scrambles
// outgoing texts; the service recovers them from the bytes it receives.
class ContentScrambler
{
public:
    ContentScrambler() = delete;

    // Scrambled text, as long as text. A character beyond Latin-1 counts as
    // code 0; an XOR result of 128 or more becomes U+FF80..U+FFFF (the result
    // byte widened as a signed 8-bit value). key must not be empty.
    static QString scramble(const QString& text, const QString& key);

    // One byte per character: its Latin-1 code, 0 beyond U+00FF.
    static QByteArray latin1Bytes(const QString& text);

    // The text behind content made by latin1Bytes(scramble(text)). A 0 byte
    // decodes to the key character at its position (its XOR was 0); a
    // character that had no Latin-1 code becomes U+FFFD.
    static QString unscrambleLatin1(const QByteArray& content, const QString& key);

    // The text behind content made by the UTF-8 of scramble(text). A character
    // that had no Latin-1 code arrives as NUL and becomes U+FFFD.
    static QString unscrambleUtf8(const QByteArray& content, const QString& key);
};
