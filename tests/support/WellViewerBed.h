#pragma once

#include "support/PromptRecorder.h"
#include "support/RecordingProgressBar.h"
#include "support/WellTestService.h"

#include "service/WellData.h"

#include <QMap>
#include <QString>
#include <QTreeWidget>
#include <QWidget>

#include <memory>

class XFolder;
class chartOptions;
class XStationItem;
class ZStationData;

// The scene of the well viewers' tests: the local data service with the series fixture well, the
// demo wells 2, 9 and 990 loaded once, and for each test a wells item whose collection holds them
// selected and displayed, with prompts recorded and a progress bar of its own.
class WellViewerBed
{
public:
    // Starts the service, signs in, adds the fixture well (and extraSql) to the project database and
    // loads the wells; false with the reason in error.
    bool startBed(const QString& extraSql, QString* error);
    // The user's roles and unit system 1, the fixture's flags again, no saved dialog settings, a new
    // recorder, bar and item whose wells are selected and displayed in length unit 85.
    bool openBed(const QList<int>& roles);
    // The item, bar and recorder of the test go.
    void closeBed();
    void stopBed();

    // Only these wells of the collection selected, with a viewer's display flag (shown) on; the
    // others unselected with it off.
    void selectOnlyWells(const QStringList& ids, int WellData::*shown);
    // The options written to a stream and read back into a fresh set, as a saved project restores them.
    static void roundTrip(chartOptions& options);
    // The keys saved under a viewer's settings group of the program version, sorted.
    static QStringList savedGeometryKeys(const QString& group);

    WellTestService m_Service;
    QMap<QString, WellData> m_LoadedWells;
    QTreeWidget m_Tree;
    XFolder* m_Folder = nullptr;
    XStationItem* m_Item = nullptr;
    ZStationData* m_Data = nullptr;
    std::unique_ptr<PromptRecorder> m_Prompts;
    QWidget m_Window;
    std::unique_ptr<RecordingProgressBar> m_Bar;
};
