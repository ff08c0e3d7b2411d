// The cross-section plot's mouse probe on a shown widget: the box texts for
// a lithology block, a screen, a water level and empty sky, the box opening
// left near the right edge, and the attribute dialog on a right release over
// a well for a user with the right to edit (through the local data service).

#include "app/GAppData.h"
#include "app/UserData.h"
#include "layers/wells/CrossSectionBaseline.h"
#include "layers/wells/CrossSectionOption.h"
#include "layers/wells/WellAttributeDialog.h"
#include "layers/wells/ZStationData.h"
#include "service/WellData.h"
#include "support/ModalAnswer.h"
#include "support/SectionPlotFixture.h"
#include "support/SqliteFile.h"
#include "support/WellTestService.h"

#include <QPushButton>
#include <QTest>

namespace {

// Distances of the fixture's wells; ground 300 at each.
const double kBlockWell = 300.0;
// makeSection puts the screen, 10 to 50 below ground, on this well, so it spans elevations 290 to
// 250.
const double kScreenWell = 100.0;
// makeSection sets this well's water level to 200, which is 100 below its ground.
const double kLevelWell = 500.0;

} // namespace

// initTestCase starts the well service once and takes the block well's ids from it. init resets
// the user's unit system and roles before each test. Every test builds its own shown section
// through makeSection, presses and releases the mouse on it, and reads the plot's probe state
// after a paint.
class TestCrossSectionProbe : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void boxTexts_data();
    void boxTexts();
    void boxOpensLeftNearTheRightEdge();
    void rightReleaseEditsTheWell_data();
    void rightReleaseEditsTheWell();

private:
    // A shown plot with a block, a screen and a water level.
    std::unique_ptr<SectionPlotFixture> makeSection(const QString& blockCode);

    // Started once in initTestCase; the block well borrows the WellID and WellSiteID of the first
    // Well row in its valley database.
    WellTestService m_Service;
    int m_WellID = 0;
    int m_WellSiteID = 0;
};

void TestCrossSectionProbe::initTestCase()
{
    QString error;
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    // rows returns tab-separated lines; with no Well row, value(0) is empty, both ids parse to 0
    // and the check below fails the whole test case.
    const QStringList well = SqliteFile::rows(m_Service.valley(),
        QStringLiteral("select WellID, WellSiteID from Well order by WellID limit 1")).value(0).split('\t');
    m_WellID = well.value(0).toInt();
    m_WellSiteID = well.value(1).toInt();
    QVERIFY(m_WellID > 0 && m_WellSiteID > 0);
}

void TestCrossSectionProbe::init()
{
    // Unit system 1 gives the [ft] labels most rows expect; roles 11 and 14 are the defaults that
    // rightReleaseEditsTheWell replaces per row.
    g_CurrentUser->m_UnitSystemID = 1;
    g_CurrentUser->m_RoleIDs = { 11, 14 };
}

std::unique_ptr<SectionPlotFixture> TestCrossSectionProbe::makeSection(const QString& blockCode)
{
    auto f = std::make_unique<SectionPlotFixture>();
    // Only the block well carries the database ids; wells 2 and 3 use fixed ids that the box texts
    // show.
    f->addWell(m_WellID, kBlockWell, 300).WellSiteID = m_WellSiteID;
    // Depth 0 to 72 under ground 300 puts the block at elevations 300 to 228, so a press at 290
    // lands 10 into it.
    f->addInterval(m_WellID, 0, 72, blockCode, QStringLiteral("Fine sand"));
    f->addWell(2, kScreenWell, 300);
    f->addScreen(2, 10, 50);
    f->addWell(3, kLevelWell, 300);
    SectionPlotFixture::setLevel(3, 200.0);
    f->plot->show();
    return f;
}

void TestCrossSectionProbe::boxTexts_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<double>("distance");
    QTest::addColumn<double>("elevation");
    QTest::addColumn<int>("unitSystem");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("well");

    // Each line is padded with two spaces on both sides; a known code appends [SP] to the
    // description, and Length is 72 - 0 = 72.
    QTest::newRow("lithology block") << "SP" << kBlockWell << 290.0 << 1
                                     << QStringList { "  Fine sand [SP]  ", "  Depth below GS = 0 to 72 [ft]  ",
                                            "  Elevation = 300 to 228 [ft]  ", "  Length = 72 [ft]  " }
                                     << "well";
    // Unit system 2 switches only the unit labels to [m]; the numbers stay 0, 72, 300 and 228, and
    // the description line loses its trailing padding.
    QTest::newRow("unknown code: the description alone")
        << "Unknown" << kBlockWell << 290.0 << 2
        << QStringList { "  Fine sand", "  Depth below GS = 0 to 72 [m]  ", "  Elevation = 300 to 228 [m]  ",
               "  Length = 72 [m]  " }
        << "well";
    // The bar stands 12 + 5 pixels left of the well line, 3 pixels wide.
    QTest::newRow("screen") << "SP" << kScreenWell - 18.5 << 280.0 << 1
                            << QStringList { "  Perforated Interval", "  WellID = 2  ",
                                   "  Depth below GS = 10 to 50 [ft]  ", "  Elevation = 290 to 250 [ft]  ",
                                   "  Section Length = 40  [ft]    " }
                            << "2";
    // The symbol: 16 pixels ending 5 left of the screen bar's place.
    QTest::newRow("water level") << "SP" << kLevelWell - 28.0 << 200.0 << 1
                                 << QStringList { "  GWL = 200 [ft]  " } << "3";
    // 350 is above every well's ground of 300 and x 200 lies between wells, so only the elevation
    // line shows and no well is hovered.
    QTest::newRow("sky") << "SP" << 200.0 << 350.0 << 1 << QStringList { "  Elevation = 350 [ft]  " } << "";
    // With no lines, boxTexts skips the box position checks.
    QTest::newRow("below the axis: nothing") << "SP" << 200.0 << -2.0 << 1 << QStringList {} << "";
}

void TestCrossSectionProbe::boxTexts()
{
    QFETCH(QString, code);
    QFETCH(double, distance);
    QFETCH(double, elevation);
    QFETCH(int, unitSystem);
    QFETCH(QStringList, lines);
    QFETCH(QString, well);

    // Set before the section is built, so the labels come out in this row's units.
    g_CurrentUser->m_UnitSystemID = unitSystem;
    auto f = makeSection(code);
    const QPoint at = f->pixel(distance, elevation);
    QTest::mousePress(f->plot.get(), Qt::LeftButton, {}, at);
    // The probe lines and box are compared only after a paint.
    f->paint();
    QCOMPARE(f->plot->m_ProbeLines, lines);
    // The data rows cannot know the database WellID, so "well" stands for it here.
    QCOMPARE(f->plot->m_HoverWellId, well == QLatin1String("well") ? QString::number(m_WellID) : well);
    if (!lines.isEmpty()) {
        // The box's lower edge stands just under the pointer, its text right of it.
        QCOMPARE(f->plot->m_ProbeBox.left(), at.x());
        QCOMPARE(f->plot->m_ProbeBox.bottom(), at.y());
    }
    // Releasing the left button must clear the box text again.
    QTest::mouseRelease(f->plot.get(), Qt::LeftButton, {}, at);
    f->paint();
    QVERIFY(f->plot->m_ProbeLines.isEmpty());
}

void TestCrossSectionProbe::boxOpensLeftNearTheRightEdge()
{
    auto f = makeSection(QStringLiteral("SP"));
    // x 590 lies past the last well at 500, near the right edge, where a box opening rightwards
    // would leave the plot.
    const QPoint at = f->pixel(590, 350);
    QTest::mousePress(f->plot.get(), Qt::LeftButton, {}, at);
    const QImage image = f->paint();
    const QRect box = f->plot->m_ProbeBox;
    QVERIFY(!box.isEmpty());
    // The box's right edge meets the pointer, mirroring the left-edge case checked in boxTexts.
    QCOMPARE(box.left() + box.width(), at.x());
    // White inside the box, left of the pointer.
    QVERIFY(SectionPlotFixture::isWhite(image.pixel(at.x() - 4, box.center().y())));
    // The box's left column is its border, so it is not white.
    QVERIFY(!SectionPlotFixture::isWhite(image.pixel(box.left(), box.center().y())));
    QTest::mouseRelease(f->plot.get(), Qt::LeftButton, {}, at);
}

void TestCrossSectionProbe::rightReleaseEditsTheWell_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QList<int>>("roles");
    QTest::addColumn<bool>("moveOff");
    QTest::addColumn<int>("opened");

    // Only a right release by a user holding role 11 opens one dialog; role 14 alone or the left
    // button opens none.
    QTest::newRow("right button with role 11") << int(Qt::RightButton) << QList<int> { 11 } << false << 1;
    QTest::newRow("moved off the well, still that well") << int(Qt::RightButton) << QList<int> { 11, 14 } << true << 1;
    QTest::newRow("without role 11") << int(Qt::RightButton) << QList<int> { 14 } << false << 0;
    QTest::newRow("left button") << int(Qt::LeftButton) << QList<int> { 11 } << false << 0;
}

void TestCrossSectionProbe::rightReleaseEditsTheWell()
{
    QFETCH(int, button);
    QFETCH(QList<int>, roles);
    QFETCH(bool, moveOff);
    QFETCH(int, opened);

    g_CurrentUser->m_RoleIDs = roles;
    auto f = makeSection(QStringLiteral("SP"));
    // The window must be exposed before the modal dialog can open over it.
    QVERIFY(QTest::qWaitForWindowExposed(f->plot.get()));
    int dialogs = 0;
    QObject scope;
    // Each dialog is counted and cancelled at once, so its modal loop ends and the release call
    // returns.
    answerModal<WellAttributeDialog>(&scope, [&](WellAttributeDialog* dialog) {
        ++dialogs;
        dialog->pbCancel->click();
    });

    const QPoint block = f->pixel(kBlockWell, 290);
    QTest::mousePress(f->plot.get(), Qt::MouseButton(button), {}, block);
    f->paint();
    // A press with either button over the block sets the hovered well to the block well.
    QCOMPARE(f->plot->m_HoverWellId, QString::number(m_WellID));
    QPoint release = block;
    if (moveOff) {
        release = f->pixel(200, 350);
        // A move with the button still held updates the probe to the sky text, yet the release
        // still edits the well that was pressed on.
        QMouseEvent move(QEvent::MouseMove, release, Qt::NoButton, Qt::MouseButtons(button), Qt::NoModifier);
        QApplication::sendEvent(f->plot.get(), &move);
        f->paint();
        QCOMPARE(f->plot->m_ProbeLines, QStringList { QStringLiteral("  Elevation = 350 [ft]  ") });
    }
    QTest::mouseRelease(f->plot.get(), Qt::MouseButton(button), {}, release);
    QCOMPARE(dialogs, opened);
    // After any release, the plot's pressed-button state is back to 0.
    QCOMPARE(f->plot->m_MouseDown, 0);
}

QTEST_MAIN(TestCrossSectionProbe)
#include "tst_crosssectionprobe.moc"
