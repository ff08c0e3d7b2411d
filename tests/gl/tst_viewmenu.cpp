// The View menu of a shown main window without the data service: the step
// arithmetic of the seven step lengths over one time period, the play loops,
// the slider's tooltip, the tool toggles and their dialogs' close buttons,
// the find-location conversions, push pin and flights, the measure
// dialog's units and Clear, and what the closing of a project resets.
#include "support/PromptRecorder.h"
#include "support/PropGeometry.h"
#include "support/Screenshot.h"
#include "support/SharedMainWindow.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "canvas/RulerDialog.h"
#include "canvas/VPolyline.h"
#include "canvas/VPushPin.h"
#include "canvas/XCanvas3D.h"
#include "canvas/ZPushPinData.h"
#include "charts/XSlider.h"
#include "service/ZTimePeriod.h"
#include "shell/FileMenu.h"
#include "shell/FindLocationDialog.h"
#include "shell/FindStationDialog.h"
#include "shell/FindWellDialog.h"
#include "shell/Mainform.h"
#include "shell/ViewMenu.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include <vtkCamera.h>
#include <vtkPolyData.h>
#include <vtkPropCollection.h>
#include <vtkRenderer.h>

#include <memory>

namespace {
// The period of every step test: neither end lies on the first or last day
// of a month, and it is long enough for a decade and a 5-year step after the
// first.
const QDate P0(2023, 2, 15);
// P1 lies in August, so the rows below expect the quarter and 6-month steps holding it to begin on
// 1 July 2041, and the year, 5-year and decade steps holding it to begin on 1 January 2041.
const QDate P1(2041, 8, 20);

// How steps() moves the step: the two release values put the slider at its minimum or maximum and
// emit its release signal, while Forward and Backward trigger the step actions. Rows store the
// value as an int.
enum Operation { ReleaseAtStart, ReleaseAtEnd, Forward, Backward };
} // namespace

// QTest runs each private slot in declaration order, with init() before and cleanup() after each
// one. The time-step tests reuse one shown window from SharedMainWindow, and every other test gets
// a window of its own.
class TestViewMenu : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    // Each _data slot adds the columns and rows that its namesake fetches, and QTest runs the
    // namesake once per row.
    void steps_data();
    void steps();
    void playEndsAtThePeriodsEnd_data();
    void playEndsAtThePeriodsEnd();
    void stopEndsThePlayAfterItsFrame();
    void newLengthIsStoredAfterTheStep();
    void sliderTooltipShowsTheStepStart();
    void actionsHaveTheirIcons();
    void findToolsWithoutSitesWarn_data();
    void findToolsWithoutSitesWarn();
    void closingADialogUnchecksItsTool_data();
    void closingADialogUnchecksItsTool();

    // The find-location tests, which each start on a fresh window with the find point reset by
    // init().
    void firstShowingShowsTheViewCentre();
    void restoredUtmShowsItsControls();
    void geographicToUtmAndBack();
    void datumChangeInUtm();
    void lettersReadAsZero();
    void secondPanToLeavesOnePin();
    void zoomToEndsAtOneScale();
    void unconvertiblePointWarns();
    void clearTakesThePinOff();

    // The measure dialog's tests, which also run on fresh windows.
    void rulerUnits_data();
    void rulerUnits();
    void rulerClear();
    void closingTheProjectResetsTheTools();

private:
    // The time-step functions change only the step, its dates and the play's stop flag, which each
    // sets itself: they share one window. The others get a new one.
    static bool sharesTheWindow()
    {
        // The running function's name is matched against these names, so a renamed or added step
        // test must be renamed or added here too. A test that changes any other window state must
        // stay out of the set, or it leaks that state into the next sharing test.
        static const QSet<QByteArray> sharing { "steps", "playEndsAtThePeriodsEnd", "stopEndsThePlayAfterItsFrame",
            "newLengthIsStoredAfterTheStep", "sliderTooltipShowsTheStepStart", "actionsHaveTheirIcons" };
        return sharing.contains(QTest::currentTestFunction());
    }
    // Valid only between init() and cleanup(), while m_Window points at the open window.
    ViewMenu& view() const { return *m_Window->m_ViewMenu; }
    FindLocationDialog& finder() const { return *view().m_FindLocationDialog; }
    // Geographic WGS 84 degrees in the find-location fields.
    void enterGeographic(const QString& longitude, const QString& latitude);
    // Sets the projection box and emits activated itself, because the dialog's conversion follows
    // that signal.
    void chooseProjection(int index);
    // The camera's focal point as map x and y, with z dropped.
    QPointF focalPoint() const;

    // Created once before any window is built, and reset last in cleanupTestCase after every
    // window has closed.
    std::unique_ptr<GAppData> m_App;
    SharedMainWindow m_Windows;
    // Points into m_Windows and is cleared in cleanup(), so it is never used between tests.
    Mainform* m_Window = nullptr;
    // Installed as the XPrompt handler, so warnings are recorded in messages instead of being
    // shown, and tests read them through texts().
    PromptRecorder m_Prompts;
};

void TestViewMenu::initTestCase()
{
    // The application name is the title that findToolsWithoutSitesWarn expects on its warning.
    m_App = std::make_unique<GAppData>();
    m_App->m_ApplicationName = QStringLiteral("Quorvel Explorer");
    // The period's ID 7 is the same data that init() gives the time-period box entry, which pairs
    // the box entry with this period.
    auto* period = new ZTimePeriod;
    period->m_TimePeriodID = 7;
    period->m_Name = QStringLiteral("Long period");
    // The period runs from midnight of P0 to 23:59 of P1, so both end days lie wholly inside it.
    period->m_StartDateTime = QDateTime(P0, QTime(0, 0));
    period->m_EndDateTime = QDateTime(P1, QTime(23, 59));
    m_App->m_DBTimePeriod.m_TimePeriods.append(period);
    XPrompt::setHandler(&m_Prompts);
}

void TestViewMenu::init()
{
    // Every test starts with the find point at 0, 0. firstShowingShowsTheViewCentre sets only the
    // stored projection and datum and leaves the point at these values.
    m_App->m_FindX = m_App->m_FindY = 0.0;
    // With no pause between frames, a play runs through all its frames at once.
    // stopEndsThePlayAfterItsFrame raises the delay itself.
    m_App->m_FrameDelay = 0;
    m_Prompts.messages.clear();
    bool built = false;
    // built reports whether a new window was made, or whether the shared one was handed back.
    m_Window = &m_Windows.open(sharesTheWindow(), &built);
    // A reused shared window keeps its shown state. Only the stop flag and the date range are
    // reset, because the sharing tests change nothing else.
    if (!built) {
        view().m_Stop = false;
        view().setDateRange(P0, P1);
        return;
    }
    // The entry's data 7 matches the period's ID from initTestCase. It is chosen before
    // setDateRange, so the range applies to a window with its period selected.
    m_Window->m_TimePeriodBox->addItem(QStringLiteral("Long period"), 7);
    m_Window->m_TimePeriodBox->setCurrentIndex(0);
    view().setDateRange(P0, P1);
    m_Window->showNormal();
    // Waiting for exposure makes init() fail the test at once when the window never appears,
    // instead of letting the test run on a hidden one.
    m_Window->resize(1100, 800);
    QVERIFY(QTest::qWaitForWindowExposed(m_Window));
}

void TestViewMenu::cleanup()
{
    // The shared window stays open for the next sharing test and is closed only in
    // cleanupTestCase.
    if (!sharesTheWindow())
        m_Windows.close();
    m_Window = nullptr;
}

void TestViewMenu::cleanupTestCase()
{
    // The windows close first, then the prompt handler is removed, then the app data the windows
    // were built over is dropped.
    m_Windows.close();
    XPrompt::setHandler(nullptr);
    m_App.reset();
}

void TestViewMenu::steps_data()
{
    // length is a ViewMenu step-length index, operation an Operation, fromStart and fromEnd the
    // step set before the operation, start and end the expected step, and stop the expected
    // m_Stop.
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("operation");
    QTest::addColumn<QDate>("fromStart");
    QTest::addColumn<QDate>("fromEnd");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<bool>("stop");

    // The release rows start from this one-day step. It lies inside the period and differs from
    // every expected result, so each release row expects exactly one DateChanged.
    const QDate other(2030, 6, 1);
    // The lambda turns the Operation into an int because the column is declared as int.
    auto row = [](const char* name, int length, Operation op, const QDate& fromStart, const QDate& fromEnd,
                   const QDate& start, const QDate& end, bool stop) {
        QTest::newRow(name) << length << int(op) << fromStart << fromEnd << start << end << stop;
    };
    // The slider's ends: the step holding P0 begins at P0, the step holding P1 is cut at P1.
    row("day, released at the start", ViewMenu::Day, ReleaseAtStart, other, other, P0, P0, false);
    row("day, released at the end", ViewMenu::Day, ReleaseAtEnd, other, other, P1, P1, false);
    // The month holding P0 is February 2023, so the step runs from P0 to 28 February, since 2023
    // is not a leap year.
    row("month, released at the start", ViewMenu::Month, ReleaseAtStart, other, other, P0, QDate(2023, 2, 28), false);
    row("month, released at the end", ViewMenu::Month, ReleaseAtEnd, other, other, QDate(2041, 8, 1), P1, false);
    // A step moved to P0 keeps its length in months: February to April.
    row("quarter, released at the start", ViewMenu::Quarter, ReleaseAtStart, other, other, P0, QDate(2023, 4, 30),
        false);
    // The quarter holding P1 is July to September 2041, so the step starts on 1 July and is cut at
    // P1.
    row("quarter, released at the end", ViewMenu::Quarter, ReleaseAtEnd, other, other, QDate(2041, 7, 1), P1, false);
    // Six months counted from February end with July, so the step ends on 31 July 2023.
    row("6-month, released at the start", ViewMenu::HalfYear, ReleaseAtStart, other, other, P0, QDate(2023, 7, 31),
        false);
    row("6-month, released at the end", ViewMenu::HalfYear, ReleaseAtEnd, other, other, QDate(2041, 7, 1), P1, false);
    // The year-based lengths end a step at P0 on 31 December of a whole calendar year: 2023 for a
    // year, 2023 to 2027 for five years, and 2023 to 2032 for a decade.
    row("year, released at the start", ViewMenu::Year, ReleaseAtStart, other, other, P0, QDate(2023, 12, 31), false);
    row("year, released at the end", ViewMenu::Year, ReleaseAtEnd, other, other, QDate(2041, 1, 1), P1, false);
    row("5-year, released at the start", ViewMenu::FiveYears, ReleaseAtStart, other, other, P0, QDate(2027, 12, 31),
        false);
    // The 5-year and decade rows released at the end expect the same 1 January 2041 start as the
    // year row.
    row("5-year, released at the end", ViewMenu::FiveYears, ReleaseAtEnd, other, other, QDate(2041, 1, 1), P1, false);
    row("decade, released at the start", ViewMenu::Decade, ReleaseAtStart, other, other, P0, QDate(2032, 12, 31),
        false);
    row("decade, released at the end", ViewMenu::Decade, ReleaseAtEnd, other, other, QDate(2041, 1, 1), P1, false);

    // Step forward.
    row("day forward", ViewMenu::Day, Forward, QDate(2024, 2, 28), QDate(2024, 2, 28), QDate(2024, 2, 29),
        QDate(2024, 2, 29), false);
    // From P1 the next day is past the period. The step stays at P1, the stop flag is set, and no
    // DateChanged is expected because nothing changed.
    row("day forward past the end", ViewMenu::Day, Forward, P1, P1, P1, P1, true);
    // Stepping from December rolls the month and the year together into January 2024.
    row("month forward over the new year", ViewMenu::Month, Forward, QDate(2023, 12, 1), QDate(2023, 12, 31),
        QDate(2024, 1, 1), QDate(2024, 1, 31), false);
    row("month forward from the moved start", ViewMenu::Month, Forward, P0, QDate(2023, 2, 28), QDate(2023, 3, 1),
        QDate(2023, 3, 31), false);
    // The August step is cut at P1 and sets the stop flag in the same step.
    row("month forward cut at the end", ViewMenu::Month, Forward, QDate(2041, 7, 1), QDate(2041, 7, 31),
        QDate(2041, 8, 1), P1, true);
    // From the quarter moved to P0 the next quarter follows its end: no month is skipped.
    row("quarter forward from the moved start", ViewMenu::Quarter, Forward, P0, QDate(2023, 4, 30),
        QDate(2023, 5, 1), QDate(2023, 7, 31), false);
    // A quarter from November 2023 to January 2024 is followed by the calendar quarter January to
    // March 2024, which starts before the old step's end on 31 January.
    row("quarter forward from November", ViewMenu::Quarter, Forward, QDate(2023, 11, 1), QDate(2024, 1, 31),
        QDate(2024, 1, 1), QDate(2024, 3, 31), false);
    // The July to September 2041 quarter is cut at P1 and sets the stop flag, like the month row.
    row("quarter forward cut at the end", ViewMenu::Quarter, Forward, QDate(2041, 4, 1), QDate(2041, 6, 30),
        QDate(2041, 7, 1), P1, true);
    // Five months after August is January of the next year, not a thirteenth month.
    row("6-month forward from the moved start", ViewMenu::HalfYear, Forward, P0, QDate(2023, 7, 31),
        QDate(2023, 8, 1), QDate(2024, 1, 31), false);
    // A half-year from August 2023 to January 2024 is followed by January to June 2024, which
    // starts on 1 January and so overlaps the old step's last month.
    row("6-month forward from August", ViewMenu::HalfYear, Forward, QDate(2023, 8, 1), QDate(2024, 1, 31),
        QDate(2024, 1, 1), QDate(2024, 6, 30), false);
    // From the year step at P0, the next step is the whole calendar year 2024.
    row("year forward", ViewMenu::Year, Forward, P0, QDate(2023, 12, 31), QDate(2024, 1, 1), QDate(2024, 12, 31),
        false);
    row("year forward cut at the end stops", ViewMenu::Year, Forward, QDate(2040, 1, 1), QDate(2040, 12, 31),
        QDate(2041, 1, 1), P1, true);
    // A cut 5-year step does not stop the play; the next one, past P1, does.
    row("5-year forward cut at the end goes on", ViewMenu::FiveYears, Forward, QDate(2033, 1, 1),
        QDate(2037, 12, 31), QDate(2038, 1, 1), P1, false);
    // From the cut 2038 step the next start, 2043, lies past P1. The step is kept, so no
    // DateChanged is emitted, and the stop flag is set.
    row("5-year forward past the end", ViewMenu::FiveYears, Forward, QDate(2038, 1, 1), P1, QDate(2038, 1, 1), P1,
        true);
    // The decade after 2023 to 2032 starts in 2033, is cut at P1, and stops the play.
    row("decade forward cut at the end stops", ViewMenu::Decade, Forward, P0, QDate(2032, 12, 31),
        QDate(2033, 1, 1), P1, true);

    // Step backward: whole steps back, never cut; none before P0.
    row("day backward over a leap day", ViewMenu::Day, Backward, QDate(2024, 3, 1), QDate(2024, 3, 1),
        QDate(2024, 2, 29), QDate(2024, 2, 29), false);
    // A day before P0 would leave the period, so the step stays at P0 with the stop flag set and
    // no DateChanged.
    row("day backward from the start", ViewMenu::Day, Backward, P0, P0, P0, P0, true);
    row("month backward", ViewMenu::Month, Backward, QDate(2024, 3, 1), QDate(2024, 3, 31), QDate(2024, 2, 1),
        QDate(2024, 2, 29), false);
    // February 2023 begins before P0, so stepping back from March 2023 keeps March and sets the
    // stop flag.
    row("month backward within a month of the start", ViewMenu::Month, Backward, QDate(2023, 3, 1),
        QDate(2023, 3, 31), QDate(2023, 3, 1), QDate(2023, 3, 31), true);
    row("quarter backward", ViewMenu::Quarter, Backward, QDate(2024, 1, 1), QDate(2024, 3, 31), QDate(2023, 10, 1),
        QDate(2023, 12, 31), false);
    row("6-month backward", ViewMenu::HalfYear, Backward, QDate(2024, 1, 1), QDate(2024, 6, 30), QDate(2023, 7, 1),
        QDate(2023, 12, 31), false);
    row("year backward", ViewMenu::Year, Backward, QDate(2025, 1, 1), QDate(2025, 12, 31), QDate(2024, 1, 1),
        QDate(2024, 12, 31), false);
    // The year 2023 begins on 1 January, before P0, so 2024 is the earliest whole year and
    // stepping back from it only stops.
    row("year backward from the first year", ViewMenu::Year, Backward, QDate(2024, 1, 1), QDate(2024, 12, 31),
        QDate(2024, 1, 1), QDate(2024, 12, 31), true);
    // Five years back from 2033 to 2037 is 2028 to 2032.
    row("5-year backward", ViewMenu::FiveYears, Backward, QDate(2033, 1, 1), QDate(2037, 12, 31), QDate(2028, 1, 1),
        QDate(2032, 12, 31), false);
    // The decade before starts on 1 January 2023, before P0, so the 2033 step is kept and the stop
    // flag is set.
    row("decade backward from the second decade", ViewMenu::Decade, Backward, QDate(2033, 1, 1), P1,
        QDate(2033, 1, 1), P1, true);
}

void TestViewMenu::steps()
{
    QFETCH(int, length);
    QFETCH(int, operation);
    QFETCH(QDate, fromStart);
    QFETCH(QDate, fromEnd);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(bool, stop);

    ViewMenu& menu = view();
    // The length is set before the step, so setTimeStep lays the step out with the new length.
    menu.setTimeStepIndex(length);
    menu.setTimeStep(fromStart, fromEnd, true);
    // Cleared after the setup, so the compared flag comes only from the operation below.
    menu.m_Stop = false;
    // The spy is created after the setup, so DateChanged signals from setTimeStep are not counted.
    QSignalSpy spy(&menu, &ViewMenu::DateChanged);
    switch (operation) {
    case ReleaseAtStart:
    case ReleaseAtEnd:
        // The slider's value is placed first, and the release signal is emitted by hand because
        // the step follows the release.
        menu.m_TimeSlider->setValue(operation == ReleaseAtStart ? 0 : menu.m_TimeSlider->maximum());
        emit menu.m_TimeSlider->mouseButtonReleased();
        break;
    case Forward:
        menu.m_StepForwardAction->trigger();
        // The step actions can be checked, but a single step must leave them unchecked.
        QVERIFY(!menu.m_StepForwardAction->isChecked());
        break;
    default:
        menu.m_StepBackwardAction->trigger();
        QVERIFY(!menu.m_StepBackwardAction->isChecked());
        break;
    }

    // The step must reach both the visible date edits and the dates stored in the app data.
    QCOMPARE(menu.m_StartDateEdit->date(), start);
    QCOMPARE(menu.m_EndDateEdit->date(), end);
    QCOMPARE(m_App->m_StartDate, start);
    QCOMPARE(m_App->m_EndDate, end);
    QCOMPARE(menu.m_Stop, stop);
    // Exactly one DateChanged, carrying the new start and end, when the step moved, and none when
    // it stayed, as in the rows that only set the stop flag.
    const bool changed = start != fromStart || end != fromEnd;
    QCOMPARE(spy.count(), changed ? 1 : 0);
    if (changed)
        QCOMPARE(spy.first(), (QList<QVariant> { start, end }));
}

void TestViewMenu::playEndsAtThePeriodsEnd_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<QDate>("fromStart");
    QTest::addColumn<QDate>("fromEnd");
    // frames is the expected number of DateChanged signals, and lastStart and lastEnd the step
    // shown when the play ends.
    QTest::addColumn<int>("frames");
    QTest::addColumn<QDate>("lastStart");
    QTest::addColumn<QDate>("lastEnd");

    // Forward from the 2023 step, the frames are 2024 through 2041, which is 18, and the last is
    // cut at P1 and stops the play.
    QTest::newRow("years forward") << int(ViewMenu::Year) << true << P0 << QDate(2023, 12, 31) << 18
                                   << QDate(2041, 1, 1) << P1;
    // The cut 5-year step is shown, the next start ends the play without a step.
    QTest::newRow("5-years forward") << int(ViewMenu::FiveYears) << true << P0 << QDate(2027, 12, 31) << 3
                                     << QDate(2038, 1, 1) << P1;
    // From the first quarter of 2039, the frames are three more quarters of 2039, four of 2040 and
    // three of 2041, which is 10, and the last is cut at P1.
    QTest::newRow("quarters forward") << int(ViewMenu::Quarter) << true << QDate(2039, 1, 1) << QDate(2039, 3, 31)
                                      << 10 << QDate(2041, 7, 1) << P1;
    // Backward from 2041, the frames are 2040 down to 2024, which is 17. The 2023 year begins
    // before P0, so the play stops at 2024.
    QTest::newRow("years backward") << int(ViewMenu::Year) << false << QDate(2041, 1, 1) << P1 << 17
                                    << QDate(2024, 1, 1) << QDate(2024, 12, 31);
}

void TestViewMenu::playEndsAtThePeriodsEnd()
{
    QFETCH(int, length);
    QFETCH(bool, forward);
    QFETCH(QDate, fromStart);
    QFETCH(QDate, fromEnd);
    QFETCH(int, frames);
    QFETCH(QDate, lastStart);
    QFETCH(QDate, lastEnd);

    ViewMenu& menu = view();
    menu.setTimeStepIndex(length);
    menu.setTimeStep(fromStart, fromEnd, true);
    QSignalSpy spy(&menu, &ViewMenu::DateChanged);
    QList<bool> othersEnabled;
    QAction* play = forward ? menu.m_ForwardAction : menu.m_BackwardAction;
    QAction* opposite = forward ? menu.m_BackwardAction : menu.m_ForwardAction;
    // At each frame this records whether any other control is usable: a step action, the opposite
    // play, or a disabled stop. Every entry is expected to be false.
    connect(&menu, &ViewMenu::DateChanged, this, [&]() {
        othersEnabled << (menu.m_StepForwardAction->isEnabled() || menu.m_StepBackwardAction->isEnabled()
            || opposite->isEnabled() || !menu.m_StopAction->isEnabled());
    });
    // The play runs all its frames before trigger returns, with the frame delay of zero from
    // init(), so the spy is complete on the next line.
    play->trigger();
    // The lambda captures locals by reference, so it is disconnected before they go out of scope
    // on the shared window.
    disconnect(&menu, &ViewMenu::DateChanged, this, nullptr);

    QCOMPARE(spy.count(), frames);
    // One announcement per step, each step following the one before.
    QDate previousStart = fromStart;
    QDate previousEnd = fromEnd;
    for (const QList<QVariant>& step : spy) {
        const QDate stepStart = step.at(0).toDate();
        const QDate stepEnd = step.at(1).toDate();
        // Forward, each start is the day after the previous end. Backward, each end plus one day
        // is the previous start, so no day is skipped or repeated.
        QCOMPARE(forward ? stepStart : stepEnd.addDays(1), forward ? previousEnd.addDays(1) : previousStart);
        previousStart = stepStart;
        previousEnd = stepEnd;
    }
    QCOMPARE(previousStart, lastStart);
    QCOMPARE(previousEnd, lastEnd);
    QCOMPARE(menu.m_StartDateEdit->date(), lastStart);
    // The expected list holds one false for each frame.
    QCOMPARE(othersEnabled, QVector<bool>(frames, false).toList());
    // After the play, its action is unchecked and the controls it disabled are enabled again.
    QVERIFY(!play->isChecked());
    for (QAction* action : { menu.m_StepForwardAction, menu.m_StepBackwardAction, opposite })
        QVERIFY(action->isEnabled());
}

void TestViewMenu::stopEndsThePlayAfterItsFrame()
{
    ViewMenu& menu = view();
    menu.setTimeStepIndex(ViewMenu::Month);
    // One January 2030 step, from which a forward play's first frame is February.
    menu.setTimeStep(QDate(2030, 1, 1), QDate(2030, 1, 31), true);
    // A stop pressed during the frame skips the frame's pause.
    m_App->m_FrameDelay = 20000;
    QSignalSpy spy(&menu, &ViewMenu::DateChanged);
    // Stop is triggered from inside the first frame's DateChanged, before that frame's pause
    // begins.
    connect(&menu, &ViewMenu::DateChanged, menu.m_StopAction, &QAction::trigger);
    QElapsedTimer timer;
    timer.start();
    menu.m_ForwardAction->trigger();
    // Well under the 20-second delay, which shows that the pause was skipped and not waited out.
    QVERIFY(timer.elapsed() < 10000);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(menu.m_StartDateEdit->date(), QDate(2030, 2, 1));
    // The stop flag stays set after the play, and both the stop and play actions are left
    // unchecked.
    QVERIFY(menu.m_Stop);
    QVERIFY(!menu.m_StopAction->isChecked());
    QVERIFY(!menu.m_ForwardAction->isChecked());
    QVERIFY(menu.m_BackwardAction->isEnabled());
}

void TestViewMenu::newLengthIsStoredAfterTheStep()
{
    ViewMenu& menu = view();
    // A length set from code (as a project's is) must not change the order for the user's later choice.
    menu.setTimeStepIndex(ViewMenu::Year);
    QCOMPARE(m_App->m_TimeStepIndex, int(ViewMenu::Year));
    menu.setTimeStep(QDate(2030, 1, 1), QDate(2030, 12, 31), true);
    // The slider is placed on 10 May, the date from which the next length's step is laid out.
    menu.setTimeSliderPosition(QDate(2030, 5, 10));
    QList<int> storedAtTheStep;
    connect(&menu, &ViewMenu::DateChanged, this, [&]() { storedAtTheStep << m_App->m_TimeStepIndex; });
    // Changing the box as the user would both takes a step and stores the new length.
    menu.m_TimeStepBox->setCurrentIndex(ViewMenu::Month);
    disconnect(&menu, &ViewMenu::DateChanged, this, nullptr);

    // During the step the old Year index is still stored, and Month is written only after the
    // step.
    QCOMPARE(storedAtTheStep, QList<int> { ViewMenu::Year });
    QCOMPARE(m_App->m_TimeStepIndex, int(ViewMenu::Month));
    // The step for the new length is the month holding the slider's 10 May.
    QCOMPARE(m_App->m_StartDate, QDate(2030, 5, 1));
    QCOMPARE(m_App->m_EndDate, QDate(2030, 5, 31));
}

void TestViewMenu::sliderTooltipShowsTheStepStart()
{
    ViewMenu& menu = view();
    menu.setTimeStepIndex(ViewMenu::Quarter);
    // The value moves to 1 first, so that setting 0 is a real change and shows the tip.
    menu.m_TimeSlider->setValue(1);
    menu.m_TimeSlider->setValue(0);
    // The start of the quarter that holds P0, not moved to P0.
    QCOMPARE(QToolTip::text(), QStringLiteral("01/01/2023"));
    menu.m_TimeSlider->setValue(menu.m_TimeSlider->maximum());
    // The quarter holding P1 starts on 1 July 2041, and the tip shows month, day and year.
    QCOMPARE(QToolTip::text(), QStringLiteral("07/01/2041"));
    // Placing the slider from code hides the tip and asks for no step.
    QSignalSpy spy(&menu, &ViewMenu::DateChanged);
    menu.setTimeSliderPosition(QDate(2030, 1, 1));
    // Hiding the tip may not be immediate, so QTRY_VERIFY retries until it is hidden.
    QTRY_VERIFY(!QToolTip::isVisible());
    QCOMPARE(spy.count(), 0);
}

void TestViewMenu::actionsHaveTheirIcons()
{
    ViewMenu& menu = view();
    // Each action's 16-pixel pixmap must not be null, and its text names any failing action in the
    // message.
    for (QAction* action : { menu.m_PanToolAction, menu.m_ZoomToolAction, menu.m_SelectToolAction,
             menu.m_ZoomToProjectAction, menu.m_ZoomToUSAAction, menu.m_ZoomToWorldAction, menu.m_FindWellAction,
             menu.m_FindStationAction, menu.m_FindLocationAction, menu.m_MeasureToolAction, menu.m_BackwardAction,
             menu.m_StepBackwardAction, menu.m_StopAction, menu.m_StepForwardAction, menu.m_ForwardAction })
        QVERIFY2(!action->icon().pixmap(16, 16).isNull(), qPrintable(action->text()));
    // The disabled select tool has a picture of its own.
    const QIcon select = menu.m_SelectToolAction->icon();
    QVERIFY(select.pixmap(16, 16, QIcon::Disabled, QIcon::On).toImage()
        != select.pixmap(16, 16, QIcon::Normal, QIcon::On).toImage());
}

void TestViewMenu::findToolsWithoutSitesWarn_data()
{
    QTest::addColumn<bool>("wells");
    QTest::addColumn<QString>("warning");
    QTest::newRow("find well") << true
                               << "No wells have been added to the display yet. \nPlease add wells first!";
    QTest::newRow("find station") << false
                                  << "No stations have been added to the display yet. \nPlease add stations first!";
}

void TestViewMenu::findToolsWithoutSitesWarn()
{
    QFETCH(bool, wells);
    QFETCH(QString, warning);
    QAction* tool = wells ? view().m_FindWellAction : view().m_FindStationAction;
    // The cast gives both branches of the conditional one type, QDialog*.
    QDialog* dialog = wells ? static_cast<QDialog*>(view().m_FindWellDialog) : view().m_FindStationDialog;
    // With no sites on the display, the toggle shows only the warning.
    tool->trigger();
    QCOMPARE(m_Prompts.texts(), QStringList { warning });
    // The title is the application name set in initTestCase.
    QCOMPARE(m_Prompts.messages.first().title, QStringLiteral("Quorvel Explorer"));
    // The refused toggle stays unchecked and its dialog stays hidden.
    QVERIFY(!tool->isChecked());
    QVERIFY(!dialog->isVisible());
}

void TestViewMenu::closingADialogUnchecksItsTool_data()
{
    QTest::addColumn<int>("tool");
    QTest::addColumn<bool>("closeBox");
    // Index order must match the action, dialog and button arrays in
    // closingADialogUnchecksItsTool.
    const char* const names[] = { "find well", "find station", "find location", "measure" };
    for (int tool = 0; tool < 4; ++tool) {
        // Two rows for each tool, one for the Close button and one for the window's close box,
        // which gives eight rows.
        QTest::newRow(qPrintable(QStringLiteral("%1, Close").arg(QLatin1String(names[tool])))) << tool << false;
        QTest::newRow(qPrintable(QStringLiteral("%1, close box").arg(QLatin1String(names[tool])))) << tool << true;
    }
}

void TestViewMenu::closingADialogUnchecksItsTool()
{
    QFETCH(int, tool);
    QFETCH(bool, closeBox);
    ViewMenu& menu = view();
    // Indexed by the tool column: 0 find well, 1 find station, 2 find location, 3 measure.
    QAction* actions[] = { menu.m_FindWellAction, menu.m_FindStationAction, menu.m_FindLocationAction,
        menu.m_MeasureToolAction };
    QDialog* dialogs[] = { menu.m_FindWellDialog, menu.m_FindStationDialog, menu.m_FindLocationDialog,
        menu.m_RulerDialog };
    QPushButton* closeButtons[] = { menu.m_FindWellDialog->pushButton, menu.m_FindStationDialog->pushButton,
        menu.m_FindLocationDialog->pbClose, menu.m_RulerDialog->pbClose };
    QAction* action = actions[tool];
    QDialog* dialog = dialogs[tool];
    if (tool < 2) {
        // Without sites the toggle would refuse: the dialog is shown as the toggle shows it.
        const QSignalBlocker blocker(action);
        action->setChecked(true);
        dialog->showNormal();
    } else {
        action->trigger();
    }
    QVERIFY(action->isChecked());
    QVERIFY(dialog->isVisible());
    if (tool == 3)
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Measure"));

    // close() goes through the same close event as the window's close box.
    if (closeBox)
        dialog->close();
    else
        QTest::mouseClick(closeButtons[tool], Qt::LeftButton);
    QVERIFY(!action->isChecked());
    QVERIFY(!dialog->isVisible());
    // Closing a dialog by either path must show no prompt.
    QVERIFY(m_Prompts.messages.isEmpty());
    // The tool opens the dialog again.
    if (tool >= 2) {
        action->trigger();
        QVERIFY(dialog->isVisible());
        action->trigger();
        QVERIFY(!dialog->isVisible());
    }
}

void TestViewMenu::enterGeographic(const QString& longitude, const QString& latitude)
{
    // setChecked rather than trigger, so calling this again while the tool is on leaves it on
    // instead of toggling it off.
    view().m_FindLocationAction->setChecked(true);
    FindLocationDialog& dialog = finder();
    // The projection is switched only when needed, because choosing one converts whatever the
    // fields hold.
    if (dialog.cbProjection->currentIndex() != FindLocationDialog::Geographic)
        chooseProjection(FindLocationDialog::Geographic);
    dialog.leX->setText(longitude);
    dialog.leY->setText(latitude);
}

void TestViewMenu::chooseProjection(int index)
{
    finder().cbProjection->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, so the signal is emitted by hand.
    emit finder().cbProjection->activated(index);
}

QPointF TestViewMenu::focalPoint() const
{
    double f[3];
    // GetFocalPoint fills all three coordinates, and z is dropped.
    m_App->m_Camera->GetFocalPoint(f);
    return QPointF(f[0], f[1]);
}

void TestViewMenu::firstShowingShowsTheViewCentre()
{
    // Centres the view on these map coordinates at this scale.
    m_Window->m_Canvas->jumpTo(-13500000.0, 4650000.0, 20000.0);
    double xmin, ymin, xmax, ymax;
    m_App->GetViewExtent(&xmin, &ymin, &xmax, &ymax, true);
    double latitude = 0.0, longitude = 0.0;
    // The view's centre in degrees, which the dialog is expected to show. The call returns 0 when
    // the conversion succeeds.
    QCOMPARE(XUtility::mercatorToGeodetic((xmin + xmax) / 2, (ymin + ymax) / 2, "WGE", &latitude, &longitude, "WGE"),
        0);
    // Some other projection was chosen before, but no point yet.
    m_App->m_FindFormatIndex = FindLocationDialog::UTM;
    m_App->m_FindDatumIndex = FindLocationDialog::NAD27;
    view().m_FindLocationAction->trigger();

    FindLocationDialog& dialog = finder();
    QVERIFY(dialog.isVisible());
    // Without a point the dialog opens in Geographic WGS 84, whatever projection and datum were
    // stored, and it writes those choices back to the app data.
    QCOMPARE(dialog.cbProjection->currentIndex(), int(FindLocationDialog::Geographic));
    QCOMPARE(dialog.cbDatum->currentIndex(), int(FindLocationDialog::WGS84));
    // Degrees are shown with six decimals.
    QCOMPARE(dialog.leX->text(), QString::number(longitude, 'f', 6));
    QCOMPARE(dialog.leY->text(), QString::number(latitude, 'f', 6));
    // Checks that the view really sits near this longitude, so the text comparisons are made
    // against a real centre.
    QVERIFY(std::abs(longitude + 121.27) < 0.1);
    QCOMPARE(dialog.labelX->text(), QStringLiteral("Longitude: "));
    QCOMPARE(dialog.labelY->text(), QStringLiteral("Latitude: "));
    // In Geographic the datum box and the UTM group are disabled.
    QVERIFY(!dialog.cbDatum->isEnabled());
    QVERIFY(!dialog.UTMParametersGroup->isEnabled());
    QCOMPARE(m_App->m_FindFormatIndex, int(FindLocationDialog::Geographic));
    QCOMPARE(m_App->m_FindDatumIndex, int(FindLocationDialog::WGS84));
    QCOMPARE(m_App->m_FindX, longitude);
    QCOMPARE(m_App->m_FindY, latitude);
}

void TestViewMenu::restoredUtmShowsItsControls()
{
    m_App->m_FindFormatIndex = FindLocationDialog::UTM;
    m_App->m_FindDatumIndex = FindLocationDialog::NAD83;
    m_App->m_FindX = 612345.5;
    m_App->m_FindY = 4265432.25;
    // Zone index 9 is shown as zone 10, and hemisphere index 1 as South.
    m_App->m_FindZoneIndex = 9;
    m_App->m_FindHemisphereIndex = 1;
    view().m_FindLocationAction->trigger();
    FindLocationDialog& dialog = finder();
    // Restored UTM values are shown with six decimals, while a converted UTM point is shown with
    // two, as in geographicToUtmAndBack.
    QCOMPARE(dialog.leX->text(), QStringLiteral("612345.500000"));
    QCOMPARE(dialog.leY->text(), QStringLiteral("4265432.250000"));
    QCOMPARE(dialog.cbUTMZone->currentText(), QStringLiteral("10"));
    QCOMPARE(dialog.cbHemisphere->currentText(), QStringLiteral("South"));
    QCOMPARE(dialog.cbDatum->currentText(), QStringLiteral("North American 1983"));
    QVERIFY(dialog.cbDatum->isEnabled());
    QVERIFY(dialog.UTMParametersGroup->isEnabled());
    QCOMPARE(dialog.labelX->text(), QStringLiteral("X: "));
}

void TestViewMenu::geographicToUtmAndBack()
{
    enterGeographic(QStringLiteral("-121.500000"), QStringLiteral("38.500000"));
    FindLocationDialog& dialog = finder();
    chooseProjection(FindLocationDialog::UTM);
    double easting = 0.0, northing = 0.0;
    int zone = 0;
    QString hemisphere;
    // The expected easting and northing come from the same conversion in WGS 84 and are compared
    // at the dialog's two decimals.
    QCOMPARE(XUtility::geodeticToUTM(38.5, -121.5, "WGE", &easting, &northing, &zone, &hemisphere, "WGE"), 0);
    QCOMPARE(dialog.leX->text(), QString::number(easting, 'f', 2));
    QCOMPARE(dialog.leY->text(), QString::number(northing, 'f', 2));
    QCOMPARE(dialog.cbUTMZone->currentText(), QStringLiteral("10"));
    // Latitude 38.5 gives hemisphere index 0.
    QCOMPARE(dialog.cbHemisphere->currentIndex(), 0);
    QVERIFY(dialog.cbDatum->isEnabled());
    QVERIFY(dialog.UTMParametersGroup->isEnabled());
    QCOMPARE(dialog.labelX->text(), QStringLiteral("X: "));
    QCOMPARE(m_App->m_FindFormatIndex, int(FindLocationDialog::UTM));
    // The stored point is the unrounded conversion, not the two-decimal text.
    QCOMPARE(m_App->m_FindX, easting);
    QCOMPARE(m_App->m_FindY, northing);

    chooseProjection(FindLocationDialog::Geographic);
    // The round trip through UTM returns the degrees to within 1e-6.
    QVERIFY(std::abs(dialog.leX->text().toDouble() + 121.5) < 1e-6);
    QVERIFY(std::abs(dialog.leY->text().toDouble() - 38.5) < 1e-6);
    // Going back to Geographic forces WGS 84 and disables the datum box again.
    QCOMPARE(dialog.cbDatum->currentIndex(), int(FindLocationDialog::WGS84));
    QVERIFY(!dialog.cbDatum->isEnabled());
    QCOMPARE(dialog.labelY->text(), QStringLiteral("Latitude: "));
    QCOMPARE(m_App->m_FindDatumIndex, int(FindLocationDialog::WGS84));
}

void TestViewMenu::datumChangeInUtm()
{
    enterGeographic(QStringLiteral("-121.500000"), QStringLiteral("38.500000"));
    FindLocationDialog& dialog = finder();
    chooseProjection(FindLocationDialog::UTM);
    // The WGS 84 UTM values, read from the two-decimal text.
    const double easting = dialog.leX->text().toDouble();
    const double northing = dialog.leY->text().toDouble();

    dialog.cbDatum->setCurrentIndex(FindLocationDialog::NAD27);
    // The datum change converts the shown point, which is why activated is emitted here.
    emit dialog.cbDatum->activated(FindLocationDialog::NAD27);
    const double eastingNad27 = dialog.leX->text().toDouble();
    const double northingNad27 = dialog.leY->text().toDouble();
    // NAD 27 lies tens of metres away from WGS 84 in California.
    QVERIFY(std::abs(eastingNad27 - easting) > 10.0);
    QVERIFY(std::abs(northingNad27 - northing) > 10.0);
    QCOMPARE(m_App->m_FindDatumIndex, int(FindLocationDialog::NAD27));
    // The stored X lies within half of the text's last digit, 0.005, of the shown value.
    QVERIFY(std::abs(m_App->m_FindX - eastingNad27) < 0.005);
    QCOMPARE(dialog.cbUTMZone->currentText(), QStringLiteral("10"));

    dialog.cbDatum->setCurrentIndex(FindLocationDialog::WGS84);
    emit dialog.cbDatum->activated(FindLocationDialog::WGS84);
    // Back in WGS 84, the two conversions through rounded text land within 0.05 of the first
    // values.
    QVERIFY(std::abs(dialog.leX->text().toDouble() - easting) < 0.05);
    QVERIFY(std::abs(dialog.leY->text().toDouble() - northing) < 0.05);
    QCOMPARE(m_App->m_FindDatumIndex, int(FindLocationDialog::WGS84));
}

void TestViewMenu::lettersReadAsZero()
{
    // The letters are read as longitude 0, with no warning.
    enterGeographic(QStringLiteral("west"), QStringLiteral("38.5"));
    QTest::mouseClick(finder().pbPanto, Qt::LeftButton);
    const QMap<QString, ZSinglePushPinData>& pins = m_Window->m_Canvas->m_PushPinData->m_PushPins;
    QCOMPARE(pins.size(), 1);
    double x = 0.0, y = 0.0;
    // Longitude 0 gives map x 0, and y is the Mercator value for latitude 38.5.
    XUtility::geodeticToMercator(38.5, 0.0, "WGE", &x, &y, "WGE");
    QCOMPARE(pins.first().m_X, 0.0);
    QCOMPARE(pins.first().m_Y, y);
    QCOMPARE(m_App->m_FindX, 0.0);
    QCOMPARE(m_App->m_FindY, 38.5);
    QVERIFY(m_Prompts.messages.isEmpty());
}

void TestViewMenu::secondPanToLeavesOnePin()
{
    // Starts at scale 50000, which Pan To must keep.
    m_Window->m_Canvas->jumpTo(0.0, 0.0, 50000.0);
    enterGeographic(QStringLiteral("-121.5"), QStringLiteral("38.5"));
    QTest::mouseClick(finder().pbPanto, Qt::LeftButton);
    enterGeographic(QStringLiteral("-120.25"), QStringLiteral("37.75"));
    // The second Pan To replaces the first pin rather than adding another.
    QTest::mouseClick(finder().pbPanto, Qt::LeftButton);

    double x = 0.0, y = 0.0;
    XUtility::geodeticToMercator(37.75, -120.25, "WGE", &x, &y, "WGE");
    const QMap<QString, ZSinglePushPinData>& pins = m_Window->m_Canvas->m_PushPinData->m_PushPins;
    QCOMPARE(pins.size(), 1);
    QCOMPARE(pins.first().m_X, x);
    QCOMPARE(pins.first().m_Y, y);
    QCOMPARE(pins.first().m_Version, QStringLiteral("1.00"));
    // The canvas draws only the one pin.
    QCOMPARE(m_Window->m_Canvas->m_PushPin->m_MainProps->GetNumberOfItems(), 1);
    QVERIFY(std::abs(focalPoint().x() - x) < 1e-3);
    QVERIFY(std::abs(focalPoint().y() - y) < 1e-3);
    // Pan To keeps the map's scale.
    QVERIFY(std::abs(m_App->m_Camera->GetParallelScale() - 50000.0) < 1e-6);
    // Pictures of the window and of the dialog after the pan.
    saveScreenshot(m_Window, QStringLiteral("viewmenu-find-location.png"));
    saveScreenshot(static_cast<QWidget*>(&finder()), QStringLiteral("viewmenu-find-location-dialog.png"));
}

void TestViewMenu::zoomToEndsAtOneScale()
{
    // Two flights, each starting from its own scale, one far out and one close in, given as
    // longitude and latitude.
    const QList<QPair<double, QStringList>> flights = { { 200000.0, { "-121.5", "38.5" } },
        { 3000.0, { "10.25", "-33.5" } } };
    for (const auto& flight : flights) {
        m_Window->m_Canvas->jumpTo(0.0, 0.0, flight.first);
        enterGeographic(flight.second.at(0), flight.second.at(1));
        QTest::mouseClick(finder().pbZoomto, Qt::LeftButton);
        // Zoom To ends at pointZoomScale whatever the starting scale was.
        QVERIFY(std::abs(m_App->m_Camera->GetParallelScale() - m_App->pointZoomScale()) < 1e-6);
    }
}

void TestViewMenu::unconvertiblePointWarns()
{
    m_Window->m_Canvas->jumpTo(1000.0, 2000.0, 50000.0);
    // A latitude of 123 degrees cannot be converted.
    enterGeographic(QStringLiteral("-121.5"), QStringLiteral("123"));
    QTest::mouseClick(finder().pbPanto, Qt::LeftButton);
    QCOMPARE(m_Prompts.texts(), QStringList { "Input parameters are incorrect." });
    QVERIFY(m_Window->m_Canvas->m_PushPinData->m_PushPins.isEmpty());
    // The camera stays where jumpTo put it, and no pin is added.
    QCOMPARE(focalPoint(), QPointF(1000.0, 2000.0));
    // What was typed is kept.
    QCOMPARE(m_App->m_FindY, 123.0);
}

void TestViewMenu::clearTakesThePinOff()
{
    enterGeographic(QStringLiteral("-121.5"), QStringLiteral("38.5"));
    QTest::mouseClick(finder().pbPanto, Qt::LeftButton);
    vtkPropCollection* props = m_Window->m_Canvas->m_PushPin->m_MainProps;
    // The pin's drawn prop, kept so its removal from the renderer can be checked after Clear.
    auto* pin = static_cast<vtkProp*>(props->GetItemAsObject(0));
    QVERIFY(m_App->m_Renderer->HasViewProp(pin));
    QTest::mouseClick(finder().pbClear, Qt::LeftButton);
    QVERIFY(m_Window->m_Canvas->m_PushPinData->m_PushPins.isEmpty());
    QCOMPARE(props->GetNumberOfItems(), 0);
    // Clear removes the pin's data, its prop and its place in the renderer.
    QVERIFY(!m_App->m_Renderer->HasViewProp(pin));
    // Clear without a pin changes nothing.
    QTest::mouseClick(finder().pbClear, Qt::LeftButton);
    QVERIFY(m_Window->m_Canvas->m_PushPinData->m_PushPins.isEmpty());
}

void TestViewMenu::rulerUnits_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QList<int>>("units");
    QTest::addColumn<QString>("shown");
    // Tab 0 is the line and tab 1 the path, and both tabs get the same rows.
    for (int tab : { 0, 1 }) {
        const QString name = tab == 0 ? QStringLiteral("line") : QStringLiteral("path");
        // With no switch the unit stays at index 3, and 1609.344 metres shows as 1.00 mile.
        QTest::newRow(qPrintable(name + ", miles")) << tab << QList<int>() << "1.00";
        // Index 0 shows 1609.344 metres with two decimals.
        QTest::newRow(qPrintable(name + ", to metres")) << tab << QList<int> { 0 } << "1609.34";
        // Each switch converts the shown, rounded value.
        QTest::newRow(qPrintable(name + ", to feet, then kilometres")) << tab << QList<int> { 2, 1 } << "1.61";
        QTest::newRow(qPrintable(name + ", to feet")) << tab << QList<int> { 2 } << "5280.00";
    }
}

void TestViewMenu::rulerUnits()
{
    QFETCH(int, tab);
    QFETCH(QList<int>, units);
    QFETCH(QString, shown);
    // Both tabs start in unit 3, set before initialize() reads them.
    m_App->m_RulerUnit1 = 3;
    m_App->m_RulerUnit2 = 3;
    RulerDialog& ruler = *view().m_RulerDialog;
    ruler.initialize();
    view().m_MeasureToolAction->trigger();
    ruler.tabWidget->setCurrentIndex(tab);
    QLabel* label = tab == 0 ? ruler.lineLengthLabel : ruler.pathLengthLabel;
    QComboBox* combo = tab == 0 ? ruler.cbLineUnit : ruler.cbPathUnit;
    // The length is given in metres.
    if (tab == 0)
        ruler.setLineLength(1609.344);
    else
        ruler.setPathLength(1609.344);
    for (int unit : units) {
        combo->setCurrentIndex(unit);
        // activated is emitted by hand, because setCurrentIndex alone does not convert.
        emit combo->activated(unit);
    }
    QCOMPARE(label->text(), shown);
    // Only the chosen tab's label changes, and the other still shows 0.00.
    QCOMPARE((tab == 0 ? ruler.pathLengthLabel : ruler.lineLengthLabel)->text(), QStringLiteral("0.00"));

    // Closing keeps the units for the next run.
    QTest::mouseClick(ruler.pbClose, Qt::LeftButton);
    // The expected stored unit is the last one chosen, or 3 when none was chosen.
    const int unit = units.isEmpty() ? 3 : units.last();
    QCOMPARE(tab == 0 ? m_App->m_RulerUnit1 : m_App->m_RulerUnit2, unit);
    // The other tab's stored unit stays at 3.
    QCOMPARE(tab == 0 ? m_App->m_RulerUnit2 : m_App->m_RulerUnit1, 3);
}

void TestViewMenu::rulerClear()
{
    view().m_MeasureToolAction->trigger();
    RulerDialog& ruler = *view().m_RulerDialog;
    XCanvas3D* canvas = m_Window->m_Canvas;
    // Each ruler line gets two points and is built, so there is something drawn for Clear to
    // remove.
    for (VPolyline* line : { canvas->m_RulerLine, canvas->m_RulerPath }) {
        line->addPoint(0.0, 0.0, 0.0, 0.0);
        line->addPoint(1000.0, 0.0, 0.009, 0.0);
        line->Build();
        QVERIFY(line->m_MainProps->GetNumberOfItems() > 0);
    }
    ruler.setLineLength(1000.0);
    ruler.setPathLength(2000.0);
    // Clear empties both the line and the path, whichever tab is current.
    QTest::mouseClick(ruler.pbClear, Qt::LeftButton);
    QCOMPARE(ruler.lineLengthLabel->text(), QStringLiteral("0.00"));
    QCOMPARE(ruler.pathLengthLabel->text(), QStringLiteral("0.00"));
    for (VPolyline* line : { canvas->m_RulerLine, canvas->m_RulerPath }) {
        QVERIFY(line->m_MapPoints.isEmpty());
        QCOMPARE(line->m_MainProps->GetNumberOfItems(), 0);
    }
    // Clear leaves the dialog open.
    QVERIFY(ruler.isVisible());
}

void TestViewMenu::closingTheProjectResetsTheTools()
{
    // A pin found, a line and a path measured, every tool on.
    enterGeographic(QStringLiteral("-121.5"), QStringLiteral("38.5"));
    QTest::mouseClick(finder().pbPanto, Qt::LeftButton);
    view().m_MeasureToolAction->trigger();
    XCanvas3D* canvas = m_Window->m_Canvas;
    for (VPolyline* line : { canvas->m_RulerLine, canvas->m_RulerPath }) {
        line->addPoint(0.0, 0.0, 0.0, 0.0);
        line->addPoint(1000.0, 0.0, 0.009, 0.0);
        line->Build();
    }
    RulerDialog& ruler = *view().m_RulerDialog;
    ruler.setLineLength(1000.0);
    ruler.setPathLength(2000.0);
    QList<QAction*> tools { view().m_MeasureToolAction, view().m_FindLocationAction, view().m_FindWellAction,
        view().m_FindStationAction };
    // Find well and find station are checked with their signals blocked, because without sites
    // their toggles would warn and refuse.
    for (QAction* tool : tools.mid(2)) {
        const QSignalBlocker blocker(tool);
        tool->setChecked(true);
    }
    for (QAction* tool : tools)
        QVERIFY(tool->isChecked());

    // Closing the project must switch off every tool and empty what they drew.
    m_Window->m_FileMenu->closeProject();
    // The next project's first redraw brings nothing of them back.
    canvas->redrawLayers();

    for (QAction* tool : tools)
        QVERIFY2(!tool->isChecked(), qPrintable(tool->text()));
    QVERIFY(!finder().isVisible());
    QVERIFY(!ruler.isVisible());
    // The select tool is disabled with no project open.
    QVERIFY(!view().m_SelectToolAction->isEnabled());
    QVERIFY(canvas->m_PushPinData->m_PushPins.isEmpty());
    // The pin and both lines may have no geometry left or may keep an empty one, and either
    // passes.
    vtkPolyData* pin = PropGeometry::first(canvas->m_PushPin->m_MainProps);
    QVERIFY(!pin || pin->GetNumberOfCells() == 0);
    for (VPolyline* line : { canvas->m_RulerLine, canvas->m_RulerPath }) {
        QVERIFY(line->m_MapPoints.isEmpty());
        vtkPolyData* drawn = PropGeometry::first(line->m_MainProps);
        QVERIFY(!drawn || drawn->GetNumberOfCells() == 0);
    }
    // Both measured lengths are reset to 0.00.
    QCOMPARE(ruler.lineLengthLabel->text(), QStringLiteral("0.00"));
    QCOMPARE(ruler.pathLengthLabel->text(), QStringLiteral("0.00"));
}

// Creates the application object and runs every private slot of TestViewMenu.
QTEST_MAIN(TestViewMenu)
#include "tst_viewmenu.moc"
