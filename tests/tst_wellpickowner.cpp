// Which well the viewers and the exports of a well collection take as the one picked on the map: a
// pick in the collection's own layer, never another layer's feature that has the same number.
#include "support/LayerPick.h"
#include "support/PromptRecorder.h"
#include "support/UrlRecorder.h"
#include "support/WellSeriesFixture.h"
#include "support/WellTestService.h"
#include "support/WellViewerBed.h"
#include "support/XlsxReadBack.h"

#include "app/GAppData.h"
#include "layers/wellcharts/XGWProductionViewerDialog.h"
#include "layers/wellcharts/XGroundwaterLevelReportDialog.h"
#include "layers/wellcharts/XGroundwaterQualityReportDialog.h"
#include "layers/wellcharts/XWEViewerDialog.h"
#include "layers/wellcharts/XWLViewerDialog.h"
#include "layers/wellcharts/XWQViewerDialog.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/ZStationData.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// The six consumers of a pick. The first four are viewers, whose chosen well is read from
// m_CurrentWellID. The last two are exports, whose chosen wells are read back from the sheets of
// the workbook they write.
enum Target { LevelViewer, ProductionViewer, QualityViewer, EfficiencyViewer, LevelExport, QualityExport };

// The fixture's well id as text. It is both the key into m_Data->m_Wells and the id handed to
// LayerPick, so the pick and the collection's entry name the same well.
const QString PickedWell = QString::number(WellSeriesFixture::WellID);

} // namespace

class TestWellPickOwner : public QObject, public WellViewerBed
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void pickOfWhichLayer_data();
    void pickOfWhichLayer();

private:
    // The current well of a new viewer, or the wells of a new workbook (its sheets after "Wells",
    // joined by commas).
    QString wellsTaken(Target target);
    // The sheets of the written book after "Wells".
    static QString wellSheets(const QString& file);

    // Holds the workbooks written by the export cases. Every export writes to a fixed name in it,
    // so a later row overwrites the earlier book.
    QTemporaryDir m_Files;
};

void TestWellPickOwner::initTestCase()
{
    QString error;
    // The error text from startBed is passed as the failure message, so a bed that cannot start
    // reports why rather than only failing.
    QVERIFY2(startBed(QString(), &error), qPrintable(error));
    // The quality export asks for WellSeriesFixture::Analyte, so the analyte list must hold an
    // entry for it before any dialog is built.
    WellTestService::fillList(m_Service.app->m_DBAnalyteList, { "25" }, { "Nitrate as N" });
}

void TestWellPickOwner::init()
{
    // A fresh collection for each data row, so the selection and pick of one row never carry into
    // the next.
    QVERIFY(openBed({ 14 }));
    // Displayed but not selected: only a pick brings it into a viewer or an export.
    m_Data->m_Wells[PickedWell].Selected = false;
}

void TestWellPickOwner::cleanup()
{
    closeBed();
    // The pick is cleared after each row; otherwise a pick made by one row would still be in place
    // for the next and hide a missing one.
    LayerPick::none();
}

void TestWellPickOwner::cleanupTestCase()
{
    stopBed();
}

// The failures come back as marker strings rather than test failures, so the QTEST comparison in
// the caller shows why a book gave no wells.
QString TestWellPickOwner::wellSheets(const QString& file)
{
    XlsxReadBack book;
    if (!book.open(file))
        return QStringLiteral("no book");
    QStringList names = book.sheetNames();
    if (names.value(0) != QLatin1String("Wells"))
        return QStringLiteral("no Wells sheet");
    // mid(1) drops the leading "Wells" sheet. A book with only that sheet gives an empty string,
    // which is what the rows expect without a pick.
    return names.mid(1).join(QLatin1Char(','));
}

QString TestWellPickOwner::wellsTaken(Target target)
{
    // Kept alive until the function returns, so it covers both the construction of a viewer and
    // the whole run of an export.
    const UrlRecorder opened;
    switch (target) {
    case LevelViewer:
        // Each viewer is a temporary built on m_Item. Its current well is read straight after
        // construction and the dialog is destroyed at the end of the statement.
        return XWLViewerDialog(nullptr, m_Item, Qt::WindowFlags()).m_CurrentWellID;
    case ProductionViewer:
        return XGWProductionViewerDialog(nullptr, m_Item, Qt::WindowFlags()).m_CurrentWellID;
    case QualityViewer:
        return XWQViewerDialog(nullptr, m_Item, Qt::WindowFlags()).m_CurrentWellID;
    case EfficiencyViewer:
        return XWEViewerDialog(nullptr, m_Item, Qt::WindowFlags()).m_CurrentWellID;
    case LevelExport: {
        XGroundwaterLevelReportDialog dialog(nullptr, Qt::WindowFlags());
        // The station item must be set before initialize(), which reads the collection from it.
        dialog.m_StationItem = m_Item;
        dialog.initialize();
        // The save-file prompt is answered from this queue, so the answer must be queued before
        // CreateReportClicked asks for it.
        m_Prompts->fileAnswers.enqueue(m_Files.filePath(QStringLiteral("levels.xlsx")));
        dialog.CreateReportClicked();
        return wellSheets(m_Files.filePath(QStringLiteral("levels.xlsx")));
    }
    case QualityExport: {
        XGroundwaterQualityReportDialog dialog(nullptr, Qt::WindowFlags());
        dialog.m_StationItem = m_Item;
        dialog.initialize(0, 0, { QString::number(WellSeriesFixture::Analyte) }, QStringLiteral("0"));
        m_Prompts->fileAnswers.enqueue(m_Files.filePath(QStringLiteral("quality.xlsx")));
        dialog.CreateReportClicked();
        return wellSheets(m_Files.filePath(QStringLiteral("quality.xlsx")));
    }
    }
    // Only reached for an int outside the enum.
    return QString();
}

void TestWellPickOwner::pickOfWhichLayer_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("pickedHere");     // else the same number is picked in another layer
    QTest::addColumn<QString>("taken");

    // Each target yields two rows. A viewer takes "990" with a pick in its own layer and no well
    // otherwise. An export lists "2,9" either way and adds "990" only for a pick in its own layer.
    const struct {
        const char* name;
        Target target;
        const char* withPick;
        const char* withoutPick;
    } targets[] = {
        { "level viewer", LevelViewer, "990", "" },
        { "production viewer", ProductionViewer, "990", "" },
        { "quality viewer", QualityViewer, "990", "" },
        { "efficiency viewer", EfficiencyViewer, "990", "" },
        { "level export", LevelExport, "2,9,990", "2,9" },
        { "quality export", QualityExport, "2,9,990", "2,9" },
    };
    for (const auto& row : targets) {
        QTest::addRow("%s, picked in its layer", row.name) << int(row.target) << true << row.withPick;
        QTest::addRow("%s, picked in another layer", row.name) << int(row.target) << false << row.withoutPick;
    }
}

void TestWellPickOwner::pickOfWhichLayer()
{
    QFETCH(int, target);
    QFETCH(bool, pickedHere);
    // inLayer ties the pick to m_Item's layer. elsewhere gives the same id under another layer,
    // which must not count.
    if (pickedHere)
        LayerPick::inLayer(m_Item, PickedWell);
    else
        LayerPick::elsewhere(PickedWell);
    // Target(target) restores the enum from the int column that the data function stored.
    QTEST(wellsTaken(Target(target)), "taken");
}

QTEST_MAIN(TestWellPickOwner)
#include "tst_wellpickowner.moc"
