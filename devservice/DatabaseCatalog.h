#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// The databases of the service's data folder: every "<name>.sqlite" file
// whose name is a plain identifier. Names are matched without regard to case,
// as SQL Server does.
class DatabaseCatalog
{
public:
    explicit DatabaseCatalog(const QString& dataFolder);

    static QString masterName() { return QStringLiteral("Quorvel"); }
    static QString fileSuffix() { return QStringLiteral(".sqlite"); }

    bool contains(const QString& name) const;
    // The file of a database; empty for a name the folder does not hold.
    QString filePath(const QString& name) const;
    // The name as its file spells it.
    QString canonicalName(const QString& name) const;
    QStringList names() const;

private:
    QString m_Folder;
    QMap<QString, QString> m_Names; // lower-case name -> name as spelt by its file
};
