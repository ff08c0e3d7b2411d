#pragma once

#include <QSize>

#include <memory>

class GAppData;
class Mainform;

// The main window the map tests show.
class TestMainWindow
{
public:
    TestMainWindow() = delete;

    // Clears the application's pick and shows a new main window of the size (1000 by 700 unless
    // given) in window; a test failure when it is not exposed.
    static void show(GAppData& app, std::unique_ptr<Mainform>& window, const QSize& size = QSize(1000, 700));
    // Fills the window's time-period box with the application's periods as a loaded project fills
    // it, at the current period (the first one when the current one is not listed).
    static void fillTimePeriods(GAppData& app, Mainform& window);
};
