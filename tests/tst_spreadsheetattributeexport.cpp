// The attribute table's workbook export, read back by independent readers
// (FreeXL for .xls, QuaZip and the XML parts for .xlsx).

#include "app/GAppData.h"
#include "framework/AttributeTableDialog.h"
#include "framework/AttributeTableModel.h"
#include "framework/XAttributeTableProxyModel.h"
#include "framework/ZObjectData.h"
#include "support/FakeHostInfo.h"
#include "support/PromptRecorder.h"

#include <QDesktopServices>
#include <QDomDocument>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <QTest>

#include <freexl.h>
#include <quazip.h>
#include <quazipfile.h>

#include <memory>

namespace {
// Records: a running number (hidden), id, name, longitude, latitude.
class SiteData : public ZObjectData
{
public:
    // Gives five columns, each of kind 5 and width 70, with column 0 hidden and columns 3 and 4
    // numeric. Any filler rows come before the three named sites.
    void FillAttributeTable(AttributeTableModel* model) override
    {
        model->m_HeaderTexts = QStringList { "Record", "Site ID", "Name", "Longitude", "Latitude" };
        model->m_HeaderToolTips = model->m_HeaderTexts;
        model->m_ColumnKinds = QList<int>(QVector<int>(5, 5).toList());
        model->m_ColumnWidths = QList<int>(QVector<int>(5, 70).toList());
        // The export is expected to leave out the hidden "Record" column, so the read-back rows
        // have four cells.
        model->m_HiddenColumns = QList<int> { 0 };
        // In the numeric columns the texts "-121.25" and "37.75" are expected back as numbers,
        // while the names stay text.
        model->m_NumericColumns = QList<int> { 3, 4 };
        model->m_IdColumn = 1;
        model->m_Cells.clear();
        for (int i = 0; i < extraRows; ++i)
            model->m_Cells << 0 << i << QStringLiteral("X%1").arg(i) << QStringLiteral("Extra") << -120.0 << 37.0;
        model->m_Cells << 0 << 1 << "S1" << "Delta" << QStringLiteral("-121.25") << 38.5;
        // A name with non-ASCII characters checks that text survives both file formats.
        model->m_Cells << 0 << 2 << "S2" << QStringLiteral("\u00D1and\u00FA Well") << -120.5 << QStringLiteral("37.75");
        model->m_Cells << 0 << 3 << "S3" << "Alpha" << -122.0 << 36.0;
    }
    // The number of filler rows; tableLongerThanTheFormat raises it to reach the row limit of the
    // older format.
    int extraRows = 0;
};

// Registered as the handler for file URLs, so opening a saved workbook through QDesktopServices
// records the URL in urls instead of starting a program.
class UrlRecorder : public QObject
{
    Q_OBJECT
public slots:
    void open(const QUrl& url) { urls << url; }

public:
    QList<QUrl> urls;
};

// Owns the FreeXL handle and closes it in its destructor, so every return from xlsRows releases
// it.
struct XlsReader {
    const void* handle = nullptr;
    ~XlsReader()
    {
        if (handle)
            freexl_close(handle);
    }
    FreeXL_CellValue cell(unsigned row, unsigned short col) const
    {
        FreeXL_CellValue value;
        // Set beforehand, so a failed lookup reads as a null cell rather than an unset value.
        value.type = FREEXL_CELL_NULL;
        freexl_get_cell_value(handle, row, col, &value);
        return value;
    }
};

// Returns an empty document when the archive, the entry or its stream will not open. A caller then
// finds no elements, and its comparison fails instead of crashing. The XML is parsed with
// namespace processing.
QDomDocument zipPart(const QString& path, const QString& part)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(part))
        return QDomDocument();
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::ReadOnly))
        return QDomDocument();
    QDomDocument doc;
    doc.setContent(file.readAll(), true);
    return doc;
}

// Direct children with that tag only, unlike elementsByTagName, which searches all descendants.
QList<QDomElement> childElements(const QDomElement& parent, const QString& name)
{
    QList<QDomElement> list;
    for (QDomElement e = parent.firstChildElement(name); !e.isNull(); e = e.nextSiblingElement(name))
        list.append(e);
    return list;
}

using Row = QVariantList;

// Rows as compared: every cell tagged with its kind, "t:" text or "n:" number.
QStringList tagged(const QList<Row>& rows)
{
    // A double becomes "n:" plus its default arg() text, and anything else becomes "t:" plus its
    // string. For example, 38.5 gives "n:38.5" but "38.5" gives "t:38.5", so a number saved as
    // text shows up as a mismatch.
    QStringList result;
    for (const Row& row : rows) {
        QStringList cells;
        for (const QVariant& cell : row) {
            cells << (cell.userType() == QMetaType::Double ? QStringLiteral("n:%1").arg(cell.toDouble())
                                                           : QStringLiteral("t:") + cell.toString());
        }
        result << cells.join(QLatin1Char('|'));
    }
    return result;
}

// Reads the workbook's sheet list, the shared strings, the cellXfs formats and then the rows of
// sheet1. A cell with t="s" is an index into the shared strings, and any other cell is parsed as a
// double. Header cells add their format element to headerStyles. A later cell with an s attribute
// adds a null element, so the count of headerStyles shows whether any data cell carries a format.
QList<Row> xlsxRows(const QString& path, QString* sheetName, QList<QDomElement>* headerStyles)
{
    const QDomNodeList sheets = zipPart(path, QStringLiteral("xl/workbook.xml")).elementsByTagName(QStringLiteral("sheet"));
    *sheetName = sheets.size() == 1 ? sheets.at(0).toElement().attribute(QStringLiteral("name")) : QString();
    QStringList strings;
    const QDomNodeList items
        = zipPart(path, QStringLiteral("xl/sharedStrings.xml")).elementsByTagName(QStringLiteral("si"));
    for (int i = 0; i < items.size(); ++i)
        strings << items.at(i).toElement().text();
    const QDomElement styles = zipPart(path, QStringLiteral("xl/styles.xml")).documentElement();
    const QList<QDomElement> xfs
        = childElements(styles.firstChildElement(QStringLiteral("cellXfs")), QStringLiteral("xf"));

    QList<Row> rows;
    const QDomNodeList rowElements
        = zipPart(path, QStringLiteral("xl/worksheets/sheet1.xml")).elementsByTagName(QStringLiteral("row"));
    for (int r = 0; r < rowElements.size(); ++r) {
        Row row;
        for (const QDomElement& c : childElements(rowElements.at(r).toElement(), QStringLiteral("c"))) {
            if (c.attribute(QStringLiteral("t")) == QLatin1String("s"))
                row << strings.value(c.text().toInt());
            else
                row << c.text().toDouble();
            if (r == 0)
                *headerStyles << xfs.value(c.attribute(QStringLiteral("s")).toInt());
            else if (c.hasAttribute(QStringLiteral("s")))
                *headerStyles << QDomElement();     // data cells carry no format
        }
        rows << row;
    }
    return rows;
}

// Returns no rows if FreeXL cannot open the file. Reads worksheet 0 over its full dimensions. Text
// and shared-string cells become strings, and double and integer cells become doubles. Any other
// type is written as "<type N>" so the comparison shows it.
QList<Row> xlsRows(const QString& path, QString* sheetName)
{
    XlsReader xls;
    if (freexl_open(QFile::encodeName(path).constData(), &xls.handle) != FREEXL_OK)
        return {};
    const char* name = nullptr;
    unsigned sheets = 0;
    freexl_get_info(xls.handle, FREEXL_BIFF_SHEET_COUNT, &sheets);
    if (sheets == 1 && freexl_get_worksheet_name(xls.handle, 0, &name) == FREEXL_OK)
        *sheetName = QString::fromUtf8(name);
    freexl_select_active_worksheet(xls.handle, 0);
    unsigned rowCount = 0;
    unsigned short columnCount = 0;
    freexl_worksheet_dimensions(xls.handle, &rowCount, &columnCount);
    QList<Row> rows;
    for (unsigned r = 0; r < rowCount; ++r) {
        Row row;
        for (unsigned short c = 0; c < columnCount; ++c) {
            const FreeXL_CellValue value = xls.cell(r, c);
            if (value.type == FREEXL_CELL_TEXT || value.type == FREEXL_CELL_SST_TEXT)
                row << QString::fromUtf8(value.value.text_value);
            else if (value.type == FREEXL_CELL_DOUBLE)
                row << value.value.double_value;
            else if (value.type == FREEXL_CELL_INT)
                row << double(value.value.int_value);
            else
                row << QStringLiteral("<type %1>").arg(value.type);
        }
        rows << row;
    }
    return rows;
}
} // namespace

class TestSpreadsheetAttributeExport : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void exportReadBack_data();
    void exportReadBack();
    void cancelledExport();
    void failedSave();
    void tableLongerThanTheFormat();

private:
    std::unique_ptr<FakeHostInfo> m_Host;
    std::unique_ptr<GAppData> m_App;
    std::unique_ptr<UrlRecorder> m_Opened;
};

// Each test gets a fresh host, application data and URL recorder. The application name set here is
// the title that failedSave expects.
void TestSpreadsheetAttributeExport::init()
{
    m_Host = std::make_unique<FakeHostInfo>();
    m_App = std::make_unique<GAppData>();
    m_App->m_ApplicationName = QStringLiteral("Quorvel Explorer");
    // Saved workbooks would be opened with the desktop's application.
    m_Opened = std::make_unique<UrlRecorder>();
    QDesktopServices::setUrlHandler(QStringLiteral("file"), m_Opened.get(), "open");
}

void TestSpreadsheetAttributeExport::cleanup()
{
    // Removes the handler before destroying the recorder, so the handler never points at a deleted
    // object.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    m_Opened.reset();
    m_App.reset();
    m_Host.reset();
}

void TestSpreadsheetAttributeExport::exportReadBack_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<bool>("desktopOpensFiles");
    // An answer without a suffix is saved with ".xlsx" added, and an upper-case ".XLS" answer is
    // kept as given and written as an Excel 97-2003 book.
    QTest::newRow("no suffix: Office Open XML") << "sites" << "sites.xlsx" << true;
    QTest::newRow("xlsx") << "sites.xlsx" << "sites.xlsx" << true;
    QTest::newRow("XLS in capitals: Excel 97-2003") << "SITES.XLS" << "SITES.XLS" << true;
    // The test's platform has no program for files at all: the user is told where the book is.
    QTest::newRow("no program opens it") << "sites" << "sites.xlsx" << false;
}

void TestSpreadsheetAttributeExport::exportReadBack()
{
    QFETCH(QString, answer);
    QFETCH(QString, saved);
    QFETCH(bool, desktopOpensFiles);
    // Without a file handler the workbook cannot be opened, which takes the warning path.
    if (!desktopOpensFiles)
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));

    QTemporaryDir folder;
    SiteData data;
    PromptRecorder prompts;
    AttributeTableDialog dialog(nullptr, &data);
    dialog.populateTable();
    // The export keeps the model's order whatever the view's sort.
    dialog.table->sortByColumn(2, Qt::AscendingOrder);
    // The path the save prompt will answer with.
    prompts.fileAnswers << folder.filePath(answer);
    dialog.pbSave->click();

    // Exactly one save prompt, with this caption and filter.
    QCOMPARE(prompts.fileRequests.size(), 1);
    QCOMPARE(prompts.fileRequests.first().kind, XPromptHandler::FileKind::Save);
    QCOMPARE(prompts.fileRequests.first().caption, QStringLiteral("Save File"));
    QCOMPARE(prompts.fileRequests.first().filter,
        QStringLiteral("Excel Workbook (*.xlsx);;Excel 97-2003 Workbook (*.xls)"));
    const QString path = folder.filePath(saved);
    QVERIFY(QFileInfo::exists(path));
    if (desktopOpensFiles) {
        QVERIFY(prompts.messages.isEmpty());
        QCOMPARE(m_Opened->urls, QList<QUrl> { QUrl::fromLocalFile(path) });
    } else {
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages.first().kind, XPromptHandler::MessageKind::Warning);
        QCOMPARE(prompts.messages.first().text,
            QStringLiteral("The file was saved as\n%1\nIt could not be opened: no program on this computer was found "
                           "to open it.")
                .arg(path));
    }

    const QList<Row> expected {
        { QStringLiteral("Site ID"), QStringLiteral("Name"), QStringLiteral("Longitude"), QStringLiteral("Latitude") },
        { QStringLiteral("S1"), QStringLiteral("Delta"), -121.25, 38.5 },
        { QStringLiteral("S2"), QStringLiteral("\u00D1and\u00FA Well"), -120.5, 37.75 },
        { QStringLiteral("S3"), QStringLiteral("Alpha"), -122.0, 36.0 },
    };
    QString sheetName;
    // The suffix, as in the data rows, chooses which reader checks the file.
    if (saved.endsWith(QLatin1String(".XLS"))) {
        QCOMPARE(tagged(xlsRows(path, &sheetName)), tagged(expected));
    } else {
        QList<QDomElement> styles;
        QCOMPARE(tagged(xlsxRows(path, &sheetName, &styles)), tagged(expected));
        // Only the four header cells have a format: bold, solid yellow fill,
        // thin border, centred both ways, wrapped.
        QCOMPARE(styles.size(), 4);
        const QDomElement root = zipPart(path, QStringLiteral("xl/styles.xml")).documentElement();
        const QList<QDomElement> fonts
            = childElements(root.firstChildElement(QStringLiteral("fonts")), QStringLiteral("font"));
        const QList<QDomElement> fills
            = childElements(root.firstChildElement(QStringLiteral("fills")), QStringLiteral("fill"));
        const QList<QDomElement> borders
            = childElements(root.firstChildElement(QStringLiteral("borders")), QStringLiteral("border"));
        for (const QDomElement& header : styles) {
            QVERIFY(!fonts.value(header.attribute(QStringLiteral("fontId")).toInt())
                         .firstChildElement(QStringLiteral("b"))
                         .isNull());
            const QDomElement fill = fills.value(header.attribute(QStringLiteral("fillId")).toInt()).firstChildElement();
            QCOMPARE(fill.attribute(QStringLiteral("patternType")), QStringLiteral("solid"));
            // Index 13 is the fill colour the header cells are expected to carry.
            QCOMPARE(fill.firstChildElement(QStringLiteral("fgColor")).attribute(QStringLiteral("indexed")),
                QStringLiteral("13"));
            const QDomElement border = borders.value(header.attribute(QStringLiteral("borderId")).toInt());
            for (const char* side : { "left", "right", "top", "bottom" })
                QCOMPARE(border.firstChildElement(QLatin1String(side)).attribute(QStringLiteral("style")),
                    QStringLiteral("thin"));
            const QDomElement alignment = header.firstChildElement(QStringLiteral("alignment"));
            QCOMPARE(alignment.attribute(QStringLiteral("horizontal")), QStringLiteral("center"));
            QCOMPARE(alignment.attribute(QStringLiteral("vertical")), QStringLiteral("center"));
            QCOMPARE(alignment.attribute(QStringLiteral("wrapText")), QStringLiteral("1"));
        }
    }
    // Both formats must name their single sheet "Sheet1".
    QCOMPARE(sheetName, QStringLiteral("Sheet1"));
}

void TestSpreadsheetAttributeExport::cancelledExport()
{
    QTemporaryDir folder;
    SiteData data;
    PromptRecorder prompts;
    AttributeTableModel model(&data);
    // No file answer is queued. The export is expected to end after its one prompt, with no
    // message, no file opened and no error.
    model.exportToExcel();
    QCOMPARE(prompts.fileRequests.size(), 1);
    QVERIFY(prompts.messages.isEmpty());
    QVERIFY(m_Opened->urls.isEmpty());
}

void TestSpreadsheetAttributeExport::failedSave()
{
    QTemporaryDir folder;
    SiteData data;
    PromptRecorder prompts;
    AttributeTableModel model(&data);
    // The subfolder does not exist, so the save fails.
    prompts.fileAnswers << folder.filePath(QStringLiteral("no such folder/sites.xlsx"));
    model.exportToExcel();
    QCOMPARE(prompts.messages.size(), 1);
    // A failed save raises one critical message titled with the application name set in init, and
    // nothing is opened.
    QCOMPARE(prompts.messages.first().kind, XPromptHandler::MessageKind::Critical);
    QCOMPARE(prompts.messages.first().title, QStringLiteral("Quorvel Explorer"));
    QVERIFY(!prompts.messages.first().text.isEmpty());
    QVERIFY(m_Opened->urls.isEmpty());
}

void TestSpreadsheetAttributeExport::tableLongerThanTheFormat()
{
    // 65536 records and the header need one row more than an Excel 97-2003
    // sheet has: the export says so instead of saving a shortened table.
    QTemporaryDir folder;
    SiteData data;
    // 65533 filler rows plus the three sites make 65536 records, which rowCount confirms below.
    data.extraRows = 65533;
    PromptRecorder prompts;
    AttributeTableModel model(&data);
    QCOMPARE(model.rowCount(), 65536);
    prompts.fileAnswers << folder.filePath(QStringLiteral("sites.xls"));
    model.exportToExcel();
    QCOMPARE(prompts.messages.size(), 1);
    QCOMPARE(prompts.messages.first().kind, XPromptHandler::MessageKind::Critical);
    QVERIFY(!prompts.messages.first().text.isEmpty());
    // Nothing is written, not even a partial file.
    QVERIFY(!QFileInfo::exists(folder.filePath(QStringLiteral("sites.xls"))));
    QVERIFY(m_Opened->urls.isEmpty());
}

QTEST_MAIN(TestSpreadsheetAttributeExport)
#include "tst_spreadsheetattributeexport.moc"
