// The cross-section viewer over a hand-made baseline: the ground profile as
// answered, switched off, or not answered by an offline client, and the
// viewer closed from its own close handling.
#include "support/SectionPlotFixture.h"

#include "app/GAppData.h"
#include "layers/crosssection/CrossSectionBaseline.h"
#include "layers/crosssection/XSectionViewerDialog.h"
#include "layers/wells/CrossSectionOption.h"
#include "layers/wells/ZStationData.h"

#include <QPointer>
#include <QtTest>

#include <memory>

using Profile = QList<ZPoint2D>;
Q_DECLARE_METATYPE(Profile)

class TestCrossSectionViewer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void profileAnswers_data();
    void profileAnswers();
    void profileOffGivesNoValues();
    void offlineClientEndsTheWait();
    void closingFromItsOwnHandlingDeletesLater();

private:
    // A viewer whose elevation client is offline.
    std::unique_ptr<XSectionViewerDialog> viewer();
    static QList<QPointF> points(const Profile& profile);

    std::unique_ptr<GAppData> m_App;
    std::unique_ptr<SectionPlotFixture> m_Fixture;
};

void TestCrossSectionViewer::initTestCase()
{
    m_App = std::make_unique<GAppData>();
}

void TestCrossSectionViewer::init()
{
    m_Fixture = std::make_unique<SectionPlotFixture>();
    CrossSectionBaseline* baseline = m_Fixture->baseline;
    baseline->m_VertexDistances = { 0.0, 300.0, 600.0 };
    baseline->m_ProfileOutdated = false;
}

void TestCrossSectionViewer::cleanup()
{
    m_Fixture.reset();
}

std::unique_ptr<XSectionViewerDialog> TestCrossSectionViewer::viewer()
{
    auto dialog = std::make_unique<XSectionViewerDialog>(nullptr, &m_Fixture->item, Qt::WindowFlags());
    ZMapQuestElevation::Environment offline;
    offline.isOnline = [] { return false; };
    dialog->m_Elevation.setEnvironment(offline);
    return dialog;
}

QList<QPointF> TestCrossSectionViewer::points(const Profile& profile)
{
    QList<QPointF> result;
    for (const ZPoint2D& p : profile)
        result << QPointF(p.x, p.y);
    return result;
}

void TestCrossSectionViewer::profileAnswers_data()
{
    QTest::addColumn<Profile>("answer");
    QTest::addColumn<QList<QPointF>>("expected");
    QTest::newRow("empty answer") << Profile()
                                  << QList<QPointF>({ { 0, -999 }, { 300, -999 }, { 600, -999 } });
    QTest::newRow("one point per vertex takes the vertex distances")
        << Profile({ { 0, 10 }, { 290, 12 }, { 610, 14 } })
        << QList<QPointF>({ { 0, 10 }, { 300, 12 }, { 600, 14 } });
    QTest::newRow("a shorter answer keeps the service's distances")
        << Profile({ { 0, 10 }, { 610, 14 } }) << QList<QPointF>({ { 0, 10 }, { 610, 14 } });
}

void TestCrossSectionViewer::profileAnswers()
{
    QFETCH(Profile, answer);
    QFETCH(QList<QPointF>, expected);
    auto dialog = viewer();
    CrossSectionBaseline* baseline = m_Fixture->baseline;
    baseline->m_ProfileOutdated = true;
    dialog->m_WaitingForProfile = true;
    dialog->GSProfileReady(baseline->m_id, answer);
    QCOMPARE(points(baseline->m_GroundProfile), expected);
    QVERIFY(!baseline->m_ProfileOutdated);
    QVERIFY(!dialog->m_WaitingForProfile);
    // An answer for a baseline that no longer exists only ends the wait.
    dialog->m_WaitingForProfile = true;
    dialog->GSProfileReady(QStringLiteral("gone"), answer);
    QVERIFY(!dialog->m_WaitingForProfile);
}

void TestCrossSectionViewer::profileOffGivesNoValues()
{
    auto dialog = viewer();
    m_Fixture->options().m_GetGSElevation = false;
    m_Fixture->baseline->m_GroundProfile = { ZPoint2D(1, 2) };
    dialog->requestGroundProfile(m_Fixture->baseline->m_id);
    QCOMPARE(points(m_Fixture->baseline->m_GroundProfile),
        QList<QPointF>({ { 0, -999 }, { 300, -999 }, { 600, -999 } }));
}

void TestCrossSectionViewer::offlineClientEndsTheWait()
{
    auto dialog = viewer();
    m_Fixture->options().m_GetGSElevation = true;
    dialog->m_ProfileWaitLimitMs = 60000;
    QElapsedTimer elapsed;
    elapsed.start();
    dialog->requestGroundProfile(m_Fixture->baseline->m_id);
    QVERIFY(elapsed.elapsed() < 5000);
    QVERIFY(!dialog->m_WaitingForProfile);
    QCOMPARE(points(m_Fixture->baseline->m_GroundProfile),
        QList<QPointF>({ { 0, -999 }, { 300, -999 }, { 600, -999 } }));
}

void TestCrossSectionViewer::closingFromItsOwnHandlingDeletesLater()
{
    XStationItem& item = m_Fixture->item;
    item.DisplayCrossSection();
    QPointer<XSectionViewerDialog> dialog = item.m_CrossSectionDialog;
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Cross Sections [") + m_Fixture->data->m_Name + "]");
    dialog->reject();
    QVERIFY(!item.m_CrossSectionDialog);
    QVERIFY(dialog);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!dialog);
}

QTEST_MAIN(TestCrossSectionViewer)
#include "tst_crosssectionviewer.moc"
