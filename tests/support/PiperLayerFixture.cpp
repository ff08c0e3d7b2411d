/*
 * Runs the demo Piper layer tests in one shared main window. startService sets up the service, the
 * demo user and the area answer once. openLayer and closeLayer then add and remove the layer for
 * each function, and stopService closes the window and restores the dialog. The folder is always
 * read from the application, not cached.
 */
#include "support/PiperLayerFixture.h"

#include "support/PiperTestLayer.h"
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
    // The user, database and project IDs are set after the service starts, on the application it
    // creates.
    UserData& user = *m_Service.app->m_UserData;
    user.m_UserID = 1;
    user.m_DatabaseID = 2;
    user.m_ProjectID = 1;
    PiperTestLayer::answerWithDemoArea();
}

void PiperLayerFixture::openLayer()
{
    m_Window = &m_Windows.show(*m_Service.app);
    // When the folder is missing, QVERIFY returns before any layer is added.
    QVERIFY(folder());
    m_Item = PiperTestLayer::add(folder());
    QVERIFY(m_Item);
}

void PiperLayerFixture::closeLayer()
{
    // The item pointer is cleared before empty() removes the layer, so it never points to a
    // deleted item.
    m_Item = nullptr;
    m_Windows.empty(*m_Service.app, { folder() });
}

void PiperLayerFixture::stopService()
{
    m_Window = nullptr;
    m_Windows.close();
    // This undoes the demo-area answer that startService installed.
    PiperTestLayer::restoreDialog();
    XUtility::setProgramDataFolder(QString());
}

XPiperFolder* PiperLayerFixture::folder() const
{
    return qobject_cast<XPiperFolder*>(m_Service.app->m_PiperFolder);
}
