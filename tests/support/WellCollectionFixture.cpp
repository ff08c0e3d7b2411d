/*
 * Connects the well collection tests to the folder's well chooser and to a shown main window: the
 * chooser returns m_WellIDs, and closeCollection drops the item pointer before deleting the window
 * that holds it.
 */
#include "support/WellCollectionFixture.h"

#include "support/TestMainWindow.h"

#include "app/GAppData.h"
#include "layers/wells/XStationFolder.h"
#include "layers/wells/XStationItem.h"

#include <QTest>

WellCollectionFixture::WellCollectionFixture() = default;

WellCollectionFixture::~WellCollectionFixture() = default;

void WellCollectionFixture::offerWells()
{
    // Captures this and reads m_WellIDs at each call, so forgetWells must run before the fixture
    // is destroyed.
    XStationFolder::setWellChooser([this](ZStationData*, QStringList* ids) {
        *ids = m_WellIDs;
        return true;
    });
}

void WellCollectionFixture::forgetWells()
{
    XStationFolder::setWellChooser(XStationFolder::WellChooser());
}

void WellCollectionFixture::openCollection()
{
    TestMainWindow::show(*m_Service.app, m_Window);
    m_Item = m_Service.addCollection();
    QVERIFY(m_Item);
}

void WellCollectionFixture::closeCollection()
{
    m_Item = nullptr;
    m_Window.reset();
}
