#include "support/LayerWindowFixture.h"

#include "support/TestPaths.h"

#include "app/GAppData.h"
#include "app/ObjectStore.h"
#include "app/XUtility.h"

#include <QTest>

LayerWindowFixture::LayerWindowFixture() = default;

LayerWindowFixture::~LayerWindowFixture() = default;

void LayerWindowFixture::startService()
{
    XUtility::setProgramDataFolder(TestPaths::binaryDir() + QStringLiteral("/data"));
    QString error;
    QVERIFY2(m_Service.start(&error), qPrintable(error));
}

void LayerWindowFixture::openWindow(const QString& projectFileName)
{
    QVERIFY(m_Service.service.injectFault(QStringLiteral("clear")));
    m_Service.app->m_SelectedItem = nullptr;
    m_Service.app->m_SelectedFeatureID.clear();
    m_Window = std::make_unique<Mainform>();
    m_Window->resize(1000, 700);
    m_Window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_Window.get()));
    m_Dir = std::make_unique<QTemporaryDir>();
    const QString file = m_Dir->filePath(projectFileName);
    { ObjectStore create(file, true); }
    m_Service.app->m_ProjectFile = file;
}

void LayerWindowFixture::closeWindow()
{
    m_Window.reset();
    m_Service.app->m_ProjectFile.clear();
    m_Dir.reset();
}

void LayerWindowFixture::stopService()
{
    XUtility::setProgramDataFolder(QString());
}
