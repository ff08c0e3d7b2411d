// The service, program state, project file and progress widget of the gridded-map download tests.
#include "support/GridServiceFixture.h"

#include "support/SqliteFile.h"

#include "app/ObjectStore.h"
#include "app/UserData.h"
#include "layers/LayerFamilies.h"
#include "service/ServiceSettings.h"

bool GridServiceFixture::start(QString* error, const QString& setupSql)
{
    if (!service.start(error))
        return false;
    if (!service.connectProgram()) {
        *error = QStringLiteral("the program cannot be pointed at the service");
        return false;
    }
    // The set-up statements go straight into the copy's DemoValley file, after the program is
    // connected and before any program state reads it.
    if (!setupSql.isEmpty() && !SqliteFile::exec(service.databaseFile(QStringLiteral("DemoValley")), setupSql)) {
        *error = QStringLiteral("the set-up statements failed");
        return false;
    }
    // Registered before the program state is made.
    registerLayerFamilies();
    app = std::make_unique<GAppData>();
    DevService::fillDemoUser(*app->m_UserData);
    app->m_DatabaseName = "DemoValley";
    app->m_DBGridTypeTable.fetch(false);
    // Any status other than 5 after the fetch counts as failure.
    if (app->m_DBGridTypeTable.m_Status != 5) {
        *error = QStringLiteral("the grid types were not fetched");
        return false;
    }
    return true;
}

bool GridServiceFixture::beginTest()
{
    if (!service.injectFault(QStringLiteral("clear")))
        return false;
    m_Dir = std::make_unique<QTemporaryDir>();
    const QString file = m_Dir->filePath(QStringLiteral("project.quorvel"));
    { ObjectStore create(file, true); }
    app->m_ProjectFile = file;
    bar = std::make_unique<RecordingProgressBar>(&m_Window);
    bar->setVisible(false);
    app->m_ProgressBar = bar.get();
    return true;
}

void GridServiceFixture::endTest()
{
    // The state lets go of the widget before the widget is destroyed, and of the file name before
    // its folder is removed.
    app->m_ProgressBar = nullptr;
    bar.reset();
    app->m_ProjectFile.clear();
    m_Dir.reset();
}

void GridServiceFixture::stop()
{
    app.reset();
    ServiceSettings::restoreDefaults();
}
