#pragma once

#include "support/SharedMainWindow.h"
#include "support/StationTestService.h"

#include "shell/Mainform.h"

class XPiperFolder;
class XPiperItem;

// What the tests of the demo Piper layer in a shown main window share: the local data service with the
// demo user in the demo project, "Add..." answered with the demo area, and one main window for the
// test program with the layer added per function. A test class derives from it besides QObject.
class PiperLayerFixture
{
protected:
    PiperLayerFixture();
    ~PiperLayerFixture();
    PiperLayerFixture(const PiperLayerFixture&) = delete;
    PiperLayerFixture& operator=(const PiperLayerFixture&) = delete;

    // Points the program at the build's data folder, starts the service, makes user 1 of database 2
    // current in project 1 and answers the folder's dialog with the demo area.
    void startService();
    // Clears the pick, shows a 1000 by 700 main window (the one of the function before when there
    // is one) and adds the demo layer.
    void openLayer();
    // Removes the layer and brings the window back to its start (SharedMainWindow::empty).
    void closeLayer();
    void stopService();
    XPiperFolder* folder() const;

    StationTestService m_Service;
    SharedMainWindow m_Windows;
    Mainform* m_Window = nullptr;
    XPiperItem* m_Item = nullptr;
};
