/*
 * Drives the per-test life of a shown main window. startService runs once before openWindow and
 * closeWindow are called for each test, and stopService runs at the end. State passes through the
 * service's application object: its project file, dates and canvas.
 */
#include "support/LayerWindowFixture.h"

#include "support/TestMainWindow.h"
#include "support/TestPaths.h"

#include "app/GAppData.h"
#include "app/ObjectStore.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"

#include <QTest>

LayerWindowFixture::LayerWindowFixture() = default;

LayerWindowFixture::~LayerWindowFixture() = default;

void LayerWindowFixture::startService()
{
    XUtility::setProgramDataFolder(TestPaths::binaryDir() + QStringLiteral("/data"));
    QString error;
    // QVERIFY2 returns from this function on failure, so the test stops with the service's error
    // text.
    QVERIFY2(m_Service.start(&error), qPrintable(error));
}

void LayerWindowFixture::openWindow(const QString& projectFileName)
{
    QVERIFY(m_Service.service.injectFault(QStringLiteral("clear")));
    TestMainWindow::show(*m_Service.app, m_Window);
    // A new temporary folder replaces the previous one, which is deleted with it.
    m_Dir = std::make_unique<QTemporaryDir>();
    const QString file = m_Dir->filePath(projectFileName);
    { ObjectStore create(file, true); }
    m_Service.app->m_ProjectFile = file;
}

void LayerWindowFixture::openWindowOver(const QString& projectFileName, const QDate& start, const QDate& end,
                                        const QPointF& centre, double height)
{
    openWindow(projectFileName);
    m_Service.app->m_StartDate = start;
    m_Service.app->m_EndDate = end;
    m_Service.app->m_Canvas->jumpTo(centre.x(), centre.y(), height);
}

void LayerWindowFixture::closeWindow()
{
    // The window goes first, then the project path, and the folder last, so the folder is not
    // removed while the window still uses it.
    m_Window.reset();
    m_Service.app->m_ProjectFile.clear();
    m_Dir.reset();
}

void LayerWindowFixture::stopService()
{
    XUtility::setProgramDataFolder(QString());
}
