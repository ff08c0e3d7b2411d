/*
 * Checks the status widgets through their public calls and member widgets: the progress bar's two
 * bars and labels, the status bar labels, the splash screen's drawn message and progress strip,
 * and the update timer that refreshes a canvas. PendingEvent posts a queued call to tell whether
 * an operation processed pending events, and hasColor scans a grabbed image for an exact colour.
 * Several tests depend on call order. A bar's maximum must be set before a larger value fits. The
 * timer refreshes only when its readiness check passes and the canvas size differs from the last
 * refresh.
 */
#include "app/XProgressBar.h"
#include "app/XStatusBarLabels.h"
#include "app/XUpdateTimer.h"
#include "charts/XSplashScreen.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

namespace {
// Counts how often a posted call ran, to tell whether an operation let
// pending events run.
struct PendingEvent {
    // Rises only when the event loop runs the posted call, so 0 after an operation means it
    // processed no events.
    int ran = 0;
    void post()
    {
        // The lambda captures this, so the PendingEvent must outlive any event processing that may
        // run it.
        QMetaObject::invokeMethod(qApp, [this]() { ++ran; }, Qt::QueuedConnection);
    }
};

// The area is clipped to the image so pixel reads stay inside it. Comparison is exact, so grabs
// are converted to RGB32 first.
bool hasColor(const QImage& image, const QRect& area, const QColor& color)
{
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (image.pixelColor(x, y) == color)
                return true;
    return false;
}
} // namespace

class TestStatusWidgets : public QObject
{
    Q_OBJECT
private slots:
    void progressInitialState();
    void maximumIsSetBeforeValue_data();
    void maximumIsSetBeforeValue();
    void hideLeavesFirstBarBusy();
    void busyStepChangesNothing_data();
    void busyStepChangesNothing();
    void setMessageDoesNotShowWidget();
    void updateProgressShowsBarNotLabel();

    void statusTextsAreSimplified_data();
    void statusTextsAreSimplified();

    void splashDrawing();

    void updateTimerRefreshesOnceAfterRestarts();
    void updateTimerWaitsForSetUp();
};

// A fresh bar shows the first bar with its default labels, hides the second pair, and fixes both
// bars at 200 by 14 with no text.
void TestStatusWidgets::progressInitialState()
{
    XProgressBar progress;
    QCOMPARE(progress.m_FirstLabel->text(), QStringLiteral("Reading: "));
    QCOMPARE(progress.m_SecondLabel->text(), QStringLiteral("test"));
    QVERIFY(!progress.m_FirstBar->isHidden());
    QVERIFY(progress.m_SecondLabel->isHidden());
    QVERIFY(progress.m_SecondBar->isHidden());
    for (QProgressBar* bar : {progress.m_FirstBar, progress.m_SecondBar}) {
        QCOMPARE(bar->size(), QSize(200, 14));
        QCOMPARE(bar->minimumSize(), QSize(200, 14));
        QCOMPARE(bar->maximumSize(), QSize(200, 14));
        QVERIFY(!bar->isTextVisible());
    }
}

void TestStatusWidgets::maximumIsSetBeforeValue_data()
{
    QTest::addColumn<bool>("second");
    QTest::newRow("first bar") << false;
    QTest::newRow("second bar") << true;
}

void TestStatusWidgets::maximumIsSetBeforeValue()
{
    QFETCH(bool, second);
    XProgressBar progress;
    progress.hide();
    // From the busy range 0..0 a value of 150 only fits once the maximum is set.
    if (second) {
        progress.setSecondProgress(0, 0);
        progress.setSecondProgress(150, 200);
    } else {
        progress.setProgress(150, 200);
    }
    QProgressBar* bar = second ? progress.m_SecondBar : progress.m_FirstBar;
    QCOMPARE(bar->maximum(), 200);
    QCOMPARE(bar->value(), 150);
}

// Hiding does more than hide. The second bar and label are hidden, modality returns to NonModal,
// and the first bar goes back to the busy range 0..0 with value 0.
void TestStatusWidgets::hideLeavesFirstBarBusy()
{
    XProgressBar progress;
    progress.show();
    progress.showSecondBar(true);
    progress.setProgress(7, 10);
    progress.setSecondProgress(3, 4);
    progress.setWindowModality(Qt::ApplicationModal);

    progress.hide();
    QVERIFY(!progress.isVisible());
    QVERIFY(progress.m_SecondLabel->isHidden());
    QVERIFY(progress.m_SecondBar->isHidden());
    QCOMPARE(progress.windowModality(), Qt::NonModal);
    QCOMPARE(progress.m_FirstBar->minimum(), 0);
    QCOMPARE(progress.m_FirstBar->maximum(), 0);
    QCOMPARE(progress.m_FirstBar->value(), 0);
}

void TestStatusWidgets::busyStepChangesNothing_data()
{
    QTest::addColumn<bool>("second");
    QTest::newRow("first bar") << false;
    QTest::newRow("second bar") << true;
}

void TestStatusWidgets::busyStepChangesNothing()
{
    QFETCH(bool, second);
    XProgressBar progress;
    progress.hide();
    if (second)
        progress.setSecondProgress(0, 0);
    QProgressBar* bar = second ? progress.m_SecondBar : progress.m_FirstBar;
    auto stepBy = [&](int step) { second ? progress.stepSecondBy(step) : progress.stepBy(step); };

    // In the busy range a step changes no value and processes no events; once the maximum is 10,
    // steps of 3 and 2 give 5 and the posted call has run once.
    PendingEvent pending;
    pending.post();
    stepBy(3);
    QCOMPARE(bar->value(), 0);
    QCOMPARE(pending.ran, 0);

    second ? progress.setSecondMaximum(10) : progress.setMaximum(10);
    stepBy(3);
    stepBy(2);
    QCOMPARE(bar->value(), 5);
    QCOMPARE(pending.ran, 1);
}

void TestStatusWidgets::setMessageDoesNotShowWidget()
{
    XProgressBar progress;
    progress.hide();
    // The first bar is expected not hidden after setMessage even though showFirstBar(false) came
    // first.
    progress.showFirstBar(false);
    PendingEvent pending;
    pending.post();
    progress.setMessage(QStringLiteral("Downloading groundwater level data..."));
    QCOMPARE(progress.m_FirstLabel->text(), QStringLiteral("Downloading groundwater level data..."));
    QVERIFY(!progress.m_FirstBar->isHidden());
    QVERIFY(progress.isHidden());
    // setMessage processed the pending event yet left the widget hidden.
    QCOMPARE(pending.ran, 1);

    progress.setSecondMessage(QStringLiteral("Well 12"));
    QCOMPARE(progress.m_SecondLabel->text(), QStringLiteral("Well 12"));
    // The second message is stored while its label stays hidden.
    QVERIFY(progress.m_SecondLabel->isHidden());
}

// updateProgress shows the widget and bar with the given range and value, keeping the text while
// its label is hidden.
void TestStatusWidgets::updateProgressShowsBarNotLabel()
{
    XProgressBar progress;
    progress.hide();
    progress.showFirstBar(false);
    progress.updateProgress(2, 5, QStringLiteral("Loading"));
    QVERIFY(progress.isVisible());
    QVERIFY(!progress.m_FirstBar->isHidden());
    QVERIFY(progress.m_FirstLabel->isHidden());
    QCOMPARE(progress.m_FirstLabel->text(), QStringLiteral("Loading"));
    QCOMPARE(progress.m_FirstBar->maximum(), 5);
    QCOMPARE(progress.m_FirstBar->value(), 2);
}

// Label 0 to 3 picks the projected, geographic, elevation or notice setter; visible is how many
// labels show afterwards. Whitespace runs collapse to one space and ends are trimmed. An empty
// text still shows its label, except the notice.
void TestStatusWidgets::statusTextsAreSimplified_data()
{
    QTest::addColumn<int>("label");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("visible");

    QTest::newRow("projected") << 0 << "  12   34 " << "12 34" << 1;
    QTest::newRow("geographic") << 1 << "\t-120.5\n 36.2" << "-120.5 36.2" << 1;
    QTest::newRow("elevation") << 2 << " Elevation:  350 ft " << "Elevation: 350 ft" << 1;
    QTest::newRow("empty text shows the label") << 2 << "" << "" << 1;
    QTest::newRow("notice") << 3 << " Zoom in  to see \"Street map\" " << "Zoom in to see \"Street map\"" << 1;
    QTest::newRow("empty notice stays hidden") << 3 << "" << "" << 0;
}

void TestStatusWidgets::statusTextsAreSimplified()
{
    QFETCH(int, label);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(int, visible);

    XStatusBarLabels labels;
    const QList<QLabel*> all = labels.findChildren<QLabel*>();
    // All four labels start hidden, so any shown label comes from the setter under test.
    QCOMPARE(all.size(), 4);
    for (QLabel* l : all)
        QVERIFY(l->isHidden());

    if (label == 0)
        labels.setUTMText(text);
    else if (label == 1)
        labels.setLngLatText(text);
    else if (label == 2)
        labels.setElevationText(text);
    else
        labels.setNoticeText(text);

    int shownLabels = 0;
    for (QLabel* l : all) {
        if (!l->isHidden()) {
            ++shownLabels;
            QCOMPARE(l->text(), shown);
        }
    }
    QCOMPARE(shownLabels, visible);
    // Only elevation and notice texts read back; the other setters leave both empty.
    QCOMPARE(labels.elevationText(), label == 2 ? shown : QString());
    QCOMPARE(labels.noticeText(), label == 3 ? shown : QString());
    // A notice leaves again with an empty text.
    labels.setNoticeText(QString());
    QCOMPARE(labels.noticeText(), QString());
    // Clearing the notice hides only that label; the others keep their state.
    QCOMPARE(int(std::count_if(all.cbegin(), all.cend(), [](QLabel* l) { return !l->isHidden(); })),
        label == 3 ? 0 : visible);
}

// Draws on a white 400 by 300 pixmap and checks exact colours: message text green (0, 125, 0) in a
// band near the bottom, and yellow only for the progress outline.
void TestStatusWidgets::splashDrawing()
{
    QPixmap pixmap(400, 300);
    pixmap.fill(Qt::white);
    XSplashScreen splash(pixmap, Qt::SplashScreen | Qt::WindowStaysOnTopHint);
    QSignalSpy messages(&splash, &QSplashScreen::messageChanged);
    const QColor green(0, 125, 0);
    const QColor yellow(255, 255, 0);
    const int h = 300;
    const QRect textArea(6, h - 58, 394, 20);

    splash.setMessage(QStringLiteral("Checking for updates..."));
    QCOMPARE(messages.size(), 1);
    // messageChanged fires once with the plain message text.
    QCOMPARE(messages.first().first().toString(), QStringLiteral("Checking for updates..."));
    QImage image = splash.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY(hasColor(image, textArea, green));
    // The first message draws no progress strip at all.
    QVERIFY(!hasColor(image, image.rect(), yellow));

    // Progress 0 of 100: a strip of width 0, i.e. its one-pixel outline only.
    splash.setMessage(QStringLiteral("System ready"));
    image = splash.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY(hasColor(image, textArea, green));
    // The outline's left edge at x 4 covers rows h-43 to h-40; nothing yellow lies right of it in
    // the strip's band or above h-43.
    QCOMPARE(image.pixelColor(4, h - 43), yellow);
    QCOMPARE(image.pixelColor(4, h - 40), yellow);
    QVERIFY(!hasColor(image, QRect(5, h - 45, 395, 8), yellow));
    QVERIFY(!hasColor(image, QRect(0, 0, 400, h - 43), yellow));
}

// Five restarts 5 ms apart each cancel the pending 300 ms shot, so one refresh runs after the
// last. A restart with the canvas size unchanged since that refresh does nothing, and a new size
// refreshes again.
void TestStatusWidgets::updateTimerRefreshesOnceAfterRestarts()
{
    QWidget canvas;
    canvas.resize(300, 200);
    int refreshes = 0;
    XUpdateTimer timer;
    timer.setTarget([]() { return true; }, &canvas, [&refreshes]() { ++refreshes; });
    // What the dock resize handlers do on every resize.
    auto restart = [&timer](int interval) {
        timer.stop();
        timer.setSingleShot(true);
        timer.start(interval);
    };

    // A resize in progress: the size changes before every restart.
    for (int i = 0; i < 5; ++i) {
        canvas.resize(300 + 10 * i, 200);
        restart(300);
        QTest::qWait(5);
    }
    QTRY_COMPARE(refreshes, 1);
    QTest::qWait(50);
    QCOMPARE(refreshes, 1);
    // Single shot, so nothing stays armed after firing.
    QVERIFY(!timer.isActive());

    // Same canvas size as at the last refresh: nothing to do.
    restart(20);
    QTest::qWait(100);
    QCOMPARE(refreshes, 1);

    canvas.resize(310, 200);
    restart(20);
    QTRY_COMPARE(refreshes, 2);
}

// While the readiness check returns false a timeout refreshes nothing and does not re-arm; once it
// returns true, a new start refreshes.
void TestStatusWidgets::updateTimerWaitsForSetUp()
{
    QWidget canvas;
    canvas.resize(300, 200);
    bool setUp = false;
    int refreshes = 0;
    XUpdateTimer timer;
    timer.setTarget([&setUp]() { return setUp; }, &canvas, [&refreshes]() { ++refreshes; });

    timer.setSingleShot(true);
    timer.start(10);
    QTest::qWait(80);
    QCOMPARE(refreshes, 0);
    QVERIFY(!timer.isActive());

    setUp = true;
    timer.start(10);
    QTRY_COMPARE(refreshes, 1);
}

QTEST_MAIN(TestStatusWidgets)
#include "tst_statuswidgets.moc"
