#pragma once

#include <QList>
#include <QSize>

#include <memory>

class GAppData;
class Mainform;
class XFolder;

// A main window that the functions of one test program share where they need no fresh one:
// building, showing and deleting a main window costs each function about 0.4 s with software
// rendering. The test says per function whether it may keep the window of the function before,
// and brings a kept window back to its start (what its functions change), so the functions stay
// independent.
class SharedMainWindow
{
public:
    SharedMainWindow() = default;
    ~SharedMainWindow();
    SharedMainWindow(const SharedMainWindow&) = delete;
    SharedMainWindow& operator=(const SharedMainWindow&) = delete;

    // The window of the next function: the open one when keep is true and there is one, else a new
    // one built after the open one is deleted. *built tells which (true: new, not shown yet).
    Mainform& open(bool keep, bool* built);
    // As TestMainWindow::show on the first call: the pick cleared and a window of the size shown
    // (a test failure when it is not exposed); later calls keep that window.
    Mainform& show(GAppData& app, const QSize& size = QSize(1000, 700));
    // The kept window back to how show left it: the folders' layers removed and deleted, no pick,
    // no table in the docks, the view tools reset and the map at the view of its first showing.
    void empty(GAppData& app, const QList<XFolder*>& folders);
    // Deletes the window, and what it left to delete later.
    void close();
    Mainform* get() const { return m_Window.get(); }

private:
    std::unique_ptr<Mainform> m_Window;
    double m_StartView[3] = { 0.0, 0.0, 0.0 };      // focal x, y and the scale of the first showing
};
