#pragma once

#include "support/StationTestService.h"

#include "shell/Mainform.h"

#include <memory>

class XPiperFolder;
class XPiperItem;

// What the tests of the demo Piper layer in a shown main window share: the local data service with the
// demo user in the demo project, "Add..." answered with the demo area, and per test a main window
// with the layer added. A test class derives from it besides QObject.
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
    // Clears the pick, shows a 1000 by 700 main window and adds the demo layer.
    void openLayer();
    // Forgets the layer, deletes the window and whatever it left to delete later.
    void closeLayer();
    void stopService();
    XPiperFolder* folder() const;

    StationTestService m_Service;
    std::unique_ptr<Mainform> m_Window;
    XPiperItem* m_Item = nullptr;
};
