#pragma once

#include <QByteArray>
#include <QString>

struct sqlite3;

// Salted password hashes (PBKDF2 with SHA-256) as the service stores them:
// "pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>".
class PasswordHash
{
public:
    PasswordHash() = delete;

    static QString make(const QString& password, const QByteArray& salt);
    // True when password is the one behind the stored hash.
    static bool verify(const QString& stored, const QString& password);
    static bool isHash(const QString& text);

    // Collation "PWHASH" for password columns: a stored hash compares equal
    // to the password behind it, so that SQL texts that compare the column
    // with a password keep working while no password is stored in clear.
    static void registerCollation(sqlite3* db);
};
