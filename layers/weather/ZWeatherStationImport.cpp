// The station-ID list import of a weather-station collection, for the station selection dialog.
#include "layers/weather/ZWeatherStation.h"

#include "app/GAppData.h"
#include "app/IdListFile.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "framework/SiteRecordStream.h"

#include <QFile>

bool ZWeatherStation::importStationIDs(QStringList& ids, QWidget* parent)
{
    const QString fileName =
        XPrompt::getOpenFileName(parent, QStringLiteral("Open File"), QString(), QStringLiteral("All Files (*.*)"));
    if (fileName.isEmpty())
        return false;
    const QString title = g_AppData ? g_AppData->m_ApplicationName : QString();
    ids.clear();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        XPrompt::warning(parent, title,
            QStringLiteral("Could not open the selected file for reading. Please check whether the file is being "
                           "used by other applications.\n\n"));
        return false;
    }
    // Ids from a file are outside input on their way into SQL: only positive whole numbers, written
    // in their canonical decimal form, each once.
    const QStringList candidates = SiteRecordStream::fetchableIds(IdListFile::read(file, true));
    file.close();

    // The climate database says which of them are stations.
    if (!candidates.isEmpty()) {
        ids = XUtility::getContent(QStringLiteral("Use Climate; Select StationID from Station where StationID in (")
                + candidates.join(QLatin1Char(',')) + QStringLiteral(")"),
            1, true);
    }
    if (ids.isEmpty()) {
        XPrompt::warning(parent, title,
            QStringLiteral("Could not import any stations from the selected file.\nThe selected file does not "
                           "contain any valid IDs.\n\n"));
        return false;
    }
    return true;
}
