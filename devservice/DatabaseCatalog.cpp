#include "devservice/DatabaseCatalog.h"

#include <QDir>
#include <QRegularExpression>

DatabaseCatalog::DatabaseCatalog(const QString& dataFolder)
    : m_Folder(QDir(dataFolder).absolutePath())
{
    // The name must start with a letter, followed only by letters, digits or '_'.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
    // The folder is read once, here, so files added later are not seen.
    const QStringList files = QDir(m_Folder).entryList({QStringLiteral("*") + fileSuffix()}, QDir::Files);
    for (const QString& file : files) {
        const QString name = file.left(file.size() - fileSuffix().size());
        if (plain.match(name).hasMatch())
            m_Names.insert(name.toLower(), name);
    }
}

bool DatabaseCatalog::contains(const QString& name) const
{
    return m_Names.contains(name.toLower());
}

QString DatabaseCatalog::filePath(const QString& name) const
{
    const auto it = m_Names.constFind(name.toLower());
    return it == m_Names.constEnd() ? QString() : m_Folder + QLatin1Char('/') + it.value() + fileSuffix();
}

QString DatabaseCatalog::canonicalName(const QString& name) const
{
    return m_Names.value(name.toLower());
}

QStringList DatabaseCatalog::names() const
{
    return m_Names.values();
}
