#pragma once

#include "support/WellTestService.h"

#include "shell/Mainform.h"

#include <QStringList>

#include <memory>

class XStationItem;

// What the tests of one well collection in a shown main window share: the local data service, the
// wells the collection is made of, and per test a main window with the collection added. A test class
// derives from it besides QObject.
class WellCollectionFixture
{
protected:
    WellCollectionFixture();
    ~WellCollectionFixture();
    WellCollectionFixture(const WellCollectionFixture&) = delete;
    WellCollectionFixture& operator=(const WellCollectionFixture&) = delete;

    // "Add..." chooses m_WellIDs from now on, until forgetWells.
    void offerWells();
    void forgetWells();
    // Clears the pick, shows a 1000 by 700 main window and adds the collection of m_WellIDs.
    void openCollection();
    // Forgets the collection and deletes the window with it.
    void closeCollection();

    WellTestService m_Service;
    std::unique_ptr<Mainform> m_Window;
    QStringList m_WellIDs;
    XStationItem* m_Item = nullptr;
};
