// The station-ID list import of a station collection, for the station selection dialog.
#include "layers/surfacewater/ZSWStationData.h"

#include "app/GAppData.h"
#include "app/IdListFile.h"
#include "app/XPrompt.h"

#include <QFile>
#include <QSet>

bool ZSWStationData::ImportStationIDs(QStringList& stationIDs, QWidget* parent)
{
    const QString fileName =
        XPrompt::getOpenFileName(parent, QStringLiteral("Open File"), QString(), QStringLiteral("All Files (*.*)"));
    if (fileName.isEmpty())
        return false;
    const QString title = g_AppData ? g_AppData->m_ApplicationName : QString();
    stationIDs.clear();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        XPrompt::warning(parent, title,
            QStringLiteral("Could not open the selected file for reading. Please check whether the file is being "
                           "used by other applications.\n\n"));
        return false;
    }
    const QStringList identifiers = IdListFile::read(file, true);
    file.close();

    // Only stations the user may see; none while that list is unknown.
    const QList<int>* accessible = g_AppData ? g_AppData->m_AccessibleSWStationIDs : nullptr;
    const QSet<int> allowed = accessible ? QSet<int>(accessible->cbegin(), accessible->cend()) : QSet<int>();
    for (const QString& id : identifiers) {
        if (allowed.contains(id.toInt()))
            stationIDs.append(id);
    }
    if (stationIDs.isEmpty()) {
        XPrompt::warning(parent, title,
            QStringLiteral("Could not import any stations from the selected file.\nThe selected file does not "
                           "contain any valid IDs.\n\n"));
        return false;
    }
    return true;
}
