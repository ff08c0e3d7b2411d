// The well viewers' test scene: service, fixture well, loaded wells and the item of each test.
#include "support/WellViewerBed.h"

#include "support/LayerPick.h"
#include "support/SqliteFile.h"
#include "support/WellSeriesFixture.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "charts/chartOptions.h"
#include "framework/XDialogSettings.h"
#include "framework/XFolder.h"
#include "layers/LayerFamilies.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/ZStationData.h"

#include <QDataStream>
#include <QSettings>

bool WellViewerBed::startBed(const QString& extraSql, QString* error)
{
    // error is passed on to start() and written below on failure, so callers must pass a non-null
    // pointer.
    if (!m_Service.start(error))
        return false;
    // Sign-in loads the project's lookup lists from the service; fillLookupLists() below runs
    // after it, so the small fixed lists replace what sign-in loaded.
    m_Service.signInDemo();
    // The fixture well is always added; extraSql runs only when non-empty. Either failure gives
    // the same message.
    if (!SqliteFile::exec(m_Service.valley(), WellSeriesFixture::sql())
        || (!extraSql.isEmpty() && !SqliteFile::exec(m_Service.valley(), extraSql))) {
        *error = QStringLiteral("the fixture well could not be added");
        return false;
    }
    m_Service.fillLookupLists();
    ZStationData loader;
    // The three wells are loaded once per bed; each openBed() copies m_LoadedWells into a fresh
    // collection instead of reloading.
    if (!loader.LoadStationData({ "2", "9", "990" })) {
        *error = QStringLiteral("the wells could not be loaded");
        return false;
    }
    m_LoadedWells = loader.m_Wells;
    // The items open their viewers through the factories the families register.
    registerLayerFamilies();
    // The folder hangs under the bed's own tree, and each test's item is made under it.
    m_Folder = new XFolder(&m_Tree, QStringLiteral("Wells"));
    return true;
}

bool WellViewerBed::openBed(const QList<int>& roles)
{
    // startBed() must have succeeded first, since app and m_Folder are used unchecked.
    UserData& user = *m_Service.app->m_UserData;
    user.m_RoleIDs = roles;
    user.m_UnitSystemID = 1;
    // On failure the method returns before any recorder, bar or item is made, so m_Item stays as
    // closeBed() left it.
    if (!SqliteFile::exec(m_Service.valley(), WellSeriesFixture::resetFlagsSql()))
        return false;
    // Clearing the dialog settings file stops geometry saved by an earlier test from being
    // restored, and savedGeometryKeys() then sees only this test's keys.
    QSettings(XDialogSettings::fileName(), QSettings::IniFormat).clear();
    m_Prompts = std::make_unique<PromptRecorder>();
    m_Bar = std::make_unique<RecordingProgressBar>(&m_Window);
    // closeBed() clears this pointer before resetting the bar, so the app never points at a
    // destroyed bar.
    m_Service.app->m_ProgressBar = m_Bar.get();
    LayerPick::none();

    // closeBed() deletes only this item and merely forgets m_Data, which the item holds as both
    // its data and its collection data.
    m_Item = new XStationItem(m_Folder, QStringLiteral("wells"));
    m_Data = new ZStationData;
    m_Item->m_CollectionData = m_Data;
    m_Item->m_Data = m_Data;
    m_Data->m_Wells = m_LoadedWells;
    for (WellData& well : m_Data->m_Wells) {
        well.Selected = well.Displayed = true;
        well.LengthUnitID = 85;
    }
    return true;
}

void WellViewerBed::closeBed()
{
    delete m_Item;
    m_Item = nullptr;
    m_Data = nullptr;
    m_Service.app->m_ProgressBar = nullptr;
    m_Bar.reset();
    m_Prompts.reset();
}

void WellViewerBed::stopBed()
{
    m_Service.app.reset();
}

// shown points to an int member of WellData, so one helper serves each viewer's own display flag.
// With ids {"2"}, well 2 gets the flag 1 and every other well 0.
void WellViewerBed::selectOnlyWells(const QStringList& ids, int WellData::*shown)
{
    for (WellData& well : m_Data->m_Wells) {
        // Ids are matched against the decimal text of WellID.
        well.Selected = ids.contains(QString::number(well.WellID));
        well.*shown = well.Selected ? 1 : 0;
    }
}

void WellViewerBed::roundTrip(chartOptions& options)
{
    QByteArray stream;
    {
        QDataStream out(&stream, QIODevice::WriteOnly);
        options.write(out);
    }
    // Resetting to default options first means any field that read() does not restore shows up as
    // its default in the test.
    options = chartOptions();
    QDataStream in(stream);
    options.read(in);
}

QStringList WellViewerBed::savedGeometryKeys(const QString& group)
{
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    // The viewer's group is nested under a group for the program version, as the writer stores it.
    settings.beginGroup(XDialogSettings::versionGroup(group));
    QStringList keys = settings.childKeys();
    keys.sort();
    return keys;
}
