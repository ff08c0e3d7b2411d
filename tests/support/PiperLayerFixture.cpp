#include "support/PiperLayerFixture.h"

#include "support/PiperTestLayer.h"
#include "support/TestMainWindow.h"
#include "support/TestPaths.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "layers/chemistry/XPiperFolder.h"

#include <QTest>

PiperLayerFixture::PiperLayerFixture() = default;

PiperLayerFixture::~PiperLayerFixture() = default;

void PiperLayerFixture::startService()
{
    XUtility::setProgramDataFolder(TestPaths::binaryDir() + QStringLiteral("/data"));
    QString error;
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    UserData& user = *m_Service.app->m_UserData;
    user.m_UserID = 1;
    user.m_DatabaseID = 2;
    user.m_ProjectID = 1;
    PiperTestLayer::answerWithDemoArea();
}

void PiperLayerFixture::openLayer()
{
    TestMainWindow::show(*m_Service.app, m_Window);
    QVERIFY(folder());
    m_Item = PiperTestLayer::add(folder());
    QVERIFY(m_Item);
}

void PiperLayerFixture::closeLayer()
{
    m_Item = nullptr;
    m_Window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void PiperLayerFixture::stopService()
{
    PiperTestLayer::restoreDialog();
    XUtility::setProgramDataFolder(QString());
}

XPiperFolder* PiperLayerFixture::folder() const
{
    return qobject_cast<XPiperFolder*>(m_Service.app->m_PiperFolder);
}
