#pragma once

#include "support/WellTestService.h"

#include "shell/Mainform.h"

#include <QDate>
#include <QPointF>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// What the map layer tests share: the local data service on the demo data, and per test a shown main
// window over a fresh, empty project file in a temporary folder. A test class derives from it besides
// QObject.
class LayerWindowFixture
{
protected:
    LayerWindowFixture();
    ~LayerWindowFixture();
    LayerWindowFixture(const LayerWindowFixture&) = delete;
    LayerWindowFixture& operator=(const LayerWindowFixture&) = delete;

    // Points the program at the build's data folder and starts the service.
    void startService();
    // Clears the service's faults and the pick, shows a 1000 by 700 main window and makes the project
    // file of that name in a new temporary folder current.
    void openWindow(const QString& projectFileName);
    // openWindow, then the program's date window set and the view centred on the map point at that
    // height.
    void openWindowOver(const QString& projectFileName, const QDate& start, const QDate& end,
                        const QPointF& centre, double height);
    // Deletes the window, forgets the project file and removes its folder.
    void closeWindow();
    void stopService();

    WellTestService m_Service;
    std::unique_ptr<Mainform> m_Window;
    std::unique_ptr<QTemporaryDir> m_Dir;
};
