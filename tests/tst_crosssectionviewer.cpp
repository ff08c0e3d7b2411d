// The cross-section viewer over hand-made baselines: the ground profile as
// answered, switched off, or not answered by an offline client; the control
// table's header sort and recolouring and its deferred refresh; and the
// viewer closed from its own close handling.
#include "support/PromptRecorder.h"
#include "support/SectionPlotFixture.h"

#include "app/GAppData.h"
#include "charts/XTableWidget.h"
#include "layers/crosssection/CrossSectionBaseline.h"
#include "layers/crosssection/XSectionViewerDialog.h"
#include "layers/wells/CrossSectionOption.h"
#include "layers/wells/ZStationData.h"

#include <QHeaderView>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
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
    void nameHeaderSortsAndKeepsTheRow();
    void lineColorHeaderRecoloursAll();
    void fastRowMovesRedrawOnce();
    void tableEditsReachTheBaseline();

private:
    // A viewer whose elevation client is offline.
    std::unique_ptr<XSectionViewerDialog> viewer();
    static QList<QPointF> points(const Profile& profile);
    // Two more baselines beside the fixture's "Section A": "Section C", "Section B".
    void addBaselines();
    static QStringList names(const XSectionViewerDialog& dialog);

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

void TestCrossSectionViewer::addBaselines()
{
    for (const char* name : { "Section C", "Section B" }) {
        auto* baseline = new CrossSectionBaseline;
        baseline->m_Owner = m_Fixture->data;
        baseline->m_Name = QString::fromLatin1(name);
        baseline->m_DataOutdated = false;
        baseline->m_ProfileOutdated = false;
        m_Fixture->data->m_Baselines.append(baseline);
    }
}

QStringList TestCrossSectionViewer::names(const XSectionViewerDialog& dialog)
{
    QStringList result;
    for (int row = 0; row < dialog.m_ControlTable->rowCount(); ++row)
        result << dialog.m_ControlTable->item(row, XSectionViewerDialog::NameColumn)->text();
    return result;
}

void TestCrossSectionViewer::nameHeaderSortsAndKeepsTheRow()
{
    addBaselines();
    auto dialog = viewer();
    QCOMPARE(names(*dialog), QStringList({ "Section A", "Section C", "Section B" }));
    const QString id = m_Fixture->data->m_Baselines.at(2)->m_id;
    dialog->SetCurrentRowOnControlTable(id);
    QHeaderView* header = dialog->m_ControlTable->horizontalHeader();
    const QStringList descending({ "Section C", "Section B", "Section A" });
    const QStringList ascending({ "Section A", "Section B", "Section C" });
    for (const QStringList& expected : { descending, ascending }) {
        emit header->sectionClicked(XSectionViewerDialog::NameColumn);
        QCOMPARE(names(*dialog), expected);
        const QList<QTableWidgetItem*> selected = dialog->m_ControlTable->selectedItems();
        QVERIFY(!selected.isEmpty());
        QCOMPARE(dialog->baselineIdOfRow(selected.first()->row()), id);
    }
}

void TestCrossSectionViewer::lineColorHeaderRecoloursAll()
{
    addBaselines();
    PromptRecorder prompts;
    auto dialog = viewer();
    prompts.colorAnswers.enqueue(QColor(10, 200, 30));
    emit dialog->m_ControlTable->horizontalHeader()->sectionClicked(XSectionViewerDialog::ColorColumn);
    QCOMPARE(prompts.colorRequests.size(), 1);
    QCOMPARE(prompts.colorRequests.at(0).initial, QColor(Qt::white));
    for (const CrossSectionBaseline* baseline : qAsConst(m_Fixture->data->m_Baselines))
        QCOMPARE(baseline->m_Color, QColor(10, 200, 30));
    // A cancelled colour dialog changes nothing.
    emit dialog->m_ControlTable->horizontalHeader()->sectionClicked(XSectionViewerDialog::ColorColumn);
    for (const CrossSectionBaseline* baseline : qAsConst(m_Fixture->data->m_Baselines))
        QCOMPARE(baseline->m_Color, QColor(10, 200, 30));
}

void TestCrossSectionViewer::fastRowMovesRedrawOnce()
{
    addBaselines();
    auto dialog = viewer();
    QSignalSpy refreshes(dialog->m_UpdateTimer, &QTimer::timeout);
    for (int row : { 1, 2, 0, 1, 2 })
        dialog->m_ControlTable->setCurrentCell(row, 0);
    QVERIFY(dialog->m_UpdateTimer->isActive());
    QCOMPARE(dialog->m_UpdateTimer->interval(), 300);
    QCOMPARE(refreshes.count(), 0);
    QTRY_COMPARE(refreshes.count(), 1);
    QCOMPARE(m_Fixture->item.m_CurrentBaseline, m_Fixture->data->m_Baselines.at(2));
    QVERIFY(!dialog->m_UpdateTimer->isActive());
}

void TestCrossSectionViewer::tableEditsReachTheBaseline()
{
    auto dialog = viewer();
    CrossSectionBaseline* baseline = m_Fixture->baseline;
    m_App->m_Modified = false;
    dialog->m_ControlTable->item(0, XSectionViewerDialog::NameColumn)->setText(QStringLiteral("North"));
    QCOMPARE(baseline->m_Name, QStringLiteral("North"));
    QVERIFY(m_App->m_Modified);
    dialog->m_ControlTable->item(0, XSectionViewerDialog::CommentsColumn)->setText(QStringLiteral("to the river"));
    QCOMPARE(baseline->m_Comments, QStringLiteral("to the river"));
    dialog->m_ControlTable->item(0, XSectionViewerDialog::OnOffColumn)->setCheckState(Qt::Unchecked);
    QVERIFY(!baseline->m_Visible);
    dialog->m_ControlTable->item(0, XSectionViewerDialog::OnOffColumn)->setCheckState(Qt::Checked);
    QVERIFY(baseline->m_Visible);
}

QTEST_MAIN(TestCrossSectionViewer)
#include "tst_crosssectionviewer.moc"
