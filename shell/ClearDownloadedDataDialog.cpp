#include "shell/ClearDownloadedDataDialog.h"

#include "app/GAppData.h"
#include "app/ObjectStore.h"
#include "app/XUtility.h"
#include "framework/XDialogSettings.h"

#include <QCoreApplication>
#include <QSettings>

ClearDownloadedDataDialog::ClearDownloadedDataDialog(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    setupUi(this);
}

void ClearDownloadedDataDialog::clearData_slot()
{
    bool wait = XUtility::setWaitCursor();
    ObjectStore* cache = g_AppData->m_Cache;

    if (cbShapefile->isChecked())
        XUtility::removeDirectoryContents(g_AppData->GetUserDataFolder() + QStringLiteral("File/Shapefile"));
    const QPair<QCheckBox*, QStringList> tables[] = {
        {cbGWL, {QStringLiteral("GWL")}},
        {cbGWQ, {QStringLiteral("GWQ")}},
        {cbWeatherTimeSeries, {QStringLiteral("WeatherData")}},
        {cbFLOW, {QStringLiteral("FLOW")}},
        {cbSWQ, {QStringLiteral("SWQ")}},
        {cbEverythingElse, {QStringLiteral("Objects"), QStringLiteral("GWP"), QStringLiteral("Maps")}},
    };
    for (const auto& kind : tables) {
        if (!kind.first->isChecked() || !cache)
            continue;
        for (const QString& table : kind.second)
            cache->deleteAllRows(table);
    }
    // The group of the running version only; an empty version would name the
    // whole file, with the login keys and the recent files of every version.
    const QString version = QCoreApplication::applicationVersion();
    if (cbEverythingElse->isChecked() && !version.isEmpty()) {
        QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
        settings.beginGroup(version);
        settings.remove(QString());
        settings.endGroup();
    }

    // A file without automatic vacuum keeps the freed pages: switch it to
    // full automatic vacuum and compact it once.
    double mode = 0;
    if (cache && cache->queryDouble(QStringLiteral("PRAGMA auto_vacuum"), mode) && mode == 0)
        cache->execDML(QStringLiteral("PRAGMA auto_vacuum = 1; VACUUM"));

    XUtility::restoreCursor(wait);
    accept();
}
