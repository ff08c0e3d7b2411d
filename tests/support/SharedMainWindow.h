#pragma once

#include <memory>

class Mainform;

// A main window that the functions of one test program share where they need no fresh one:
// building, showing and deleting a main window costs each function about 0.4 s with software
// rendering. The test says per function whether it may keep the window of the function before;
// it brings a kept window back to its start itself (what that function changes), so the
// functions stay independent.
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
    // Deletes the window, and what it left to delete later.
    void close();
    Mainform* get() const { return m_Window.get(); }

private:
    std::unique_ptr<Mainform> m_Window;
};
