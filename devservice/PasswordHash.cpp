/*
 * Makes and checks stored password hashes of the form "scheme$iterations$salt$hash", and registers
 * an SQLite collation built on them. New hashes always use kIterations rounds, but verify takes
 * the round count from the stored text. When a stored hash meets a clear password in a comparison,
 * the collation runs verify, so such comparisons cost a full PBKDF2 derivation each time.
 */
#include "devservice/PasswordHash.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QStringList>
#include <cstring>
#include <sqlite3.h>

namespace {

const char* const kScheme = "pbkdf2-sha256";
const int kIterations = 10000;
const int kKeyLength = 32;

QByteArray derive(const QString& password, const QByteArray& salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations,
                                              kKeyLength);
}

int compareBytes(int n1, const void* s1, int n2, const void* s2)
{
    // Compares the shared prefix first; on a tie, the shorter text sorts first, so "ab" comes
    // before "abc".
    const int c = std::memcmp(s1, s2, static_cast<size_t>(qMin(n1, n2)));
    return c != 0 ? c : n1 - n2;
}

int collate(void*, int n1, const void* s1, int n2, const void* s2)
{
    // Byte-equal texts return at once without decoding or hashing.
    const int byteOrder = compareBytes(n1, s1, n2, s2);
    if (byteOrder == 0)
        return 0;
    const QString a = QString::fromUtf8(static_cast<const char*>(s1), n1);
    const QString b = QString::fromUtf8(static_cast<const char*>(s2), n2);
    const bool aHash = PasswordHash::isHash(a);
    const bool bHash = PasswordHash::isHash(b);
    // The hash path is taken only when exactly one side is a hash; two hashes or two clear texts
    // keep plain byte order.
    if (aHash != bHash && PasswordHash::verify(aHash ? a : b, aHash ? b : a))
        return 0;
    return byteOrder;
}

} // namespace

QString PasswordHash::make(const QString& password, const QByteArray& salt)
{
    return QStringLiteral("%1$%2$%3$%4")
        .arg(QLatin1String(kScheme))
        .arg(kIterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(derive(password, salt, kIterations).toBase64()));
}

bool PasswordHash::isHash(const QString& text)
{
    return text.startsWith(QLatin1String(kScheme) + QLatin1Char('$'));
}

bool PasswordHash::verify(const QString& stored, const QString& password)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    // Base64 never contains '$', so a well-formed hash splits into exactly four parts.
    if (parts.size() != 4 || parts[0] != QLatin1String(kScheme))
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    // Stored round counts outside 1 to 1,000,000 are refused before any key is derived.
    if (!ok || iterations < 1 || iterations > 1000000)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts[3].toLatin1());
    const QByteArray actual = derive(password, salt, iterations);
    if (actual.size() != expected.size())
        return false;
    // Constant-time comparison.
    unsigned char diff = 0;
    for (int i = 0; i < actual.size(); ++i)
        diff |= static_cast<unsigned char>(actual[i] ^ expected[i]);
    return diff == 0;
}

void PasswordHash::registerCollation(sqlite3* db)
{
    // With SQLITE_UTF8, SQLite hands collate both texts as UTF-8 bytes with their lengths; no user
    // data is passed.
    sqlite3_create_collation(db, "PWHASH", SQLITE_UTF8, nullptr, collate);
}
