#pragma once

#include "support/DevService.h"
#include "support/RecordingProgressBar.h"

#include "app/GAppData.h"

#include <QString>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

// The set-up of the gridded-map download tests: the local data service on a fresh copy of the
// demo data, the program's state signed in as the demo user to DemoValley with the grid types
// fetched, and for each test a new project file and a hidden recording progress widget.
class GridServiceFixture
{
public:
    // Starts the service, points the program at it, runs setupSql on the copy's DemoValley
    // database when given, and fetches the grid types. False, with the reason, when a step fails.
    bool start(QString* error, const QString& setupSql = QString());
    // Clears the service's faults; a new project file and progress widget for the next test.
    bool beginTest();
    // The test's progress widget and project file go.
    void endTest();
    // The program's state goes, and the service settings return to their defaults.
    void stop();

    DevService service;
    std::unique_ptr<GAppData> app;
    std::unique_ptr<RecordingProgressBar> bar;

private:
    QWidget m_Window;
    std::unique_ptr<QTemporaryDir> m_Dir;
};
