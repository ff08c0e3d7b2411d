/*
 * Checks XUtility's wait cursor and sleep helpers against Qt's override-cursor stack.
 * setWaitCursor returns true when it pushed a wait cursor and false when one is already on top,
 * and restoreCursor pops only for a true flag, then clears it. sleep waits for the given
 * milliseconds while serving timers and queued calls, and returns at once for zero or less.
 * cleanup pops every override left behind so each test starts with none.
 */
#include "app/XUtility.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTimer>
#include <QTest>

class TestWaitCursor : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void nestedWaitCursorIsPushedOnce();
    void restoreWithFalseLeavesCursorAlone();
    void waitCursorOverAnotherOverride();
    void sleepZeroReturnsAtOnce();
    void sleepServesTimersAndPostedWork();
};

void TestWaitCursor::cleanup()
{
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

void TestWaitCursor::nestedWaitCursorIsPushedOnce()
{
    bool outer = XUtility::setWaitCursor();
    bool inner = XUtility::setWaitCursor();
    QVERIFY(outer);
    QVERIFY(!inner);
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);

    XUtility::restoreCursor(inner);     // the inner operation ends first
    // The inner flag is false, so nothing was popped and the wait cursor stays.
    QVERIFY(QGuiApplication::overrideCursor());
    XUtility::restoreCursor(outer);
    QVERIFY(!outer);
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestWaitCursor::restoreWithFalseLeavesCursorAlone()
{
    QGuiApplication::setOverrideCursor(Qt::CrossCursor);
    bool wasSet = false;
    XUtility::restoreCursor(wasSet);
    QVERIFY(QGuiApplication::overrideCursor());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
}

void TestWaitCursor::waitCursorOverAnotherOverride()
{
    QGuiApplication::setOverrideCursor(Qt::CrossCursor);
    bool wasSet = XUtility::setWaitCursor();
    QVERIFY(wasSet);
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    XUtility::restoreCursor(wasSet);
    // The pop uncovers the cross cursor, so only one level was pushed over it.
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
}

void TestWaitCursor::sleepZeroReturnsAtOnce()
{
    bool fired = false;
    QTimer::singleShot(0, this, [&fired] { fired = true; });
    QElapsedTimer clock;
    clock.start();
    // Zero and negative times return without processing events, so the zero-delay timer is still
    // pending.
    XUtility::sleep(0);
    XUtility::sleep(-5);
    QVERIFY(clock.elapsed() < 50);
    QVERIFY(!fired);    // no event loop ran
}

void TestWaitCursor::sleepServesTimersAndPostedWork()
{
    int ticks = 0;
    QTimer timer;
    connect(&timer, &QTimer::timeout, this, [&ticks] { ++ticks; });
    timer.start(10);
    bool queued = false;
    QMetaObject::invokeMethod(this, [&queued] { queued = true; }, Qt::QueuedConnection);

    QElapsedTimer clock;
    clock.start();
    XUtility::sleep(120);
    // 120 ms with 5 ms of slack for timer precision; a 10 ms timer fires at least three times in
    // it, and the queued call has run.
    QVERIFY(clock.elapsed() >= 115);
    QVERIFY(clock.elapsed() < 2000);
    QVERIFY(ticks >= 3);
    QVERIFY(queued);
}

QTEST_MAIN(TestWaitCursor)
#include "tst_waitcursor.moc"
