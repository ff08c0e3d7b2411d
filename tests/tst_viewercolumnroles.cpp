// The role columns of the well viewers' data tables follow the signed-in user's roles even when
// the header state restored from the settings file was saved under another login: the settings
// belong to the system user, not to the program's login.
#include "support/WellViewerBed.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "framework/XTableView.h"
#include "layers/wellcharts/GWLevelModel.h"
#include "layers/wellcharts/GWQModel.h"
#include "layers/wellcharts/WellEfficiencyModel.h"
#include "layers/wellcharts/XWEViewerDialog.h"
#include "layers/wellcharts/XWLViewerDialog.h"
#include "layers/wellcharts/XWQViewerDialog.h"
#include "layers/wells/XStationItem.h"

#include <QTest>

#include <memory>

namespace {

// Names which of the three well viewer dialogs a data row opens.
enum class Viewer { Level, Quality, Efficiency };

// Builds the chosen viewer with no parent and default window flags around the bed's station item;
// the final nullptr is reached only for a value outside the three enumerators.
std::unique_ptr<XSiteViewerDialog> openWellViewer(Viewer kind, XStationItem* item)
{
    switch (kind) {
    case Viewer::Level: return std::make_unique<XWLViewerDialog>(nullptr, item, Qt::WindowFlags());
    case Viewer::Quality: return std::make_unique<XWQViewerDialog>(nullptr, item, Qt::WindowFlags());
    case Viewer::Efficiency: return std::make_unique<XWEViewerDialog>(nullptr, item, Qt::WindowFlags());
    }
    return nullptr;
}

} // namespace

// Registers Viewer with Qt's meta-type system so it can be a QTest data column and be read back by
// QFETCH.
Q_DECLARE_METATYPE(Viewer)

class TestViewerColumnRoles : public QObject, public WellViewerBed
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    // Each column and role pair appears twice, once with the saving login holding the role and the
    // opening login lacking it, and once the other way round, so the restored header state always
    // disagrees with the second login.
    void roleColumnsAfterRestoredHeader_data();
    void roleColumnsAfterRestoredHeader();
};

// The bed is started once for the run; cleanup closes it after each test and cleanupTestCase stops
// it, so every test opens it afresh with openBed.
void TestViewerColumnRoles::initTestCase()
{
    QString error;
    QVERIFY2(startBed(QString(), &error), qPrintable(error));
}

void TestViewerColumnRoles::cleanup()
{
    closeBed();
}

void TestViewerColumnRoles::cleanupTestCase()
{
    stopBed();
}

void TestViewerColumnRoles::roleColumnsAfterRestoredHeader_data()
{
    QTest::addColumn<Viewer>("viewer");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("role");
    QTest::addColumn<bool>("savedWithRole");    // the login that left the header state
    QTest::addColumn<bool>("openedWithRole");   // the login that opens the viewer next

    QTest::newRow("level EDD, role lacking") << Viewer::Level << int(GWLevelModel::EddColumn) << 15 << true << false;
    QTest::newRow("level EDD, role held") << Viewer::Level << int(GWLevelModel::EddColumn) << 15 << false << true;
    QTest::newRow("level Dubious, role lacking")
        << Viewer::Level << int(GWLevelModel::DubiousColumn) << 14 << true << false;
    QTest::newRow("level Dubious, role held") << Viewer::Level << int(GWLevelModel::DubiousColumn) << 14 << false
                                              << true;
    QTest::newRow("quality Dubious, role lacking")
        << Viewer::Quality << int(GWQModel::DubiousColumn) << 14 << true << false;
    QTest::newRow("quality Dubious, role held") << Viewer::Quality << int(GWQModel::DubiousColumn) << 14 << false
                                                << true;
    QTest::newRow("efficiency Dubious, role lacking")
        << Viewer::Efficiency << int(WellEfficiencyModel::DubiousColumn) << 14 << true << false;
    QTest::newRow("efficiency Dubious, role held")
        << Viewer::Efficiency << int(WellEfficiencyModel::DubiousColumn) << 14 << false << true;
}

void TestViewerColumnRoles::roleColumnsAfterRestoredHeader()
{
    QFETCH(Viewer, viewer);
    QFETCH(int, column);
    QFETCH(int, role);
    QFETCH(bool, savedWithRole);
    QFETCH(bool, openedWithRole);
    // Role 11 is held by both logins, so only the tested role differs between them.
    const QList<int> others = { 11 };

    // openBed takes the role ids of the first login, with or without the tested role.
    QVERIFY(openBed(savedWithRole ? others + QList<int> { role } : others));
    {
        // Closing saves the header state with the column as this login sees it.
        auto first = openWellViewer(viewer, m_Item);
        // Before any state is restored, the column is hidden exactly when this login lacks the
        // role.
        QCOMPARE(first->m_DataTable->isColumnHidden(column), !savedWithRole);
    }
    // Only the current user's role list changes; the header state the first viewer saved stays, so
    // the second viewer has to override it.
    m_Service.app->m_UserData->m_RoleIDs = openedWithRole ? others + QList<int> { role } : others;
    auto next = openWellViewer(viewer, m_Item);
    // The column's visibility follows the second login, not the saved header.
    QCOMPARE(next->m_DataTable->isColumnHidden(column), !openedWithRole);
}

QTEST_MAIN(TestViewerColumnRoles)
#include "tst_viewercolumnroles.moc"
