// The main window against the local data service: its menus, tool bars and
// docks, the default configuration of a project (default time period, first
// time step, title), time-period changes, the window settings and the close,
// and a new project that opening and closing a tool leaves unmodified.

#include "app/GAppData.h"
#include "app/UserData.h"
#include "app/XProgressBar.h"
#include "app/XStatusBarLabels.h"
#include "app/XUpdateTimer.h"
#include "canvas/RulerDialog.h"
#include "canvas/XCanvas3D.h"
#include "charts/XSlider.h"
#include "framework/XDialogSettings.h"
#include "framework/XFolder.h"
#include "framework/XObjectList.h"
#include "service/ServiceAttempt.h"
#include "service/ServiceSettings.h"
#include "shell/FileMenu.h"
#include "shell/FindLocationDialog.h"
#include "shell/Mainform.h"
#include "shell/ProjectFileActions.h"
#include "shell/ViewMenu.h"
#include "support/DevService.h"
#include "support/FakeHostInfo.h"
#include "support/PromptRecorder.h"
#include "support/SqliteFile.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QDockWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QStatusBar>
#include <QSurfaceFormat>
#include <QTemporaryFile>
#include <QToolBar>
#include <QVTKOpenGLNativeWidget.h>
#include <QTest>

#include <memory>

namespace {
// A folder that records the time periods passed to it.
class PeriodRecordingFolder : public XFolder
{
public:
    using XFolder::XFolder;
    bool anyLegendVisible() override { return false; }
    // Records each id in call order, so a test can count how often a period change was broadcast.
    void setTimePeriod(int periodId) override { periods.append(periodId); }
    QList<int> periods;
};

// The project file's part of the close: a fixed answer to the unsaved-changes
// question, and a count of project closes.
class ScriptedProjectFile : public ProjectFileActions
{
public:
    int maybeSave() override
    {
        ++questions;
        // answer true gives 0 and lets the close go on; false gives -1, which
        // cancelledCloseKeepsTheWindow expects to cancel the close.
        return answer ? 0 : -1;
    }
    void closeProject() override
    {
        // The close is requested again here while the first close is still running;
        // acceptedCloseEndsTheSession expects a single question and a single project close all the
        // same.
        ++closes;
        // The project close runs events: a user may ask to close again.
        if (window)
            window->close();
    }
    // Null by default, so only a test that sets it gets the repeated close.
    QWidget* window = nullptr;
    bool answer = true;
    int questions = 0;
    int closes = 0;
};

QStringList menuTitles(QMainWindow& window)
{
    // Texts of the menu bar's top-level actions in order, mnemonic ampersands included.
    QStringList titles;
    for (QAction* action : window.menuBar()->actions())
        titles << action->text();
    return titles;
}
} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    // initTestCase prepares the service and the shared GAppData once; init gives each test
    // function and each data row a fresh Mainform on project 1 with no saved window settings.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void windowLayout();
    void defaultConfiguration_data();
    void defaultConfiguration();
    void projectWithoutTimePeriods();
    void periodChangeBroadcastsOnce();
    void timeWindowOnPeriodChange_data();
    void timeWindowOnPeriodChange();
    void sliderReleaseSteps_data();
    void sliderReleaseSteps();
    void newStepLengthRecomputesTheStep();
    void settingsWithoutGeometryMaximise();
    void geometryOffEveryScreenIsMovedBack();
    void settingsRoundTrip();
    void cancelledCloseKeepsTheWindow();
    void acceptedCloseEndsTheSession();
    void layersReachTheMenusWhileTheWindowLives();
    void toolsLeaveANewProjectUnmodified_data();
    void toolsLeaveANewProjectUnmodified();

private:
    // The demo user in the main database on the project; the project's
    // tables are fetched again.
    void useProject(int projectID);
    QStringList usageLines(const QString& message) const;
    // Path of the DemoValley database file, on which the data fixtures of defaultConfiguration
    // run.
    QString valley() const { return m_Service.databaseFile(QStringLiteral("DemoValley")); }
    static void clearMainWindowSettings();

    DevService m_Service;
    std::unique_ptr<FakeHostInfo> m_Host;
    std::unique_ptr<GAppData> m_App;
    std::unique_ptr<Mainform> m_Window;
};

void TestMainWindow::initTestCase()
{
    QString error;
    // On failure the service's own error text becomes the failure message.
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    QVERIFY(m_Service.connectProgram());
    // Replaces the wait between service attempts with one that returns at once; cleanupTestCase
    // puts back a default Wait.
    ServiceAttempt::setWait([](int) {});
    m_Host = std::make_unique<FakeHostInfo>();
    m_App = std::make_unique<GAppData>();
    DevService::fillDemoUser(*m_App->m_UserData);
    m_App->m_DatabaseName = "DemoValley";
    m_App->m_ListedDatabaseNames = QStringList{QStringLiteral("DemoValley"), QStringLiteral("DemoCoast")};
    // Needs the demo user and the database names set above; the check below fails the whole run if
    // no project was loaded.
    m_App->InitializeProjectData();
    QVERIFY(!m_App->m_DBProject.m_Projects.isEmpty());
}

void TestMainWindow::init()
{
    // Runs before the window is built, so each new Mainform starts without saved geometry; tests
    // that need settings write them after this.
    clearMainWindowSettings();
    useProject(1);
    m_Window = std::make_unique<Mainform>();
}

void TestMainWindow::cleanup()
{
    m_Window.reset();
}

void TestMainWindow::cleanupTestCase()
{
    m_App.reset();
    m_Host.reset();
    ServiceAttempt::setWait(ServiceAttempt::Wait());
    ServiceSettings::restoreDefaults();
}

void TestMainWindow::useProject(int projectID)
{
    m_App->m_UserData->m_ProjectID = projectID;
    // Fetches the project's time periods again; it must run before loadDefaultConfiguration for
    // the periods to match the project.
    m_App->m_DBTimePeriod.run();
}

QStringList TestMainWindow::usageLines(const QString& message) const
{
    // SqliteFile::rows joins the columns with a tab, so each line reads "database<TAB>message",
    // oldest first.
    return SqliteFile::rows(m_Service.databaseFile(QStringLiteral("Quorvel")),
                            QStringLiteral("select DatabaseName, LogMessage from RunTimeLog where LogMessage = '%1'"
                                           " order by LogID")
                                .arg(message));
}

void TestMainWindow::clearMainWindowSettings()
{
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    // Removes only the MainWindow group of the versioned settings, leaving other dialogs' settings
    // alone.
    settings.remove(XDialogSettings::versionGroup(QStringLiteral("MainWindow")));
}

void TestMainWindow::windowLayout()
{
    Mainform& w = *m_Window;
    QCOMPARE(m_App->m_MainForm, &w);
    QCOMPARE(m_App->m_GlobalDataView, static_cast<GlobalDataView*>(&w));
    QCOMPARE(w.centralWidget(), static_cast<QWidget*>(w.m_Canvas));
    QVERIFY(w.m_Initialized);
    QCOMPARE(w.windowTitle(), QStringLiteral("Quorvel Explorer"));
    QCOMPARE(menuTitles(w), (QStringList{"&File", "&View", "&Report", "&Help"}));

    QToolBar* periods = w.findChild<QToolBar*>(QStringLiteral("TimeSpanControl"));
    QVERIFY(periods);
    QCOMPARE(periods->windowTitle(), QStringLiteral("Time Period"));
    QCOMPARE(w.toolBarArea(periods), Qt::TopToolBarArea);
    QCOMPARE(periods->allowedAreas(), Qt::TopToolBarArea | Qt::BottomToolBarArea);
    QCOMPARE(w.m_TimePeriodBox->width(), 250);

    // The three docks stand on the left in their order; the View menu ends
    // with their show and hide entries.
    const QStringList docks{"TOC", "Settings", "Properties"};
    const QStringList titles{"Table of Contents", "Settings", "Properties"};
    const QList<QAction*> viewEntries = w.m_ViewMenu->m_Menu->actions();
    // The View menu ends with a separator and three dock toggles: with 10 entries, the separator
    // is entry 6 and the toggles are 7, 8 and 9.
    QVERIFY(viewEntries.at(viewEntries.size() - 4)->isSeparator());
    for (int i = 0; i < docks.size(); ++i) {
        auto* dock = w.findChild<QDockWidget*>(docks[i]);
        QVERIFY(dock);
        QCOMPARE(dock->windowTitle(), titles[i]);
        QCOMPARE(w.dockWidgetArea(dock), Qt::LeftDockWidgetArea);
        QCOMPARE(viewEntries.at(viewEntries.size() - 3 + i), dock->toggleViewAction());
    }

    QCOMPARE(m_App->m_ProgressBar, w.m_ProgressBar);
    QCOMPARE(m_App->m_StatusBarLabels, w.m_StatusBarLabels);
    QCOMPARE(w.m_ProgressBar->parentWidget(), static_cast<QWidget*>(w.statusBar()));
    QVERIFY(w.m_ProgressBar->isHidden());
    QVERIFY(w.statusBar()->height() >= 24);

    // The measuring tools of the canvas report to the View menu.
    QCOMPARE(w.m_Canvas->m_MeasureToolAction, w.m_ViewMenu->m_MeasureToolAction);
    // The update timer gets its target from the window's construction.
    QVERIFY(m_App->m_UpdateTimer->targetReady());
}

void TestMainWindow::defaultConfiguration_data()
{
    QTest::addColumn<int>("project");
    QTest::addColumn<QString>("fixture");      // run on the project database before, undone by "undo"
    QTest::addColumn<QString>("undo");
    QTest::addColumn<QString>("period");
    QTest::addColumn<QString>("projectName");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("periodEnd");

    // The third and fourth rows point the default at a period id that does not exist, or clear it;
    // both fall back to the first period, "Year 2022". Their undo puts period 23 back as the
    // default.
    QTest::newRow("held default period") << 1 << QString() << QString() << "Years 2015-2024"
                                         << "Sacramento Valley Demo" << QDate(2015, 1, 1) << QDate(2024, 12, 31);
    QTest::newRow("default period that is not the first")
        << 2 << QString() << QString() << "Water Year 2024" << "Valley South" << QDate(2023, 10, 1)
        << QDate(2024, 9, 30);
    QTest::newRow("default id of no period: the first period")
        << 2
        << "update ProjectTimePeriod set IsDefault = 0 where ProjectID = 2;"
           " insert into ProjectTimePeriod (ProjectID, TimePeriodID, IsDefault) values (2, 99, 1);"
        << "delete from ProjectTimePeriod where TimePeriodID = 99;"
           " update ProjectTimePeriod set IsDefault = 1 where ProjectID = 2 and TimePeriodID = 23;"
        << "Year 2022" << "Valley South" << QDate(2022, 1, 1) << QDate(2022, 12, 31);
    QTest::newRow("no default period: the first period")
        << 2 << "update ProjectTimePeriod set IsDefault = 0 where ProjectID = 2;"
        << "update ProjectTimePeriod set IsDefault = 1 where ProjectID = 2 and TimePeriodID = 23;"
        << "Year 2022" << "Valley South" << QDate(2022, 1, 1) << QDate(2022, 12, 31);
}

void TestMainWindow::defaultConfiguration()
{
    QFETCH(int, project);
    QFETCH(QString, fixture);
    QFETCH(QString, undo);
    QFETCH(QString, period);
    QFETCH(QString, projectName);
    QFETCH(QDate, start);
    QFETCH(QDate, periodEnd);

    useProject(project);
    if (!fixture.isEmpty())
        QVERIFY(SqliteFile::exec(valley(), fixture));
    Mainform& w = *m_Window;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Stale state: the checks below show that loading the default configuration resets the
    // modified flag, the time step index (1 to 4), the title and the file.
    m_App->m_Modified = true;
    m_App->m_TimeStepIndex = 1;
    m_App->m_ProjectTitle = QStringLiteral("old.quorvel");
    m_App->m_ProjectFile = QStringLiteral("/tmp/old.quorvel");
    // The dates are set while loading without a DateChanged broadcast; the spy must stay at zero.
    QSignalSpy dateChanges(w.m_ViewMenu, &ViewMenu::DateChanged);
    w.loadDefaultConfiguration();
    // The undo runs right after the load, before any check can return early, so a failed check
    // still leaves the database as it was.
    if (!undo.isEmpty())
        QVERIFY(SqliteFile::exec(valley(), undo));

    QCOMPARE(w.windowTitle(),
             QStringLiteral("Quorvel Explorer - [DemoValley] - [%1] - [untitled]").arg(projectName));
    // The service must have received the default-period query for this project.
    QVERIFY(!m_Service
                 .operationsReceiving(QStringLiteral("Select Top 1 TimePeriodID from ProjectTimePeriod where "
                                                     "ProjectID = %1 and IsDefault = 1")
                                          .arg(project))
                 .isEmpty());
    QCOMPARE(w.m_TimePeriodBox->count(), m_App->m_DBTimePeriod.m_TimePeriods.size());
    QCOMPARE(w.m_TimePeriodBox->currentText(), period);
    QCOMPARE(w.m_TimePeriodBox->currentData().toInt(), m_App->m_TimePeriodID);
    QCOMPARE(m_App->m_DBGWLByTimePeriodData.m_TimePeriodID, m_App->m_TimePeriodID);

    // The first time step runs from the period's start to the end of that year.
    QCOMPARE(m_App->m_StartDate, start);
    // For Water Year 2024 the step runs from 1 October 2023 to 31 December 2023, not to the
    // period's end.
    QCOMPARE(m_App->m_EndDate, QDate(start.year(), 12, 31));
    QCOMPARE(m_App->m_TimeStepIndex, 4);
    QCOMPARE(w.m_ViewMenu->m_TimeStepBox->currentIndex(), 4);
    QCOMPARE(w.m_ViewMenu->m_StartDateEdit->date(), start);
    QCOMPARE(w.m_ViewMenu->m_StartDateEdit->minimumDate(), start);
    QCOMPARE(w.m_ViewMenu->m_EndDateEdit->maximumDate(), periodEnd);
    // The slider sits at 0 because the step starts on the period's first day.
    QCOMPARE(w.m_ViewMenu->m_TimeSlider->value(), 0);
    QCOMPARE(dateChanges.count(), 0);

    QVERIFY(!m_App->m_Modified);
    QCOMPARE(m_App->m_ProjectTitle, QStringLiteral("untitled"));
    QVERIFY(m_App->m_ProjectFile.isEmpty());
    QVERIFY(!m_App->m_Loading);
    QVERIFY(!m_App->m_OpeningProject);
    QVERIFY(m_App->m_ObjectList->m_Ready);
    QVERIFY(w.m_Canvas->m_Logo);
    QVERIFY(w.m_Canvas->m_Scale);

    // The view shows the project's extent.
    const ZProject* zp = m_App->m_DBProject.getProject(project);
    QVERIFY(zp);
    double xmin, ymin, xmax, ymax;
    m_App->GetViewExtent(&xmin, &ymin, &xmax, &ymax, false);
    const double cx = (zp->m_XMin + zp->m_XMax) / 2.0;
    const double cy = (zp->m_YMin + zp->m_YMax) / 2.0;
    // The view's centre must lie within 1% of the view's size from the project's centre, and the
    // view must cover at least 99% of the project's extent on each axis.
    QVERIFY(qAbs((xmin + xmax) / 2.0 - cx) < (xmax - xmin) * 0.01);
    QVERIFY(qAbs((ymin + ymax) / 2.0 - cy) < (ymax - ymin) * 0.01);
    QVERIFY(xmax - xmin >= (zp->m_XMax - zp->m_XMin) * 0.99);
    QVERIFY(ymax - ymin >= (zp->m_YMax - zp->m_YMin) * 0.99);
}

void TestMainWindow::projectWithoutTimePeriods()
{
    // The archived study of the demo data has no time periods.
    useProject(3);
    QVERIFY(m_App->m_DBTimePeriod.m_TimePeriods.isEmpty());
    Mainform& w = *m_Window;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // A stale period id, which must drop to 0 because no period is listed.
    m_App->m_TimePeriodID = 20;
    m_App->m_Modified = true;
    w.loadDefaultConfiguration();

    QCOMPARE(w.m_TimePeriodBox->count(), 0);
    QCOMPARE(m_App->m_TimePeriodID, 0);
    // With no period the date edits keep the default QDateEdit bounds.
    QCOMPARE(w.m_ViewMenu->m_StartDateEdit->minimumDate(), QDateEdit().minimumDate());
    QCOMPARE(w.m_ViewMenu->m_EndDateEdit->maximumDate(), QDateEdit().maximumDate());
    QCOMPARE(m_App->m_TimeStepIndex, 4);
    QVERIFY(!m_App->m_Modified);
    QVERIFY(w.windowTitle().startsWith(QStringLiteral("Quorvel Explorer - [DemoValley] - [")));
    QVERIFY(w.windowTitle().endsWith(QStringLiteral("] - [untitled]")));
    // No period: nothing to choose, nothing to broadcast.
    emit w.m_TimePeriodBox->activated(0);
    QCOMPARE(m_App->m_TimePeriodID, 0);
}

void TestMainWindow::periodChangeBroadcastsOnce()
{
    Mainform& w = *m_Window;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.loadDefaultConfiguration();
    auto* folder = new PeriodRecordingFolder(m_App->m_ObjectList, QStringLiteral("Recorder"));
    // Added to the object list's folders so it receives the period broadcast; it is removed before
    // the delete below so the list keeps no dangling pointer.
    m_App->m_ObjectList->m_Folders.append(folder);

    // Choosing the period that is current already changes nothing.
    QComboBox* box = w.m_TimePeriodBox;
    const int current = box->currentIndex();
    emit box->activated(current);
    QVERIFY(folder->periods.isEmpty());

    const int spring = box->findText(QStringLiteral("Spring 2024"));
    QVERIFY(spring >= 0);
    // setCurrentIndex alone does not emit activated, so the signal is emitted by hand, as a user's
    // choice would produce both.
    box->setCurrentIndex(spring);
    emit box->activated(spring);
    // 21 is the id of Spring 2024 in the demo data.
    QCOMPARE(folder->periods, QList<int>{21});
    QCOMPARE(m_App->m_TimePeriodID, 21);
    QCOMPARE(m_App->m_DBGWLByTimePeriodData.m_TimePeriodID, 21);

    // Choosing the same period again must not broadcast a second time.
    emit box->activated(spring);
    QCOMPARE(folder->periods, QList<int>{21});

    m_App->m_ObjectList->m_Folders.removeAll(folder);
    delete folder;
}

void TestMainWindow::timeWindowOnPeriodChange_data()
{
    QTest::addColumn<QDate>("shownStart");
    QTest::addColumn<QDate>("shownEnd");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<int>("slider");
    QTest::addColumn<int>("dateChanges");

    // Spring 2024 runs from 1 March to 31 May 2024.
    QTest::newRow("window inside the period is kept")
        << QDate(2024, 4, 1) << QDate(2024, 4, 30) << QDate(2024, 4, 1) << QDate(2024, 4, 30)
        << int((qint64(31) * 99999 + 90) / 91) << 0;
    // From the slider at the start of 2024: the year's step cut to the period.
    QTest::newRow("window reaching outside is recomputed")
        << QDate(2024, 1, 1) << QDate(2024, 12, 31) << QDate(2024, 3, 1) << QDate(2024, 5, 31) << 0 << 1;
}

void TestMainWindow::timeWindowOnPeriodChange()
{
    QFETCH(QDate, shownStart);
    QFETCH(QDate, shownEnd);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(int, slider);
    QFETCH(int, dateChanges);

    Mainform& w = *m_Window;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.loadDefaultConfiguration();
    QCOMPARE(w.m_TimePeriodBox->currentText(), QStringLiteral("Years 2015-2024"));
    w.setTimeStep(shownStart, shownEnd, false);
    QCOMPARE(m_App->m_StartDate, shownStart);

    // Created after setTimeStep, so only the broadcasts of the period change are counted.
    QSignalSpy spy(w.m_ViewMenu, &ViewMenu::DateChanged);
    const int spring = w.m_TimePeriodBox->findText(QStringLiteral("Spring 2024"));
    w.m_TimePeriodBox->setCurrentIndex(spring);
    emit w.m_TimePeriodBox->activated(spring);

    QCOMPARE(spy.count(), dateChanges);
    QCOMPARE(m_App->m_StartDate, start);
    QCOMPARE(m_App->m_EndDate, end);
    QCOMPARE(w.m_ViewMenu->m_StartDateEdit->date(), start);
    QCOMPARE(w.m_ViewMenu->m_EndDateEdit->date(), end);
    // The date edits' bounds follow the new period whichever case ran.
    QCOMPARE(w.m_ViewMenu->m_StartDateEdit->minimumDate(), QDate(2024, 3, 1));
    QCOMPARE(w.m_ViewMenu->m_EndDateEdit->maximumDate(), QDate(2024, 5, 31));
    QCOMPARE(w.m_ViewMenu->m_TimeSlider->value(), slider);
}

void TestMainWindow::sliderReleaseSteps_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("slider");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");

    // Water Year 2024 runs from 1 October 2023 to 30 September 2024 (365 days).
    QTest::newRow("month at the start") << int(ViewMenu::Month) << 0 << QDate(2023, 10, 1) << QDate(2023, 10, 31);
    QTest::newRow("quarter at the start") << int(ViewMenu::Quarter) << 0 << QDate(2023, 10, 1)
                                          << QDate(2023, 12, 31);
    QTest::newRow("year at the start, moved to the period") << int(ViewMenu::Year) << 0 << QDate(2023, 10, 1)
                                                            << QDate(2023, 12, 31);
    QTest::newRow("year at the end, cut to the period") << int(ViewMenu::Year) << 99999 << QDate(2024, 1, 1)
                                                        << QDate(2024, 9, 30);
    QTest::newRow("6-month at the end") << int(ViewMenu::HalfYear) << 99999 << QDate(2024, 7, 1)
                                        << QDate(2024, 9, 30);
    QTest::newRow("day in the middle") << int(ViewMenu::Day) << 50000 << QDate(2024, 3, 31) << QDate(2024, 3, 31);
    QTest::newRow("decade in the middle, cut") << int(ViewMenu::Decade) << 50000 << QDate(2024, 1, 1)
                                               << QDate(2024, 9, 30);
    QTest::newRow("5-year from the year of the date") << int(ViewMenu::FiveYears) << 0 << QDate(2023, 10, 1)
                                                      << QDate(2024, 9, 30);
}

void TestMainWindow::sliderReleaseSteps()
{
    QFETCH(int, length);
    QFETCH(int, slider);
    QFETCH(QDate, start);
    QFETCH(QDate, end);

    Mainform& w = *m_Window;
    w.loadDefaultConfiguration();
    const int waterYear = w.m_TimePeriodBox->findText(QStringLiteral("Water Year 2024"));
    w.m_TimePeriodBox->setCurrentIndex(waterYear);
    emit w.m_TimePeriodBox->activated(waterYear);
    ViewMenu& view = *w.m_ViewMenu;
    view.setTimeStepIndex(length);
    QCOMPARE(m_App->m_TimeStepIndex, length);
    // Some other step is current before the release.
    view.setTimeStep(QDate(2024, 6, 1), QDate(2024, 6, 2), false);
    view.m_TimeSlider->setValue(slider);
    // Cleared so the check below shows that the release marks the project modified.
    m_App->m_Modified = false;
    QSignalSpy spy(&view, &ViewMenu::DateChanged);
    emit view.m_TimeSlider->mouseButtonReleased();

    QCOMPARE(m_App->m_StartDate, start);
    QCOMPARE(m_App->m_EndDate, end);
    QCOMPARE(view.m_StartDateEdit->date(), start);
    QCOMPARE(view.m_EndDateEdit->date(), end);
    QVERIFY(m_App->m_Modified);
    QCOMPARE(spy.count(), 1);
    // DateChanged carries the new start and end as its two arguments.
    QCOMPARE(spy.first().at(0).toDate(), start);
    QCOMPARE(spy.first().at(1).toDate(), end);

    // The same step again changes nothing.
    emit view.m_TimeSlider->mouseButtonReleased();
    QCOMPARE(spy.count(), 1);
}

void TestMainWindow::newStepLengthRecomputesTheStep()
{
    Mainform& w = *m_Window;
    w.loadDefaultConfiguration();
    ViewMenu& view = *w.m_ViewMenu;
    QCOMPARE(m_App->m_StartDate, QDate(2015, 1, 1));
    // A slider position in May 2024, near the end of the ten years.
    view.setTimeSliderPosition(QDate(2024, 5, 10));
    // Choosing Month recomputes the step from the slider's date: 10 May 2024 gives 1 to 31 May.
    view.m_TimeStepBox->setCurrentIndex(ViewMenu::Month);
    QCOMPARE(m_App->m_TimeStepIndex, int(ViewMenu::Month));
    QCOMPARE(m_App->m_StartDate, QDate(2024, 5, 1));
    QCOMPARE(m_App->m_EndDate, QDate(2024, 5, 31));
}

void TestMainWindow::settingsWithoutGeometryMaximise()
{
    // init cleared the settings, so no geometry is stored and the window opens maximised, with the
    // home folder as the most recent path and the current directory.
    QVERIFY(m_Window->windowState() & Qt::WindowMaximized);
    QCOMPARE(m_App->m_MostRecentPath, QDir::homePath());
    QVERIFY(m_App->m_MostRecentFile.isEmpty());
    QCOMPARE(QDir::currentPath(), QDir::homePath());
}

void TestMainWindow::geometryOffEveryScreenIsMovedBack()
{
    // The window from init is dropped, so the settings written below are read by a window built
    // after them.
    m_Window.reset();
    QByteArray offScreen;
    {
        QWidget probe;
        probe.setGeometry(20000, 20000, 640, 480);
        // A probe widget's saved geometry gives the settings a rectangle at 20000, 20000, off any
        // screen.
        offScreen = probe.saveGeometry();
    }
    QTemporaryDir folder;
    {
        QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
        settings.beginGroup(XDialogSettings::versionGroup(QStringLiteral("MainWindow")));
        settings.setValue(QStringLiteral("geometry"), offScreen);
        settings.setValue(QStringLiteral("mostRecentPath"), folder.path());
        settings.setValue(QStringLiteral("mostRecentQuorvelFile"), folder.filePath(QStringLiteral("a.quorvel")));
    }
    Mainform w;
    QVERIFY(!(w.windowState() & Qt::WindowMaximized));
    // The restored window is moved back until it overlaps the primary screen.
    QVERIFY(QGuiApplication::primaryScreen()->geometry().intersects(w.frameGeometry()));
    QCOMPARE(m_App->m_MostRecentPath, folder.path());
    QCOMPARE(m_App->m_MostRecentFile, folder.filePath(QStringLiteral("a.quorvel")));
    // Compared with the canonical path because the current directory is set to the most recent
    // path; the temporary folder's path may contain links.
    QCOMPARE(QDir::currentPath(), QDir(folder.path()).canonicalPath());
    // Later tests expect the home folder as the current directory.
    QDir::setCurrent(QDir::homePath());
}

void TestMainWindow::settingsRoundTrip()
{
    Mainform& w = *m_Window;
    // Leaving the maximised state first makes the geometry saved below the normal one.
    w.setWindowState(Qt::WindowNoState);
    w.setGeometry(50, 60, 700, 500);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QRect shown = w.geometry();
    w.findChild<QDockWidget*>(QStringLiteral("Properties"))->hide();
    m_App->m_MostRecentFile = QStringLiteral("/data/b.quorvel");
    w.writeSettings();
    // The settings are read by the next window's construction.
    m_Window.reset();

    Mainform again;
    again.show();
    QVERIFY(QTest::qWaitForWindowExposed(&again));
    QCOMPARE(again.geometry(), shown);
    QVERIFY(again.findChild<QDockWidget*>(QStringLiteral("Properties"))->isHidden());
    QVERIFY(!again.findChild<QDockWidget*>(QStringLiteral("TOC"))->isHidden());
    QCOMPARE(m_App->m_MostRecentFile, QStringLiteral("/data/b.quorvel"));
}

void TestMainWindow::cancelledCloseKeepsTheWindow()
{
    Mainform& w = *m_Window;
    ScriptedProjectFile projectFile;
    projectFile.answer = false;
    // Both tests null this pointer at their end, because the window lives on until cleanup while
    // projectFile is a local.
    w.m_ProjectFileActions = &projectFile;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.loadDefaultConfiguration();
    QTemporaryFile download;
    QVERIFY(download.open());
    // A registered download must survive a cancelled close.
    m_App->m_TempFiles = QStringList{download.fileName()};
    const int loggedOut = usageLines(QStringLiteral("QVX: logged out")).size();

    // close returns false when the close event is ignored.
    QVERIFY(!w.close());
    QVERIFY(w.isVisible());
    QCOMPARE(projectFile.questions, 1);
    QCOMPARE(projectFile.closes, 0);
    QVERIFY(!m_App->m_Stop);
    QVERIFY(!m_App->m_Closing);
    QVERIFY(QFile::exists(download.fileName()));
    QCOMPARE(usageLines(QStringLiteral("QVX: logged out")).size(), loggedOut);
    w.m_ProjectFileActions = nullptr;
}

void TestMainWindow::acceptedCloseEndsTheSession()
{
    Mainform& w = *m_Window;
    ScriptedProjectFile projectFile;
    w.m_ProjectFileActions = &projectFile;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QString downloaded;
    {
        QTemporaryFile download;
        // With auto-remove off the file outlives the QTemporaryFile, so only the window's close
        // can delete it.
        download.setAutoRemove(false);
        QVERIFY(download.open());
        downloaded = download.fileName();
    }
    m_App->m_TempFiles = QStringList{downloaded};
    const int loggedOut = usageLines(QStringLiteral("QVX: logged out")).size();

    // Makes closeProject request the close again while the first close runs; one question and one
    // project close show the second request is not handled as a new close.
    projectFile.window = &w;
    QVERIFY(w.close());
    QCOMPARE(projectFile.questions, 1);
    QCOMPARE(projectFile.closes, 1);
    QVERIFY(m_App->m_Closing);
    QVERIFY(!QFile::exists(downloaded));
    QVERIFY(m_App->m_TempFiles.isEmpty());
    const QStringList lines = usageLines(QStringLiteral("QVX: logged out"));
    QCOMPARE(lines.size(), loggedOut + 1);
    // One more logged-out line, with the database name and message joined by a tab.
    QCOMPARE(lines.last(), QStringLiteral("DemoValley\tQVX: logged out"));
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    settings.beginGroup(XDialogSettings::versionGroup(QStringLiteral("MainWindow")));
    QVERIFY(settings.contains(QStringLiteral("geometry")));
    QVERIFY(settings.contains(QStringLiteral("state")));
    // GAppData is shared by later tests, so the closing flag is reset.
    m_App->m_Closing = false;
    w.m_ProjectFileActions = nullptr;
}

void TestMainWindow::layersReachTheMenusWhileTheWindowLives()
{
    QVERIFY(m_App->m_SaveProjectAs);
    QVERIFY(m_App->m_FollowTimeSteps);

    // A follower hears every step of the animation until it is destroyed.
    QList<QPair<QDate, QDate>> heard;
    auto follower = std::make_unique<QObject>();
    // The follower is the callback's context object: once it is destroyed, later DateChanged
    // signals no longer reach the lambda.
    m_App->m_FollowTimeSteps(follower.get(), [&heard](QDate start, QDate end) { heard.append({ start, end }); });
    emit m_Window->m_ViewMenu->DateChanged(QDate(2020, 1, 1), QDate(2020, 1, 31));
    QCOMPARE(heard, (QList<QPair<QDate, QDate>> { { QDate(2020, 1, 1), QDate(2020, 1, 31) } }));
    follower.reset();
    emit m_Window->m_ViewMenu->DateChanged(QDate(2020, 2, 1), QDate(2020, 2, 29));
    QCOMPARE(heard.size(), 1);

    // Once the window is gone the layers find no menus to call into.
    m_Window.reset();
    QVERIFY(!m_App->m_SaveProjectAs);
    QVERIFY(!m_App->m_FollowTimeSteps);
}

void TestMainWindow::toolsLeaveANewProjectUnmodified_data()
{
    QTest::addColumn<bool>("measure");   // else the find-location tool
    QTest::newRow("measure") << true;
    QTest::newRow("find location") << false;
}

void TestMainWindow::toolsLeaveANewProjectUnmodified()
{
    QFETCH(bool, measure);
    PromptRecorder prompts;
    Mainform& w = *m_Window;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    UserData& user = *m_App->m_UserData;
    user.m_DefaultDatabaseID = user.m_DatabaseID;
    // Makes the current database and project the user's defaults before File New.
    user.m_DefaultProjectID = user.m_ProjectID;
    m_App->m_Modified = false;
    w.m_FileMenu->fileNew();
    // PromptRecorder captures message boxes; any prompt fails the test and lists its texts.
    QVERIFY2(prompts.messages.isEmpty(), qPrintable(prompts.texts().join('\n')));
    QVERIFY(!m_App->m_Modified);

    ViewMenu& view = *w.m_ViewMenu;
    QAction* tool = measure ? view.m_MeasureToolAction : view.m_FindLocationAction;
    QDialog* dialog = measure ? static_cast<QDialog*>(view.m_RulerDialog) : view.m_FindLocationDialog;
    QPushButton* close = measure ? view.m_RulerDialog->pbClose : view.m_FindLocationDialog->pbClose;
    // The default layers hold aerial photos and base maps, whose pending tile downloads the map's
    // keys stop.
    QVERIFY(m_App->m_AerialPhotoFolder->childCount() > 0);
    QVERIFY(m_App->m_BaseMapFolder->childCount() > 0);
    // A user's mouse crosses the map, and a key meant for the tool (Escape) reaches the map, which
    // keeps the keyboard focus; neither moves the view.
    QWidget* map = w.m_Canvas->m_VTKWidget;
    const auto crossTheMap = [map] {
        // Moves across the map from the left edge's middle through the centre to near the top
        // right corner, then presses Escape on the map.
        for (const QPoint& at : { QPoint(5, map->height() / 2), map->rect().center(), QPoint(map->width() - 5, 5) })
            QTest::mouseMove(map, at);
        QTest::keyClick(map, Qt::Key_Escape);
    };
    // The project is checked while the tool is open and again after it closes, so either phase
    // marking it modified fails the test.
    tool->trigger();
    QVERIFY(dialog->isVisible());
    crossTheMap();
    QVERIFY(!m_App->m_Modified);
    QTest::mouseClick(close, Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    crossTheMap();
    QVERIFY(!m_App->m_Modified);
    QVERIFY(prompts.messages.isEmpty());
}

int main(int argc, char** argv)
{
    // The OpenGL widget needs its surface format before the application exists.
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    // Created after the default surface format is set, as the comment above requires.
    QApplication app(argc, argv);
    TestMainWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindow.moc"
