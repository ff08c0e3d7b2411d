// The major-ion workbook in the binary (.xls) format, read back with FreeXL:
// one sheet per site in the given order, the title, ID and header rows, the
// sample's numbers, date text and the empty cells of unmeasured carbonates.
#include "app/XUtility.h"
#include "layers/chemistry/MajorIonExport.h"
#include "platform/SpreadsheetBook.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <freexl.h>

#include <cmath>

class TestSpreadsheetMajorIonXls : public QObject
{
    Q_OBJECT
private slots:
    void binaryBook();
};

namespace {

// Renders one cell of the active worksheet for comparison. Text and shared-string cells come back
// as UTF-8, doubles with up to ten significant digits, and integers in full. A failed read gives
// "<error>", so it cannot match an expected value. Every other cell type, an empty cell included,
// gives an empty string, which is what the unmeasured cells are compared against.
QString xlsText(const void* handle, unsigned int row, unsigned short column)
{
    FreeXL_CellValue cell;
    if (freexl_get_cell_value(handle, row, column, &cell) != FREEXL_OK)
        return QStringLiteral("<error>");
    if (cell.type == FREEXL_CELL_TEXT || cell.type == FREEXL_CELL_SST_TEXT)
        return QString::fromUtf8(cell.value.text_value);
    if (cell.type == FREEXL_CELL_DOUBLE)
        return QString::number(cell.value.double_value, 'g', 10);
    if (cell.type == FREEXL_CELL_INT)
        return QString::number(cell.value.int_value);
    return QString();
}

} // namespace

// Builds two sites in the order "W12" then "S5", each with the same single sample. The sites are
// filled with the multi-site layout and saved as .xls. The test then reads back only the second
// sheet, so it checks both the sheet order and the contents of a sheet that is not the first.
void TestSpreadsheetMajorIonXls::binaryBook()
{
    QList<MajorIonExport::SiteSheet> sheets;
    for (const QString& id : { QStringLiteral("W12"), QStringLiteral("S5") }) {
        MajorIonExport::SiteSheet sheet;
        sheet.sheetName = id;
        // The ID label depends only on a leading 'S', so "S5" gets "Station ID" and "W12" gets
        // "Well ID"; the check on "S5" below expects the station label.
        sheet.idLabel = id.startsWith(QLatin1Char('S')) ? QStringLiteral("Station ID") : QStringLiteral("Well ID");
        sheet.nameLabel = QStringLiteral("Name");
        sheet.idCell = id;
        sheet.name = QStringLiteral("Site ") + id;
        MajorIonExport::Sample sample;
        sample.id = QStringLiteral("77");
        // The sample time is held in milliseconds, which is XUtility's seconds times 1000. It is
        // read back as the text "03/15/2004 02:30:00 PM", a 12-hour clock.
        sample.milliseconds = XUtility::dateTimeToSeconds(QDateTime(QDate(2004, 3, 15), QTime(14, 30))) * 1000.0;
        // The values fill the sample's IonCount slots in order. On the read-back, column 3 holds
        // 30.005 (ions[1]), while columns 2 and 11 are expected to be empty cells.
        const double ions[MajorIonExport::IonCount] = { -1.0, 30.005, 122.02, 48.0, 35.45, 40.08, 24.31, 22.99, 39.1 };
        std::copy(std::begin(ions), std::end(ions), std::begin(sample.ions));
        sheet.samples.push_back(sample);
        sheets << sheet;
    }
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("ions.xls"));
    SpreadsheetBook book(SpreadsheetBook::Kind::Xls);
    QVERIFY(MajorIonExport::fill(book, MajorIonExport::MultiSite, sheets));
    QVERIFY(book.save(path));

    const void* handle = nullptr;
    const QByteArray name = QFile::encodeName(path);
    // FreeXL takes a path in the local 8-bit file name encoding, hence QFile::encodeName. Every
    // handle it opens must be released with freexl_close, as at the end of the test.
    QCOMPARE(freexl_open(name.constData(), &handle), FREEXL_OK);
    unsigned int count = 0;
    freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count);
    QCOMPARE(count, 2u);
    const char* sheetName = nullptr;
    // FreeXL numbers worksheets from zero, so index 1 is the second site of the list, "S5".
    freexl_get_worksheet_name(handle, 1, &sheetName);
    QCOMPARE(QString::fromUtf8(sheetName), QStringLiteral("S5"));
    QCOMPARE(freexl_select_active_worksheet(handle, 1), FREEXL_OK);
    QCOMPARE(xlsText(handle, 0, 0), QStringLiteral("Concentration of Major Ions"));
    QCOMPARE(xlsText(handle, 2, 0), QStringLiteral("Station ID"));
    QCOMPARE(xlsText(handle, 2, 1), QStringLiteral("S5"));
    // Row 6, column 26 is the last heading cell checked, "Comments"; the header row sits above the
    // sample row 6.
    QCOMPARE(xlsText(handle, 5, 26), QStringLiteral("Comments"));
    QCOMPARE(xlsText(handle, 6, 0), QStringLiteral("77"));
    QCOMPARE(xlsText(handle, 6, 1), QStringLiteral("03/15/2004 02:30:00 PM"));
    QCOMPARE(xlsText(handle, 6, 2), QString());
    QCOMPARE(xlsText(handle, 6, 3), QStringLiteral("30.005"));
    QCOMPARE(xlsText(handle, 6, 11), QString());
    // Column 20 is compared as a number, so how the digits are formatted does not matter; an empty
    // or failed cell would give 0, not 60.
    QCOMPARE(xlsText(handle, 6, 20).toDouble(), 60.0);
    freexl_close(handle);
}

QTEST_MAIN(TestSpreadsheetMajorIonXls)
#include "tst_spreadsheetmajorionxls.moc"
