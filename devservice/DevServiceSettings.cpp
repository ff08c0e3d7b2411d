/*
 * Builds the data service's settings from built-in defaults, overlays what the ini file in the
 * data folder holds, and writes them back. load and save use the same file name and group, so a
 * saved file reads back to the same values.
 */
#include "devservice/DevServiceSettings.h"

#include <QSettings>

DevServiceSettings DevServiceSettings::defaults()
{
    DevServiceSettings s;
    s.account = QStringLiteral("quorvel-dev");
    s.password = QStringLiteral("quorvel-dev-secret");
    s.passPhrase = QStringLiteral("Local data service content phrase for the demo");
    return s;
}

DevServiceSettings DevServiceSettings::load(const QString& dataFolder)
{
    // Starting from the defaults means a missing file, or a missing key, leaves that field at its
    // built-in value.
    DevServiceSettings s = defaults();
    QSettings file(dataFolder + QLatin1Char('/') + fileName(), QSettings::IniFormat);
    file.beginGroup(QStringLiteral("DataService"));
    s.account = file.value(QStringLiteral("Account"), s.account).toString();
    s.password = file.value(QStringLiteral("Password"), s.password).toString();
    s.passPhrase = file.value(QStringLiteral("PassPhrase"), s.passPhrase).toString();
    // An empty phrase would leave the content blocks without a key, so it falls back to the
    // default; an empty account or password is kept as written.
    if (s.passPhrase.isEmpty())
        s.passPhrase = defaults().passPhrase;
    return s;
}

bool DevServiceSettings::save(const QString& dataFolder) const
{
    QSettings file(dataFolder + QLatin1Char('/') + fileName(), QSettings::IniFormat);
    file.beginGroup(QStringLiteral("DataService"));
    file.setValue(QStringLiteral("Account"), account);
    file.setValue(QStringLiteral("Password"), password);
    file.setValue(QStringLiteral("PassPhrase"), passPhrase);
    file.endGroup();
    // sync writes the file now, so status() reports whether the write itself succeeded.
    file.sync();
    return file.status() == QSettings::NoError;
}
