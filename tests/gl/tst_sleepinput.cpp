#include "app/XUtility.h"

#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <QTest>

#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {
// A window that counts the key presses it receives.
class KeyCounter : public QWidget
{
public:
    int presses = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        ++presses;
        event->accept();
    }
};

// Sends a key press to the window through the X server, as a keyboard would.
bool sendKeyPress(WId window)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XKeyEvent event {};
    event.type = KeyPress;
    event.display = display;
    event.window = static_cast<Window>(window);
    event.root = DefaultRootWindow(display);
    event.subwindow = None;
    event.time = CurrentTime;
    event.x = event.y = event.x_root = event.y_root = 1;
    event.same_screen = True;
    event.keycode = XKeysymToKeycode(display, XK_a);
    const Status sent = XSendEvent(display, event.window, True, KeyPressMask, reinterpret_cast<XEvent*>(&event));
    XSync(display, False);
    XCloseDisplay(display);
    return sent != 0;
}
}

class TestSleepInput : public QObject
{
    Q_OBJECT
private slots:
    void keyboardInputWaitsUntilSleepEnds();
};

void TestSleepInput::keyboardInputWaitsUntilSleepEnds()
{
    KeyCounter window;
    window.setFocusPolicy(Qt::StrongFocus);
    window.resize(200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    window.setFocus();
    // Activation without a window manager can take longer than the default five
    // seconds when many test programs share the display server's machine.
    QVERIFY(QTest::qWaitForWindowActive(&window, 30000));

    // The path works: a key sent now arrives.
    QVERIFY(sendKeyPress(window.winId()));
    QTRY_COMPARE(window.presses, 1);

    bool timerFired = false;
    QTimer::singleShot(20, this, [&timerFired] { timerFired = true; });
    QVERIFY(sendKeyPress(window.winId()));
    XUtility::sleep(300);
    QVERIFY(timerFired);
    QCOMPARE(window.presses, 1);

    // Held back, not lost: it arrives with the next ordinary event processing.
    QTRY_COMPARE(window.presses, 2);
}

QTEST_MAIN(TestSleepInput)
#include "tst_sleepinput.moc"
