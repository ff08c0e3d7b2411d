#include "devweb/WebDemoData.h"

#include "devweb/TileRoute.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

WebDemoData::WebDemoData(const QString& folder)
    : m_Folder(folder)
{
}

bool WebDemoData::write(QString& error) const
{
    if (!QDir().mkpath(m_Folder + QStringLiteral("/control"))) {
        error = QStringLiteral("cannot make the folder %1").arg(m_Folder);
        return false;
    }
    return writeTileSets(error);
}

bool WebDemoData::writeTileSets(QString& error) const
{
    // The sets of the demo project's base maps: a light street map, a green
    // terrain map and a darker imagery set (served as JPEG by its template).
    const QString path = m_Folder + QLatin1Char('/') + TileRoute::setsFile();
    QFile file(path);
    if (!QDir().mkpath(QFileInfo(path).path()) || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    file.write("street #f2efe9\nterrain #cfe3b4\nimagery #7d8f76\n");
    return true;
}
