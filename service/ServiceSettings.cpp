/*
 * Keeps one process-wide set of connection settings behind a read-write lock. load builds a fresh
 * set from the folder's ini file, starting from the defaults, and swaps it in under the write
 * lock, so a missing file yields the defaults. restoreDefaults swaps in the defaults the same way.
 * Each getter copies the whole set under the read lock and returns one field.
 */
#include "service/ServiceSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QReadWriteLock>
#include <QSettings>

namespace {

struct Values
{
    std::string account = "quorvel-dev";
    std::string password = "quorvel-dev-secret";
    QString passPhrase = QStringLiteral("Local data service content phrase for the demo");
    bool allowPlainHttp = false;
    QString caFile;
};

QReadWriteLock s_Lock;
Values s_Values;

// Returns a copy, so callers never touch s_Values after the lock is released.
Values current()
{
    QReadLocker lock(&s_Lock);
    return s_Values;
}

}

QString ServiceSettings::fileName()
{
    return QStringLiteral("quorvel.ini");
}

void ServiceSettings::load(const QString& folder)
{
    // Built outside the lock, so readers wait only for the final assignment and never see a
    // half-read file.
    Values values;
    const QString path = folder + QLatin1Char('/') + fileName();
    if (QFileInfo::exists(path)) {
        QSettings file(path, QSettings::IniFormat);
        file.beginGroup(QStringLiteral("DataService"));
        values.account = file.value(QStringLiteral("Account"), QString::fromStdString(values.account))
                             .toString().toStdString();
        values.password = file.value(QStringLiteral("Password"), QString::fromStdString(values.password))
                              .toString().toStdString();
        // An empty phrase cannot scramble anything: it keeps the default.
        const QString passPhrase = file.value(QStringLiteral("PassPhrase")).toString();
        if (!passPhrase.isEmpty())
            values.passPhrase = passPhrase;
        values.allowPlainHttp = file.value(QStringLiteral("AllowPlainHttp"), false).toBool();
        const QString caFile = file.value(QStringLiteral("CaFile")).toString();
        // A relative path is resolved against the settings folder, not the working directory; an
        // absolute path stays as given.
        if (!caFile.isEmpty())
            values.caFile = QDir(folder).absoluteFilePath(caFile);
    }
    QWriteLocker lock(&s_Lock);
    s_Values = values;
}

void ServiceSettings::restoreDefaults()
{
    QWriteLocker lock(&s_Lock);
    s_Values = Values();
}

std::string ServiceSettings::account()
{
    return current().account;
}

std::string ServiceSettings::password()
{
    return current().password;
}

QString ServiceSettings::passPhrase()
{
    return current().passPhrase;
}

bool ServiceSettings::allowPlainHttp()
{
    return current().allowPlainHttp;
}

QString ServiceSettings::caFile()
{
    return current().caFile;
}
