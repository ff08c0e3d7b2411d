// Spreadsheet books: the file-name rule of createExcelBook, the model's
// refusals, and books of both kinds read back by independent readers
// (FreeXL for .xls, QuaZip and the XML parts for .xlsx).

#include "app/XUtility.h"
#include "platform/SpreadsheetBook.h"
#include "platform/XlsxBookWriter.h"

#include <QDomDocument>
#include <QTemporaryDir>
#include <QTest>

#include <freexl.h>
#include <quazip.h>
#include <quazipfile.h>

namespace {

using Kind = SpreadsheetBook::Kind;

// 2004-03-15 14:30:00 as a spreadsheet serial day.
const double SampleSerial = 38061.0 + 14.5 / 24.0;
const QString Unicode = QStringLiteral("Na\u00EFve \u6C34 \u0394h");

// The sample book of both tests: an export's title, header, date and widths.
void fillSample(SpreadsheetBook& book)
{
    // Fonts come from the book and are set up through the returned pointer; formats below
    // reference them by pointer.
    SpreadsheetFont* titleFont = book.addFont();
    titleFont->setBold(true);
    titleFont->setSize(16);
    titleFont->setColor(9);
    SpreadsheetFont* headerFont = book.addFont();
    headerFont->setBold(true);

    // Three formats are added here in this order: header, title, date. The .xls read-back expects
    // exactly these three beyond the writer's own 16.
    SpreadsheetFormat* header = book.addFormat();
    header->setBorder(SpreadsheetFormat::BorderThin);
    header->setFillPattern(SpreadsheetFormat::FillSolid);
    header->setPatternForegroundColor(13);
    header->setAlignH(SpreadsheetFormat::AlignHCenter);
    header->setAlignV(SpreadsheetFormat::AlignVCenter);
    header->setWrap(true);
    header->setFont(headerFont);
    SpreadsheetFormat* title = book.addFormat();
    title->setFillPattern(SpreadsheetFormat::FillSolid);
    title->setPatternForegroundColor(32);
    title->setAlignH(SpreadsheetFormat::AlignHLeft);
    title->setFont(titleFont);
    SpreadsheetFormat* date = book.addFormat();
    // addCustomNumFormat hands back the id of the code string. setNumFormat takes that id rather
    // than the text.
    date->setNumFormat(book.addCustomNumFormat(QStringLiteral("mm/dd/yyyy hh:mm:ss")));

    SpreadsheetSheet* wells = book.addSheet(QStringLiteral("Wells"));
    QVERIFY(wells);
    // Columns 0 through 4 get width 20. The .xlsx check expects one col element with min 1, max 5
    // and width 20.
    QVERIFY(wells->setCol(0, 4, 20));
    // Covers row 0 only, columns 0 through 4, so the title spans the five header columns. It reads
    // back as A1:E1.
    QVERIFY(wells->setMerge(0, 0, 0, 4));
    QVERIFY(wells->writeStr(0, 0, QStringLiteral("Groundwater Levels"), title));
    const QStringList headers = { "ID", "Name", "Date", "Level [ft]", Unicode };
    for (int c = 0; c < headers.size(); ++c)
        QVERIFY(wells->writeStr(1, c, headers[c], header));
    // The ID is written as text, not as a number. Both read-backs look it up as a string.
    QVERIFY(wells->writeStr(2, 0, QStringLiteral("1001")));
    QVERIFY(wells->writeStr(2, 1, QStringLiteral("Well: A")));
    QVERIFY(wells->writeNum(2, 2, SampleSerial, date));
    QVERIFY(wells->writeNum(2, 3, -12.625));
    // The repeated text is stored once in the shared string table. This is why both kinds count 10
    // strings rather than 11.
    QVERIFY(wells->writeStr(3, 1, QStringLiteral("Well: A"))); // the same text again

    SpreadsheetSheet* notes = book.addSheet(QStringLiteral("Notes 2"));
    QVERIFY(notes);
    // Texts longer than one record of the binary format.
    QVERIFY(notes->writeStr(0, 0, QString(10000, QLatin1Char('x'))));
    // These 5000 characters sit above 0xFF, so they take two bytes each in UTF-16: 10000 bytes of
    // text.
    QVERIFY(notes->writeStr(1, 0, QString(5000, QChar(0x6C34))));
    // A value near the bottom of the double range checks that numbers round-trip bit for bit.
    QVERIFY(notes->writeNum(2, 1, 1e-300));
}

// --- .xls through FreeXL ---

struct XlsReader {
    // Filled by freexl_open in the tests. It stays null if opening fails, so the destructor closes
    // only a handle that was actually opened.
    const void* handle = nullptr;
    ~XlsReader()
    {
        if (handle)
            freexl_close(handle);
    }
    // Queries one FreeXL info item. value starts at 0, so a failed query reads as 0 and makes the
    // QCOMPARE fail visibly.
    unsigned info(unsigned short what) const
    {
        unsigned value = 0;
        freexl_get_info(handle, what, &value);
        return value;
    }
    QString sheetName(unsigned short index) const
    {
        // A failed lookup returns an empty QString, so a comparison against the expected name
        // fails rather than crashing on a null pointer.
        const char* name = nullptr;
        if (freexl_get_worksheet_name(handle, index, &name) != FREEXL_OK)
            return QString();
        return QString::fromUtf8(name);
    }
    FreeXL_CellValue cell(unsigned row, unsigned short col) const
    {
        // The type is preset to NULL so that a failed freexl_get_cell_value call reads as an empty
        // cell instead of an uninitialised one.
        FreeXL_CellValue value;
        value.type = FREEXL_CELL_NULL;
        freexl_get_cell_value(handle, row, col, &value);
        return value;
    }
    QString text(unsigned row, unsigned short col) const
    {
        // FreeXL returns dates, datetimes and times as formatted text, so those types are read
        // through text_value like plain strings.
        const FreeXL_CellValue value = cell(row, col);
        if (value.type == FREEXL_CELL_TEXT || value.type == FREEXL_CELL_SST_TEXT || value.type == FREEXL_CELL_DATE
            || value.type == FREEXL_CELL_DATETIME || value.type == FREEXL_CELL_TIME)
            return QString::fromUtf8(value.value.text_value);
        // For any other type the result is "<type N>", so a failed QCOMPARE shows which FreeXL
        // cell type came back.
        return QStringLiteral("<type %1>").arg(value.type);
    }
    double number(unsigned row, unsigned short col) const
    {
        const FreeXL_CellValue value = cell(row, col);
        if (value.type == FREEXL_CELL_DOUBLE)
            return value.value.double_value;
        if (value.type == FREEXL_CELL_INT)
            return value.value.int_value;
        // NaN differs from every number, so a cell of the wrong type can never pass a numeric
        // QCOMPARE.
        return qQNaN();
    }
};

// --- .xlsx through QuaZip and the XML parts ---

QDomDocument zipPart(const QString& path, const QString& part)
{
    // Reopens the archive on each call, so each part is read independently of any earlier one.
    QuaZip zip(path);
    // A missing archive or part yields a null QDomDocument. xlsxReadBack uses isNull() to check
    // that required parts exist.
    if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(part))
        return QDomDocument();
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::ReadOnly))
        return QDomDocument();
    QDomDocument doc;
    QString error;
    // Namespace processing is on, which xlsxTextEscapes needs for attributeNS. A parse error is
    // only logged, and the returned document is then empty.
    if (!doc.setContent(file.readAll(), true, &error))
        qWarning() << part << error;
    return doc;
}

QList<QDomElement> childElements(const QDomElement& parent, const QString& name)
{
    QList<QDomElement> list;
    // Only direct children with the given name are collected. elementsByTagName would also pick up
    // nested elements of the same name.
    for (QDomElement e = parent.firstChildElement(name); !e.isNull(); e = e.nextSiblingElement(name))
        list.append(e);
    return list;
}

QDomElement cellElement(const QDomDocument& sheet, const QString& ref)
{
    // Linear search over every c element in the sheet. If no cell has that reference, it returns a
    // null element whose attributes and text are empty.
    const QDomNodeList cells = sheet.elementsByTagName(QStringLiteral("c"));
    for (int i = 0; i < cells.size(); ++i) {
        const QDomElement c = cells.at(i).toElement();
        if (c.attribute(QStringLiteral("r")) == ref)
            return c;
    }
    return QDomElement();
}

} // namespace

// QTest runs each private slot as a test. Each slot ending in _data supplies the rows for the slot
// of the same name without the suffix.
class TestSpreadsheetBook : public QObject
{
    Q_OBJECT

private slots:
    void createExcelBook_data();
    void createExcelBook();
    void sheetNamesRefused_data();
    void sheetNamesRefused();
    void limitsOfTheKind();
    void formatsOfAnotherBookRefused();
    void saveFailures();
    void xlsReadBack();
    void xlsLargeBook();
    void xlsxReadBack();
    void xlsxTextEscapes();
    void xlsxCellReference_data();
    void xlsxCellReference();
};

void TestSpreadsheetBook::createExcelBook_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<bool>("binary");
    // The rule these rows encode: a last suffix of .xls or .xlsx in any case is kept and picks the
    // kind. Anything else gets ".xlsx" appended and becomes Xlsx.
    QTest::newRow("upper-case xls") << "a.XLS" << "a.XLS" << true;
    // The dot in the folder name "out.v2" must not be taken as a suffix; only the file name's last
    // suffix counts.
    QTest::newRow("xls in a folder") << "/tmp/out.v2/b.xls" << "/tmp/out.v2/b.xls" << true;
    QTest::newRow("mixed-case xlsx") << "b.Xlsx" << "b.Xlsx" << false;
    QTest::newRow("no suffix") << "Report" << "Report.xlsx" << false;
    QTest::newRow("other suffix") << "Report.txt" << "Report.txt.xlsx" << false;
    // ".xls" counts only as the last suffix, so "Report.xls.bak" is treated like any other name.
    QTest::newRow("xls not last") << "Report.xls.bak" << "Report.xls.bak.xlsx" << false;
}

void TestSpreadsheetBook::createExcelBook()
{
    QFETCH(QString, name);
    QFETCH(QString, saved);
    QFETCH(bool, binary);
    // The caller owns the returned book.
    std::unique_ptr<SpreadsheetBook> book = XUtility::createExcelBook(name);
    QVERIFY(book);
    // name is compared after the call because createExcelBook is expected to rewrite the caller's
    // string to the name that will be saved.
    QCOMPARE(name, saved);
    QCOMPARE(book->kind(), binary ? Kind::Xls : Kind::Xlsx);
}

void TestSpreadsheetBook::sheetNamesRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << "";
    // 32 characters is refused, while the 31-character name added at the end of sheetNamesRefused
    // is accepted. The limit therefore sits between them.
    QTest::newRow("32 characters") << QString(32, QLatin1Char('s'));
    QTest::newRow("colon") << "a:b";
    QTest::newRow("slash") << "1/2";
    QTest::newRow("bracket") << "x[1]";
    QTest::newRow("question") << "why?";
    QTest::newRow("apostrophe first") << "'quoted";
    // Uniqueness ignores case: "WELLS" collides with the existing "Wells".
    QTest::newRow("same name, other case") << "WELLS";
}

void TestSpreadsheetBook::sheetNamesRefused()
{
    QFETCH(QString, name);
    SpreadsheetBook book(Kind::Xlsx);
    QVERIFY(book.addSheet(QStringLiteral("Wells")));
    // Each refusal must return null, set an error message and leave the sheet count at 1.
    QVERIFY(!book.addSheet(name));
    QVERIFY(!book.errorMessage().isEmpty());
    QCOMPARE(book.sheetCount(), 1);
    // A refusal does not block later additions: a name of exactly 31 characters is still accepted.
    QVERIFY(book.addSheet(QString(31, QLatin1Char('s'))));
}

void TestSpreadsheetBook::limitsOfTheKind()
{
    SpreadsheetBook xls(Kind::Xls);
    SpreadsheetSheet* sheet = xls.addSheet(QStringLiteral("S"));
    // Row 65535 and column 255 are the last cell an .xls sheet allows: 65536 rows by 256 columns,
    // counted from 0.
    QVERIFY(sheet->writeNum(65535, 255, 1.0));
    QVERIFY(!sheet->writeNum(65536, 0, 1.0));
    QVERIFY(xls.errorMessage().contains(QLatin1String("65536")));
    QVERIFY(!sheet->writeStr(0, 256, QStringLiteral("x")));
    QVERIFY(!sheet->writeNum(0, 0, qInf()));
    // 32768 characters is one more than the per-cell text limit, so the write fails.
    QVERIFY(!sheet->writeStr(0, 0, QString(32768, QLatin1Char('x'))));
    // A first column after the last column is refused, and so is a width of 256.
    QVERIFY(!sheet->setCol(3, 2, 10));
    QVERIFY(!sheet->setCol(0, 0, 256));
    QVERIFY(sheet->setMerge(0, 1, 0, 1));
    // The second merge's rows 1–2 and columns 1–2 share cell (1,1) with the first merge's rows 0–1
    // and columns 0–1.
    QVERIFY(!sheet->setMerge(1, 2, 1, 2)); // overlaps the first merge
    QCOMPARE(sheet->merges().size(), 1);
    // Only the one accepted write created a row; refused writes add no rows.
    QCOMPARE(sheet->rows().size(), 1);

    SpreadsheetBook xlsx(Kind::Xlsx);
    // .xlsx allows 1048576 rows by 16384 columns, so row 1048575, column 16383 is its last cell.
    QVERIFY(xlsx.addSheet(QStringLiteral("S"))->writeNum(1048575, 16383, 1.0));
}

void TestSpreadsheetBook::formatsOfAnotherBookRefused()
{
    SpreadsheetBook one(Kind::Xlsx);
    SpreadsheetBook other(Kind::Xlsx);
    SpreadsheetFormat* foreign = other.addFormat();
    SpreadsheetSheet* sheet = one.addSheet(QStringLiteral("S"));
    // A format owned by another book is refused, and the refused write leaves no row behind.
    QVERIFY(!sheet->writeStr(0, 0, QStringLiteral("x"), foreign));
    QVERIFY(sheet->rows().isEmpty());

    SpreadsheetFormat* format = one.addFormat();
    // A font from another book is dropped, leaving the format with no font.
    format->setFont(other.addFont());
    QVERIFY(!format->font());
    format->setNumFormat(170); // never registered in this book
    // An id that was never registered in this book falls back to 0 instead of being kept.
    QCOMPARE(format->numFormat(), 0);
    format->setNumFormat(SpreadsheetFormat::NumFormatShortDate);
    // Built-in formats keep their fixed ids; the short date is 14.
    QCOMPARE(format->numFormat(), 14);
    // Custom formats are numbered from 164 in order of first registration. Registering the same
    // code again returns its existing id instead of adding a new one.
    QCOMPARE(one.addCustomNumFormat(QStringLiteral("0.00")), 164);
    QCOMPARE(one.addCustomNumFormat(QStringLiteral("mm/dd/yyyy")), 165);
    QCOMPARE(one.addCustomNumFormat(QStringLiteral("0.00")), 164);
}

void TestSpreadsheetBook::saveFailures()
{
    QTemporaryDir dir;
    SpreadsheetBook empty(Kind::Xls);
    // A book with no sheets can't be saved, and the failed save must not leave a file behind.
    QVERIFY(!empty.save(dir.filePath(QStringLiteral("empty.xls"))));
    QVERIFY(!empty.errorMessage().isEmpty());
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("empty.xls"))));

    SpreadsheetBook book(Kind::Xlsx);
    book.addSheet(QStringLiteral("S"))->writeNum(0, 0, 1.0);
    QVERIFY(!book.save(dir.filePath(QStringLiteral("missing/folder/b.xlsx"))));
    // The error for an unwritable path names the file.
    QVERIFY(book.errorMessage().contains(QLatin1String("b.xlsx")));

    // A save over an older book replaces it.
    const QString path = dir.filePath(QStringLiteral("b.xlsx"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    QVERIFY(book.save(path));
    // The three bytes of "old" were overwritten by a full book, so the size exceeds 3.
    QVERIFY(QFileInfo(path).size() > 3);
}

void TestSpreadsheetBook::xlsReadBack()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sample.xls"));
    SpreadsheetBook book(Kind::Xls);
    fillSample(book);
    QVERIFY(book.save(path));

    XlsReader xls;
    // QFile::encodeName gives the local 8-bit file name that FreeXL's C API expects.
    QCOMPARE(freexl_open(QFile::encodeName(path).constData(), &xls.handle), FREEXL_OK);
    // BIFF version 8. The 1900 date mode means serials count days from the 1900 epoch, and text is
    // stored as UTF-16LE.
    QCOMPARE(xls.info(FREEXL_BIFF_VERSION), 8u);
    QCOMPARE(xls.info(FREEXL_BIFF_SHEET_COUNT), 2u);
    QCOMPARE(xls.info(FREEXL_BIFF_DATEMODE), unsigned(FREEXL_BIFF_DATEMODE_1900));
    QCOMPARE(xls.info(FREEXL_BIFF_CODEPAGE), unsigned(FREEXL_BIFF_UTF16LE));
    // Ten distinct texts: the title, five headers, "1001" and "Well: A" on Wells, plus the two
    // long texts on Notes.
    QCOMPARE(xls.info(FREEXL_BIFF_STRING_COUNT), 10u); // "Well: A" is shared
    QCOMPARE(xls.info(FREEXL_BIFF_FORMAT_COUNT), 1u);
    // 16 formats written by the writer itself plus the three that fillSample adds.
    QCOMPARE(xls.info(FREEXL_BIFF_XF_COUNT), 16u + 3u);
    QCOMPARE(xls.sheetName(0), QStringLiteral("Wells"));
    QCOMPARE(xls.sheetName(1), QStringLiteral("Notes 2"));

    // Cell and dimension reads apply to the active worksheet, so the sheet must be selected first.
    QCOMPARE(freexl_select_active_worksheet(xls.handle, 0), FREEXL_OK);
    unsigned rows = 0;
    unsigned short cols = 0;
    QCOMPARE(freexl_worksheet_dimensions(xls.handle, &rows, &cols), FREEXL_OK);
    // Rows 0 to 3 and columns 0 to 4 were written, giving 4 rows by 5 columns.
    QCOMPARE(rows, 4u);
    QCOMPARE(cols, 5);
    QCOMPARE(xls.text(0, 0), QStringLiteral("Groundwater Levels"));
    QCOMPARE(xls.text(1, 3), QStringLiteral("Level [ft]"));
    QCOMPARE(xls.text(1, 4), Unicode);
    QCOMPARE(xls.text(2, 0), QStringLiteral("1001"));
    QCOMPARE(xls.text(3, 1), QStringLiteral("Well: A"));
    // The custom number format makes the serial a date and time.
    QCOMPARE(xls.cell(2, 2).type, FREEXL_CELL_DATETIME);
    // FreeXL renders the date-time cell as text, so the serial's 14.5/24 fraction reads back as
    // 14:30:00.
    QCOMPARE(xls.text(2, 2), QStringLiteral("2004-03-15 14:30:00"));
    QCOMPARE(xls.number(2, 3), -12.625);
    // B1 lies inside the title merge but was never written, so it reads as an empty cell.
    QCOMPARE(xls.cell(0, 1).type, FREEXL_CELL_NULL);

    QCOMPARE(freexl_select_active_worksheet(xls.handle, 1), FREEXL_OK);
    QCOMPARE(xls.text(0, 0), QString(10000, QLatin1Char('x')));
    QCOMPARE(xls.text(1, 0), QString(5000, QChar(0x6C34)));
    QCOMPARE(xls.number(2, 1), 1e-300);
}

void TestSpreadsheetBook::xlsLargeBook()
{
    // About 9 MB of cells: the container needs more FAT sectors than its
    // header can list.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.xls"));
    SpreadsheetBook book(Kind::Xls);
    SpreadsheetSheet* sheet = book.addSheet(QStringLiteral("Series"));
    // 40000 rows of 12 numbers, i.e. 480000 cells, plus an "end" text in row 40000 to mark the
    // last row.
    const int rowCount = 40000;
    const int colCount = 12;
    for (int r = 0; r < rowCount; ++r) {
        for (int c = 0; c < colCount; ++c)
            sheet->writeNum(r, c, r * 100.0 + c);
    }
    sheet->writeStr(rowCount, 0, QStringLiteral("end"));
    QVERIFY(book.save(path));
    // The header lists at most 109 FAT sectors. Each 512-byte sector holds 128 four-byte entries,
    // so files above 109·128·512 bytes (about 7.1 MB) need more.
    QVERIFY(QFileInfo(path).size() > 109 * 128 * 512);

    XlsReader xls;
    QCOMPARE(freexl_open(QFile::encodeName(path).constData(), &xls.handle), FREEXL_OK);
    // A FAT count above 109 shows that extra FAT sectors were listed outside the header and that
    // FreeXL followed them.
    QVERIFY(xls.info(FREEXL_CFBF_FAT_COUNT) > 109u);
    QCOMPARE(freexl_select_active_worksheet(xls.handle, 0), FREEXL_OK);
    QCOMPARE(xls.number(0, 0), 0.0);
    // Row 23456, column 7 holds 23456·100 + 7 = 2345607.
    QCOMPARE(xls.number(23456, 7), 2345607.0);
    QCOMPARE(xls.number(rowCount - 1, colCount - 1), (rowCount - 1) * 100.0 + colCount - 1);
    QCOMPARE(xls.text(rowCount, 0), QStringLiteral("end"));
}

void TestSpreadsheetBook::xlsxReadBack()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sample.xlsx"));
    SpreadsheetBook book(Kind::Xlsx);
    fillSample(book);
    QVERIFY(book.save(path));

    // Packaging parts that must be present. zipPart returns a null document for a missing part.
    for (const char* part : { "[Content_Types].xml", "_rels/.rels", "xl/_rels/workbook.xml.rels" })
        QVERIFY2(!zipPart(path, QLatin1String(part)).isNull(), part);

    const QDomDocument workbook = zipPart(path, QStringLiteral("xl/workbook.xml"));
    const QDomNodeList sheets = workbook.elementsByTagName(QStringLiteral("sheet"));
    QCOMPARE(sheets.size(), 2);
    QCOMPARE(sheets.at(0).toElement().attribute(QStringLiteral("name")), QStringLiteral("Wells"));
    QCOMPARE(sheets.at(1).toElement().attribute(QStringLiteral("name")), QStringLiteral("Notes 2"));

    QStringList strings;
    // Each si element is one shared string. A cell of type "s" stores its index into this list.
    const QDomNodeList items = zipPart(path, QStringLiteral("xl/sharedStrings.xml")).elementsByTagName(QStringLiteral("si"));
    for (int i = 0; i < items.size(); ++i)
        strings.append(items.at(i).toElement().text());
    // The same ten distinct texts as in the .xls read-back; the repeated "Well: A" appears once.
    QCOMPARE(strings.size(), 10);

    const QDomElement styles = zipPart(path, QStringLiteral("xl/styles.xml")).documentElement();
    const QList<QDomElement> xfs = childElements(styles.firstChildElement(QStringLiteral("cellXfs")), QStringLiteral("xf"));
    const QList<QDomElement> fonts = childElements(styles.firstChildElement(QStringLiteral("fonts")), QStringLiteral("font"));
    const QList<QDomElement> fills = childElements(styles.firstChildElement(QStringLiteral("fills")), QStringLiteral("fill"));
    const QList<QDomElement> borders = childElements(styles.firstChildElement(QStringLiteral("borders")), QStringLiteral("border"));
    QMap<int, QString> numFmts;
    // Maps each custom format id to its code so that a cell's numFmtId can be resolved to text.
    for (const QDomElement& f : childElements(styles.firstChildElement(QStringLiteral("numFmts")), QStringLiteral("numFmt")))
        numFmts.insert(f.attribute(QStringLiteral("numFmtId")).toInt(), f.attribute(QStringLiteral("formatCode")));

    const QDomDocument sheet = zipPart(path, QStringLiteral("xl/worksheets/sheet1.xml"));
    // A cell with no s attribute yields index 0, and xfs.value gives a null element for an index
    // out of range.
    auto styleOf = [&](const QString& ref) { return xfs.value(cellElement(sheet, ref).attribute(QStringLiteral("s")).toInt()); };
    auto textOf = [&](const QString& ref) {
        const QDomElement c = cellElement(sheet, ref);
        // Only cells typed "s" are resolved through the string table; any other cell yields an
        // empty string.
        return c.attribute(QStringLiteral("t")) == QLatin1String("s") ? strings.value(c.text().toInt()) : QString();
    };
    // Reads the cell's text, which for a number cell is its stored value.
    auto numberOf = [&](const QString& ref) { return cellElement(sheet, ref).text().toDouble(); };

    QCOMPARE(textOf(QStringLiteral("A1")), QStringLiteral("Groundwater Levels"));
    QCOMPARE(textOf(QStringLiteral("D2")), QStringLiteral("Level [ft]"));
    QCOMPARE(textOf(QStringLiteral("E2")), Unicode);
    QCOMPARE(textOf(QStringLiteral("A3")), QStringLiteral("1001"));
    QCOMPARE(textOf(QStringLiteral("B4")), QStringLiteral("Well: A"));
    // The serial comes back exactly, with no rounding.
    QCOMPARE(numberOf(QStringLiteral("C3")), SampleSerial);
    QCOMPARE(numberOf(QStringLiteral("D3")), -12.625);
    // A cell written without a format carries no style index at all.
    QVERIFY(!cellElement(sheet, QStringLiteral("D3")).hasAttribute(QStringLiteral("s")));

    // The header cell: bold font, solid yellow fill, thin border, centred, wrapped.
    const QDomElement header = styleOf(QStringLiteral("B2"));
    const QDomElement headerFont = fonts.value(header.attribute(QStringLiteral("fontId")).toInt());
    QVERIFY(!headerFont.firstChildElement(QStringLiteral("b")).isNull());
    // The fill's first child element is the pattern element that carries patternType and fgColor.
    const QDomElement fill = fills.value(header.attribute(QStringLiteral("fillId")).toInt()).firstChildElement();
    QCOMPARE(fill.attribute(QStringLiteral("patternType")), QStringLiteral("solid"));
    QCOMPARE(fill.firstChildElement(QStringLiteral("fgColor")).attribute(QStringLiteral("indexed")), QStringLiteral("13"));
    const QDomElement border = borders.value(header.attribute(QStringLiteral("borderId")).toInt());
    for (const char* side : { "left", "right", "top", "bottom" })
        QCOMPARE(border.firstChildElement(QLatin1String(side)).attribute(QStringLiteral("style")), QStringLiteral("thin"));
    const QDomElement alignment = header.firstChildElement(QStringLiteral("alignment"));
    QCOMPARE(alignment.attribute(QStringLiteral("horizontal")), QStringLiteral("center"));
    QCOMPARE(alignment.attribute(QStringLiteral("vertical")), QStringLiteral("center"));
    QCOMPARE(alignment.attribute(QStringLiteral("wrapText")), QStringLiteral("1"));

    // The title: 16 point white bold on navy, left-aligned.
    const QDomElement title = styleOf(QStringLiteral("A1"));
    const QDomElement titleFont = fonts.value(title.attribute(QStringLiteral("fontId")).toInt());
    QCOMPARE(titleFont.firstChildElement(QStringLiteral("sz")).attribute(QStringLiteral("val")), QStringLiteral("16"));
    QCOMPARE(titleFont.firstChildElement(QStringLiteral("color")).attribute(QStringLiteral("indexed")), QStringLiteral("9"));
    QCOMPARE(fills.value(title.attribute(QStringLiteral("fillId")).toInt())
                 .firstChildElement()
                 .firstChildElement(QStringLiteral("fgColor"))
                 .attribute(QStringLiteral("indexed")),
        QStringLiteral("32"));
    QCOMPARE(title.firstChildElement(QStringLiteral("alignment")).attribute(QStringLiteral("horizontal")), QStringLiteral("left"));

    // The date cell carries the custom number format.
    QCOMPARE(numFmts.value(styleOf(QStringLiteral("C3")).attribute(QStringLiteral("numFmtId")).toInt()),
        QStringLiteral("mm/dd/yyyy hh:mm:ss"));

    const QDomNodeList merges = sheet.elementsByTagName(QStringLiteral("mergeCell"));
    QCOMPARE(merges.size(), 1);
    // The merge over row 0, columns 0 to 4 becomes A1:E1.
    QCOMPARE(merges.at(0).toElement().attribute(QStringLiteral("ref")), QStringLiteral("A1:E1"));
    const QDomNodeList cols = sheet.elementsByTagName(QStringLiteral("col"));
    QCOMPARE(cols.size(), 1);
    // Column indices 0..4 from setCol are written one-based as min 1, max 5.
    QCOMPARE(cols.at(0).toElement().attribute(QStringLiteral("min")), QStringLiteral("1"));
    QCOMPARE(cols.at(0).toElement().attribute(QStringLiteral("max")), QStringLiteral("5"));
    QCOMPARE(cols.at(0).toElement().attribute(QStringLiteral("width")).toDouble(), 20.0);

    const QDomDocument notes = zipPart(path, QStringLiteral("xl/worksheets/sheet2.xml"));
    QCOMPARE(cellElement(notes, QStringLiteral("B3")).text().toDouble(), 1e-300);
    // A2 of the second sheet is row 1, column 0, which holds the 5000-character text.
    QCOMPARE(strings.value(cellElement(notes, QStringLiteral("A2")).text().toInt()), QString(5000, QChar(0x6C34)));
}

void TestSpreadsheetBook::xlsxTextEscapes()
{
    // Characters XML can't hold are written as "_xHHHH_"; a literal text of
    // that form gets its underscore escaped so that readers don't decode it.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("escapes.xlsx"));
    SpreadsheetBook book(Kind::Xlsx);
    SpreadsheetSheet* sheet = book.addSheet(QStringLiteral("S"));
    // Character 0x01 can't appear in XML and must be escaped. The tab is allowed and stays
    // literal.
    sheet->writeStr(0, 0, QStringLiteral("a") + QChar(0x01) + QStringLiteral("b\tc"));
    // Only the complete "_x0041_" gets its underscore escaped. The incomplete "_x00" at the end is
    // left as is.
    sheet->writeStr(1, 0, QStringLiteral("_x0041_ and _x00"));
    // Leading and trailing spaces are kept only if the text element is marked
    // xml:space="preserve".
    sheet->writeStr(2, 0, QStringLiteral(" padded "));
    QVERIFY(book.save(path));

    const QDomDocument strings = zipPart(path, QStringLiteral("xl/sharedStrings.xml"));
    QVERIFY(!strings.isNull());
    const QDomNodeList texts = strings.elementsByTagName(QStringLiteral("t"));
    QCOMPARE(texts.size(), 3);
    QCOMPARE(texts.at(0).toElement().text(), QStringLiteral("a_x0001_b\tc"));
    // The first underscore becomes _x005F_, so a reader decodes it back to "_x0041_" instead of to
    // "A".
    QCOMPARE(texts.at(1).toElement().text(), QStringLiteral("_x005F_x0041_ and _x00"));
    QCOMPARE(texts.at(2).toElement().text(), QStringLiteral(" padded "));
    QCOMPARE(texts.at(2).toElement().attributeNS(QStringLiteral("http://www.w3.org/XML/1998/namespace"), QStringLiteral("space")), QStringLiteral("preserve"));
}

void TestSpreadsheetBook::xlsxCellReference_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("reference");
    QTest::newRow("first") << 0 << 0 << "A1";
    // Column 25 is Z, the last single letter. Row index 9 is written one-based as 10.
    QTest::newRow("Z") << 9 << 25 << "Z10";
    QTest::newRow("AA") << 0 << 26 << "AA1";
    // Column 51 = 26 + 25 gives A then Z, and column 52 starts B with A.
    QTest::newRow("AZ") << 0 << 51 << "AZ1";
    QTest::newRow("BA") << 0 << 52 << "BA1";
    // XFD is 24·676 + 6·26 + 4 = 16384 as a one-based column, i.e. index 16383, the last .xlsx
    // column.
    QTest::newRow("last") << 1048575 << 16383 << "XFD1048576";
}

void TestSpreadsheetBook::xlsxCellReference()
{
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(QString, reference);
    QCOMPARE(XlsxBookWriter::cellReference(row, col), reference);
}

// The tests need no GUI, so QTEST_GUILESS_MAIN runs them under a QCoreApplication.
QTEST_GUILESS_MAIN(TestSpreadsheetBook)
#include "tst_spreadsheetbook.moc"
