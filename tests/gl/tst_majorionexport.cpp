// The major-ion workbook of the Piper layer's two diagram dialogs, read back
// from the saved .xlsx through its XML parts: file names and book kinds, one
// sheet per listed site, the period's samples, the row rule of both kinds
// (presence tests, rounding, milliequivalents, percentages, dates, comments),
// the ID rows and a failed save.
#include "support/PiperLayerFixture.h"
#include "support/PiperTestLayer.h"
#include "support/PromptRecorder.h"
#include "support/TestPaths.h"
#include "support/TestTimePeriod.h"
#include "support/UrlRecorder.h"
#include "support/XlsxReadBack.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "charts/XTableWidget.h"
#include "layers/chemistry/MajorIonExport.h"
#include "layers/chemistry/XIndividualSitePiperDiagramDialog.h"
#include "layers/chemistry/XPiperDiagramDialog.h"
#include "layers/chemistry/XPiperFolder.h"
#include "layers/chemistry/XPiperItem.h"
#include "layers/chemistry/ZPiper.h"
#include "layers/wellcharts/GWPiperModel.h"
#include "platform/SpreadsheetBook.h"
#include "service/DBPiperDiagramData.h"
#include "service/ZTimePeriod.h"
#include "shell/Mainform.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>

// Lets MajorIonExport::Kind serve as a QTest data column and be read back by QFETCH. The
// MajorIonCells alias below exists because the comma in QMap<int, QString> would split the QFETCH
// macro's arguments.
Q_DECLARE_METATYPE(MajorIonExport::Kind)
using MajorIonCells = QMap<int, QString>;

// The fixture provides m_Service, m_Item, startService and openLayer. init and cleanup open and
// close the Piper layer around every test function, so site selections made by one test are made
// on a layer that is closed afterwards.
class TestMajorIonExport : public QObject, public PiperLayerFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void fileNames_data();
    void fileNames();
    void multiSiteSheets();
    void periodSamples();
    void rowRule_data();
    void rowRule();
    void sheetLayout();
    void noData();
    void singleSiteExport();
    void failedSave();

private:
    // The first count sites of the kind that have samples, selected.
    QStringList sitesWithSamples(int kind, int count);
    // The sheets written and saved to path, read back.
    bool writeBack(MajorIonExport::Kind kind, const QList<MajorIonExport::SiteSheet>& sheets, XlsxReadBack* book);
    static MajorIonExport::Sample sample(const QList<double>& ions, const QString& comment = QString());
    static double milliseconds(const QDateTime& time);

    QTemporaryDir m_Folder;
};

void TestMajorIonExport::initTestCase()
{
    qRegisterMetaType<MajorIonExport::Kind>();
    startService();
    // Period 999 is the one init makes current before each layer opens.
    TestTimePeriod::add(*m_Service.app, 999, 0.0, 1e15);
    QVERIFY(m_Folder.isValid());
}

void TestMajorIonExport::init()
{
    // This is set ahead of openLayer so the layer is opened while period 999 is current.
    m_Service.app->m_TimePeriodID = 999;
    openLayer();
}

void TestMajorIonExport::cleanup()
{
    closeLayer();
}

void TestMajorIonExport::cleanupTestCase()
{
    stopService();
}

// Walks the layer's sites in their stored order, skipping other kinds unless kind is negative. It
// stops once count IDs are collected, so the result may be shorter than count, and callers check
// its size. Each kept site is also marked selected, which the multi-site dialog relies on.
QStringList TestMajorIonExport::sitesWithSamples(int kind, int count)
{
    QStringList ids;
    for (PiperSite& each : m_Item->m_PiperData->m_Sites) {
        if (ids.size() == count)
            break;
        if (kind >= 0 && each.m_Kind != kind)
            continue;
        // The numeric part of the ID is passed on, e.g. "W12" gives 12.
        DBPiperDiagramData data(each.m_ID.mid(1).toInt(), each.m_Kind, 0);
        data.run();
        // Sites with fewer than two records are passed over.
        if (data.m_Records.size() < 2)
            continue;
        each.m_Selected = true;
        ids << each.m_ID;
    }
    return ids;
}

// Every call writes the same rule.xlsx, replacing the previous one. The && chain stops at the
// first failure, so a failed fill is never saved and a failed save is never read.
bool TestMajorIonExport::writeBack(
    MajorIonExport::Kind kind, const QList<MajorIonExport::SiteSheet>& sheets, XlsxReadBack* book)
{
    const QString path = m_Folder.filePath(QStringLiteral("rule.xlsx"));
    SpreadsheetBook written(SpreadsheetBook::Kind::Xlsx);
    return MajorIonExport::fill(written, kind, sheets) && written.save(path) && book->open(path);
}

// Builds one sample with a fixed ID and date, 2004-03-15 14:30, which rowRule expects to see
// formatted. Ions are taken by position; QList::value yields 0.0 for any position the list lacks,
// and entries past IonCount are ignored.
MajorIonExport::Sample TestMajorIonExport::sample(const QList<double>& ions, const QString& comment)
{
    MajorIonExport::Sample one;
    one.id = QStringLiteral("4711");
    one.milliseconds = milliseconds(QDateTime(QDate(2004, 3, 15), QTime(14, 30)));
    for (int i = 0; i < MajorIonExport::IonCount; ++i)
        one.ions[i] = ions.value(i);
    one.comment = comment;
    return one;
}

double TestMajorIonExport::milliseconds(const QDateTime& time)
{
    // XUtility gives seconds; the export's samples carry milliseconds.
    return XUtility::dateTimeToSeconds(time) * 1000.0;
}

// An answer without a suffix gains ".xlsx", and an upper-case ".XLS" is kept as typed. The xml
// column says which of the two file signatures the saved file must start with.
void TestMajorIonExport::fileNames_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<bool>("xml");
    QTest::newRow("no suffix") << QStringLiteral("report") << QStringLiteral("report.xlsx") << true;
    QTest::newRow("binary") << QStringLiteral("report.XLS") << QStringLiteral("report.XLS") << false;
    QTest::newRow("xlsx kept") << QStringLiteral("report.xlsx") << QStringLiteral("report.xlsx") << true;
}

void TestMajorIonExport::fileNames()
{
    QFETCH(QString, answer);
    QFETCH(QString, saved);
    QFETCH(bool, xml);
    QTemporaryDir folder;
    const QStringList ids = sitesWithSamples(0, 1);
    QCOMPARE(ids.size(), 1);
    m_Item->FeaturePicked(ids.first(), -1);
    m_Item->DisplayIndividualSitePiperDiagram();
    XIndividualSitePiperDiagramDialog* dialog = m_Item->m_IndividualSiteDialog;
    QVERIFY(dialog);
    // The recorders capture the file prompt, message boxes and opened URLs for the lifetime of
    // these locals, answering file prompts from the queue.
    PromptRecorder prompts;
    UrlRecorder urls;
    prompts.fileAnswers.enqueue(folder.filePath(answer));
    QTest::mouseClick(dialog->pbExport, Qt::LeftButton);
    QCOMPARE(prompts.fileRequests.size(), 1);
    QCOMPARE(prompts.fileRequests.first().caption, QStringLiteral("Save File"));
    QCOMPARE(prompts.fileRequests.first().filter,
        QStringLiteral("Excel Workbook (*.xlsx);;Excel 97-2003 Workbook (*.xls)"));
    const QString path = folder.filePath(saved);
    QVERIFY(QFile::exists(path));
    // Exactly one file is written, so a suffixed answer does not also leave a copy under the typed
    // name.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 1);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray head = file.read(4);
    // The first four bytes tell the two formats apart; exactly one of the two comparisons must
    // hold.
    QCOMPARE(head == QByteArray("PK\x03\x04", 4), xml);
    QCOMPARE(head == QByteArray("\xD0\xCF\x11\xE0", 4), !xml);
    QCOMPARE(urls.urls, QList<QUrl>{ QUrl::fromLocalFile(path) });
    QVERIFY(prompts.messages.isEmpty());
    // Cancelled: nothing written, nothing opened.
    m_Item->m_IndividualSiteDialog->Export_Clicked();
    QCOMPARE(urls.urls.size(), 1);
}

void TestMajorIonExport::multiSiteSheets()
{
    // Any kind, so the three sheets may mix station and well sites.
    const QStringList ids = sitesWithSamples(-1, 3);
    QCOMPARE(ids.size(), 3);
    m_Item->FeaturePicked(ids.first(), -1);
    m_Item->DisplayPiperDiagram();
    XPiperDiagramDialog* dialog = m_Item->m_PiperDialog;
    QVERIFY(dialog);
    QCOMPARE(dialog->m_ControlTable->rowCount(), 3);
    // The table's order, not the layer's.
    dialog->ControlTableHeaderClicked(XPiperDiagramDialog::SiteIdColumn);
    QStringList order;
    for (int row = 0; row < 3; ++row)
        order << dialog->getSiteID(row);
    PromptRecorder prompts;
    UrlRecorder urls;
    const QString path = m_Folder.filePath(QStringLiteral("multi.xlsx"));
    prompts.fileAnswers.enqueue(path);
    QTest::mouseClick(dialog->pbExport, Qt::LeftButton);
    XlsxReadBack book;
    QVERIFY(book.open(path));
    QCOMPARE(book.sheetNames(), order);
    for (int sheet = 0; sheet < 3; ++sheet) {
        const QString id = order.at(sheet);
        // IDs starting with 'S' are labelled as stations, all others as wells.
        const bool station = id.startsWith(QLatin1Char('S'));
        QCOMPARE(book.cell(sheet, 2, 0).text, station ? QStringLiteral("Station ID") : QStringLiteral("Well ID"));
        QCOMPARE(book.cell(sheet, 2, 1).text, id);
        QCOMPARE(book.cell(sheet, 3, 0).text, station ? QStringLiteral("Station Name") : QStringLiteral("Well Name"));
        // The name is compared with its whitespace collapsed by simplified().
        QCOMPARE(book.cell(sheet, 3, 1).text, m_Item->m_PiperData->m_Sites.value(id).m_Name.simplified());
        // The dialog's own cached query for the site gives the records the rows must match.
        const DBPiperDiagramData* data = dialog->m_SiteDataCache.value(id);
        QVERIFY(data);
        // Every sample, in the service's order, from row 6 on without gaps; sample IDs as text.
        QCOMPARE(book.rows(sheet).last(), 5 + int(data->m_Records.size()));
        for (std::size_t i = 0; i < data->m_Records.size(); ++i) {
            const XlsxReadBack::Cell idCell = book.cell(sheet, 6 + int(i), 0);
            QVERIFY(idCell.isText);
            QCOMPARE(idCell.text, QString::number(data->m_Records[i].SampleID));
        }
    }
    QCOMPARE(urls.urls, QList<QUrl>{ QUrl::fromLocalFile(path) });
}

void TestMajorIonExport::periodSamples()
{
    // Six records one day apart, on days 1000 to 1005, with IDs 100 to 105 and Ca equal to their
    // index.
    DBPiperDiagramData data(1, 0, 0);
    const double day = 86400000.0;
    for (int i = 0; i < 6; ++i) {
        SampleResultForPiperDiagram record;
        record.SampleID = 100 + i;
        record.SampleDateTime = 1000.0 * day + i * day;
        record.Ca = i;
        data.m_Records.push_back(record);
    }
    ZTimePeriod period;
    period.m_StartMilliseconds = 1001.0 * day;
    period.m_EndMilliseconds = 1004.0 * day;
    const std::vector<MajorIonExport::Sample> kept = MajorIonExport::periodSamples(data, &period);
    QStringList ids;
    for (const MajorIonExport::Sample& each : kept)
        ids << each.id;
    // Days 1001 and 1004 lie exactly on the period's bounds and are still kept, so both ends are
    // inclusive.
    QCOMPARE(ids, (QStringList{ "101", "102", "103", "104" }));
    // Record 101 has Ca 1, which lands in the Ca slot of the sample's ions.
    QCOMPARE(kept.front().ions[MajorIonExport::Ca], 1.0);
    // Without a period, no sample is kept.
    QVERIFY(MajorIonExport::periodSamples(data, nullptr).empty());
}

void TestMajorIonExport::rowRule_data()
{
    QTest::addColumn<MajorIonExport::Kind>("kind");
    QTest::addColumn<QList<double>>("ions");
    QTest::addColumn<QString>("comment");
    // Expected cells of columns 2 to 26: "" blank, "t:text", else the number.
    QTest::addColumn<MajorIonCells>("cells");
    // The first ion is the CACO3 value; -1 marks it absent. The milliequivalent columns divide by
    // fixed factors, e.g. column 12 is 30.005 to 1 and column 13 is 122.02 to 2.
    const QList<double> carbonates{ -1.0, 30.005, 122.02, 48.0, 35.45, 40.08, 24.31, 22.99, 39.1 };
    // Anions 3 + 1 + 1, cations 2 + 2 + 2.
    QMap<int, QString> carbonateCells{ { 2, "" }, { 3, "30.005" }, { 4, "122.02" }, { 11, "" }, { 12, "1" },
        { 13, "2" }, { 14, "1" }, { 20, "60" }, { 21, "20" }, { 22, "20" } };
    QTest::newRow("no CACO3, multi") << MajorIonExport::MultiSite << carbonates << QString() << carbonateCells;
    QTest::newRow("no CACO3, single") << MajorIonExport::SingleSite << carbonates << QString() << carbonateCells;

    // With CACO3 present as 0, column 11 stays blank in both kinds. Column 20 drops to 0, while
    // columns 21 and 22 share 100 as 50 each, as the sum check in rowRule requires.
    const QList<double> zero{ 0.0, 30.005, 122.02, 48.0, 35.45, 40.08, 24.31, 22.99, 39.1 };
    QTest::newRow("CACO3 0, multi") << MajorIonExport::MultiSite << zero << QString()
                                    << QMap<int, QString>{ { 2, "" }, { 11, "" }, { 20, "0" }, { 21, "50" } };
    // The single-site kind writes CACO3 0 in column 2, where the multi-site kind leaves it blank.
    QTest::newRow("CACO3 0, single") << MajorIonExport::SingleSite << zero << QString()
                                     << QMap<int, QString>{ { 2, "0" }, { 11, "" }, { 20, "0" }, { 21, "50" } };

    // Column 5 is rounded to 6 significant digits, 12.3456789 to 12.3457. The multi-site kind
    // derives column 14 from the rounded value, the single-site kind from the raw one. Three equal
    // cation groups of 2 meq each give 100/3 in column 23.
    const QList<double> fine{ 100.09, -1.0, -1.0, 12.3456789, 35.45, 40.08, 24.31, 22.99, 39.1 };
    QTest::newRow("rounding, multi")
        << MajorIonExport::MultiSite << fine << QString()
        << QMap<int, QString>{ { 5, "12.3457" }, { 14, QString::number(12.3457 * 2 / 96.0, 'g', 12) },
               { 3, "" }, { 4, "" }, { 12, "" }, { 13, "" }, { 23, QString::number(100.0 / 3.0, 'g', 12) } };
    QTest::newRow("rounding, single")
        << MajorIonExport::SingleSite << fine << QString()
        << QMap<int, QString>{ { 5, "12.3457" }, { 14, QString::number(12.3456789 * 2 / 96.0, 'g', 12) } };

    // Multi-site keeps a whitespace-only comment verbatim; single-site drops it and collapses
    // inner runs, e.g. "  two   words " to "two words".
    QTest::newRow("blank comment, multi") << MajorIonExport::MultiSite << fine << QStringLiteral("   ")
                                          << QMap<int, QString>{ { 26, "t:   " } };
    QTest::newRow("blank comment, single") << MajorIonExport::SingleSite << fine << QStringLiteral("   ")
                                           << QMap<int, QString>{ { 26, "" } };
    QTest::newRow("comment, single") << MajorIonExport::SingleSite << fine << QStringLiteral("  two   words ")
                                     << QMap<int, QString>{ { 26, "t:two words" } };
    // All anions are absent and every cation is 0, so the percentage columns are left blank rather
    // than divided by zero. A zero concentration is still written as the number 0.
    const QList<double> none{ -1.0, -1.0, -1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0 };
    QTest::newRow("zero sums") << MajorIonExport::SingleSite << none << QString()
                               << QMap<int, QString>{ { 20, "" }, { 23, "" }, { 25, "" }, { 5, "0" } };
}

void TestMajorIonExport::rowRule()
{
    QFETCH(MajorIonExport::Kind, kind);
    QFETCH(QList<double>, ions);
    QFETCH(QString, comment);
    QFETCH(MajorIonCells, cells);
    // Every row is checked on row 6, the first data row, of the only sheet.
    MajorIonExport::SiteSheet sheet = MajorIonExport::piperLayerSheet(*m_Item->m_PiperData, QStringLiteral("S1234"));
    sheet.samples.push_back(sample(ions, comment));
    XlsxReadBack book;
    QVERIFY(writeBack(kind, { sheet }, &book));
    for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
        const XlsxReadBack::Cell cell = book.cell(0, 6, it.key());
        // An empty expectation means no cell may exist there at all, not merely an empty string.
        if (it.value().isEmpty()) {
            QVERIFY2(!cell.exists, qPrintable(QString::number(it.key())));
        } else if (it.value().startsWith(QLatin1String("t:"))) {
            QVERIFY(cell.isText);
            QCOMPARE(cell.text, it.value().mid(2));
        } else {
            QVERIFY2(cell.exists && !cell.isText, qPrintable(QString::number(it.key())));
            QVERIFY2(std::abs(cell.number - it.value().toDouble()) < 1e-9,
                qPrintable(QStringLiteral("column %1: %2").arg(it.key()).arg(cell.number, 0, 'g', 12)));
        }
    }
    // Both percentage groups add up to 100 whenever their sums are not zero.
    const XlsxReadBack::Cell alkalinity = book.cell(0, 6, 20);
    // The sum check runs only when column 20 exists; the "zero sums" row leaves it out.
    if (alkalinity.exists) {
        double anions = 0.0;
        double cations = 0.0;
        for (int column = 20; column < 23; ++column)
            anions += book.cell(0, 6, column).number;
        for (int column = 23; column < 26; ++column)
            cations += book.cell(0, 6, column).number;
        QVERIFY(std::abs(anions - 100.0) < 1e-9);
        QVERIFY(std::abs(cations - 100.0) < 1e-9);
    }
    // The date as text in the date format, the sample ID as text or number by kind.
    const XlsxReadBack::Cell date = book.cell(0, 6, 1);
    QVERIFY(date.isText);
    // Multi-site writes a 12-hour clock with AM/PM and single-site a 24-hour clock, yet both cells
    // carry the same number format while holding text.
    QCOMPARE(date.text, kind == MajorIonExport::MultiSite ? QStringLiteral("03/15/2004 02:30:00 PM")
                                                          : QStringLiteral("03/15/2004 14:30:00"));
    QCOMPARE(book.styleSummary(date.style), QStringLiteral("numFmt:mm/dd/yyyy hh:mm:ss"));
    const XlsxReadBack::Cell id = book.cell(0, 6, 0);
    // The sample ID is text in the multi-site kind and a number in the single-site kind.
    QCOMPARE(id.isText, kind == MajorIonExport::MultiSite);
    QCOMPARE(kind == MajorIonExport::MultiSite ? id.text : QString::number(id.number), QStringLiteral("4711"));
}

void TestMajorIonExport::sheetLayout()
{
    // The labels follow the ID's first letter: 'S' gives the station labels, anything else the
    // well labels.
    MajorIonExport::SiteSheet sheet = MajorIonExport::piperLayerSheet(*m_Item->m_PiperData, QStringLiteral("S1234"));
    QCOMPARE(sheet.idLabel, QStringLiteral("Station ID"));
    QCOMPARE(sheet.nameLabel, QStringLiteral("Station Name"));
    QCOMPARE(sheet.idCell, QStringLiteral("S1234"));
    QCOMPARE(MajorIonExport::piperLayerSheet(*m_Item->m_PiperData, QStringLiteral("W12")).idLabel,
        QStringLiteral("Well ID"));
    sheet.samples.push_back(sample({ 1, 1, 1, 1, 1, 1, 1, 1, 1 }));
    XlsxReadBack book;
    QVERIFY(writeBack(MajorIonExport::MultiSite, { sheet }, &book));
    QCOMPARE(book.sheetNames(), QStringList{ "S1234" });
    QCOMPARE(book.cell(0, 0, 0).text, QStringLiteral("Concentration of Major Ions"));
    QVERIFY(book.styleSummary(book.cell(0, 0, 0).style).contains(QLatin1String("fill32")));
    QCOMPARE(book.cell(0, 2, 1).text, QStringLiteral("S1234"));
    // The title is on row 0, ID on row 2, name on row 3, headers on row 5 and the one sample on
    // row 6; rows 1 and 4 are not written.
    QCOMPARE(book.rows(0), (QList<int>{ 0, 2, 3, 5, 6 }));
    const QStringList headers = book.row(0, 5);
    // Columns 0 to 26, with the comment last; the rowRule columns index into this header.
    QCOMPARE(headers.size(), 27);
    QCOMPARE(headers.first(), QStringLiteral("t:Sample ID"));
    QCOMPARE(headers.at(11), QStringLiteral("t:CACO3 (meq/L)"));
    QCOMPARE(headers.at(23), QStringLiteral("t:Na + K (%)"));
    QCOMPARE(headers.last(), QStringLiteral("t:Comments"));
    QVERIFY(book.styleSummary(book.cell(0, 5, 3).style).contains(QLatin1String("fill13")));
    // Every column up to 25 is 16 wide, and only the comment column is wider.
    QCOMPARE(book.columnWidth(0, 0), 16.0);
    QCOMPARE(book.columnWidth(0, 25), 16.0);
    QCOMPARE(book.columnWidth(0, 26), 150.0);
}

void TestMajorIonExport::noData()
{
    MajorIonExport::SiteSheet sheet = MajorIonExport::piperLayerSheet(*m_Item->m_PiperData, QStringLiteral("W7"));
    // With noData set and no samples, row 6 holds only a marker whose capitalisation differs
    // between the two kinds.
    sheet.noData = true;
    for (MajorIonExport::Kind kind : { MajorIonExport::MultiSite, MajorIonExport::SingleSite }) {
        XlsxReadBack book;
        QVERIFY(writeBack(kind, { sheet }, &book));
        QCOMPARE(book.cell(0, 6, 0).text,
            kind == MajorIonExport::MultiSite ? QStringLiteral("No data") : QStringLiteral("no data"));
    }
}

void TestMajorIonExport::singleSiteExport()
{
    // Kind 1 here, while fileNames and failedSave use kind 0, so both site kinds go through the
    // single-site dialog.
    const QStringList ids = sitesWithSamples(1, 1);
    QCOMPARE(ids.size(), 1);
    m_Item->FeaturePicked(ids.first(), -1);
    m_Item->DisplayIndividualSitePiperDiagram();
    XIndividualSitePiperDiagramDialog* dialog = m_Item->m_IndividualSiteDialog;
    QVERIFY(dialog);
    PromptRecorder prompts;
    UrlRecorder urls;
    const QString path = m_Folder.filePath(QStringLiteral("single.xlsx"));
    prompts.fileAnswers.enqueue(path);
    // Called directly rather than through the button, with the file answer already queued.
    dialog->Export_Clicked();
    XlsxReadBack book;
    QVERIFY(book.open(path));
    QCOMPARE(book.sheetNames(), ids);
    QCOMPARE(book.cell(0, 2, 0).text, QStringLiteral("Station ID"));
    // The ID cell holds the ID without its leading letter.
    QCOMPARE(book.cell(0, 2, 1).text, ids.first().mid(1));
    // Every row of the sample table, in the model's order, the ID as a number.
    const GWPiperModel& model = *dialog->m_DataModel;
    // The book has one row per model row, in the model's order, after the five rows above.
    QCOMPARE(book.rows(0).last(), 5 + model.rowCount());
    for (int row = 0; row < model.rowCount(); ++row) {
        QCOMPARE(book.cell(0, 6 + row, 0).number,
            model.m_Cells.at(model.cellIndex(row, GWPiperModel::SampleIdColumn)).toDouble());
        // The model's Na value is rounded to 6 significant digits before comparing, matching the
        // export's rounding of concentrations.
        QCOMPARE(book.cell(0, 6 + row, 9).number,
            QString::number(model.m_Cells.at(model.cellIndex(row, GWPiperModel::NaColumn)).toDouble(), 'g', 6)
                .toDouble());
    }
}

void TestMajorIonExport::failedSave()
{
    const QStringList ids = sitesWithSamples(0, 1);
    m_Item->FeaturePicked(ids.first(), -1);
    m_Item->DisplayIndividualSitePiperDiagram();
    XIndividualSitePiperDiagramDialog* dialog = m_Item->m_IndividualSiteDialog;
    QVERIFY(dialog);
    PromptRecorder prompts;
    UrlRecorder urls;
    // A folder stands where the file would go.
    const QString path = m_Folder.filePath(QStringLiteral("taken.xlsx"));
    // The directory at the target path makes the save fail.
    QVERIFY(QDir().mkpath(path));
    prompts.fileAnswers.enqueue(path);
    dialog->Export_Clicked();
    // One message box titled with the application name is the only report. No URL is opened, and
    // the directory is left in place.
    QCOMPARE(prompts.messages.size(), 1);
    QCOMPARE(prompts.messages.first().title, m_Service.app->m_ApplicationName);
    QVERIFY(!prompts.messages.first().text.isEmpty());
    QVERIFY(urls.urls.isEmpty());
    QVERIFY(QFileInfo(path).isDir());
}

// QTEST_MAIN supplies main(); the .moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestMajorIonExport)
#include "tst_majorionexport.moc"
