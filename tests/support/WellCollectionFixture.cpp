#include "support/WellCollectionFixture.h"

#include "app/GAppData.h"
#include "layers/wells/XStationFolder.h"
#include "layers/wells/XStationItem.h"

#include <QTest>

WellCollectionFixture::WellCollectionFixture() = default;

WellCollectionFixture::~WellCollectionFixture() = default;

void WellCollectionFixture::offerWells()
{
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
    m_Service.app->m_SelectedItem = nullptr;
    m_Service.app->m_SelectedFeatureID.clear();
    m_Window = std::make_unique<Mainform>();
    m_Window->resize(1000, 700);
    m_Window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_Window.get()));
    m_Item = m_Service.addCollection();
    QVERIFY(m_Item);
}

void WellCollectionFixture::closeCollection()
{
    m_Item = nullptr;
    m_Window.reset();
}
