// The station collection's files and table: the tab-separated station file byte for byte and the
// old file kept when it cannot be written, the station-ID list import with its access check and
// messages, and the attribute table of the displayed stations.
#include "support/PromptRecorder.h"
#include "support/ReadOnlyFile.h"
#include "support/StationTestService.h"

#include "app/GAppData.h"
#include "framework/AttributeTableModel.h"
#include "layers/surfacewater/ZSWStationData.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Expected text of the warning shown when an import yields no IDs. It is turned into a QString
// with fromLatin1, so it must stay plain ASCII; it ends with two newlines.
const char* const NoStationMessage =
    "Could not import any stations from the selected file.\nThe selected file does not contain any valid IDs.\n\n";

// Builds a record with only the fields the TSV export and the attribute table read; every other
// field keeps its default value.
SWStationData station(int id, const QString& name, double latitude, double longitude, int group, int type,
    int county, bool displayed)
{
    SWStationData record;
    record.SWStationID = id;
    record.Name = name;
    record.Latitude = latitude;
    record.Longitude = longitude;
    record.StationGroupID = group;
    record.StationTypeID = type;
    record.CountyID = county;
    record.Displayed = displayed;
    return record;
}

// Stations 10, 12, 9 and 4: 9 is hidden, 12 has neither group nor a known county, 4 a group that
// the list lacks.
void fillStations(ZSWStationData& data)
{
    // m_Stations is keyed by the ID as text, so the insertion order here does not matter:
    // iteration runs "10", "12", "4", "9", and "10" sorts before "9".
    data.m_Stations.insert("9", station(9, "Cache Creek at Yolo", 38.7200004, -121.9, 1, 2, 57, false));
    data.m_Stations.insert("10", station(10, "Yuba River near Marysville", 39.18, -121.5212348, 3, 1, 58, true));
    // Station 12 has group 0 and county 0, and its name holds non-ASCII UTF-8 bytes that the
    // export must write unchanged.
    data.m_Stations.insert("12", station(12, QString::fromUtf8("R\xc3\xado Vista"), 38.1555557, -121.69, 0, 3, 0, true));
    data.m_Stations.insert("4", station(4, "Colusa Basin Drain", 38.8031, -121.7236, 7, 2, 4, true));
}

// Returns an empty array when the file cannot be opened, so a missing file never equals any
// non-empty expected content.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// One service and one temporary directory are shared by every test function. The m_Files counter
// gives each file() call a new path, so earlier contents never leak into a later test.
class TestSWStationFiles : public QObject
{
    Q_OBJECT
private slots:
    // Starts the station service once for the whole run and fails the test case with the service's
    // own error text if it cannot start.
    void initTestCase();
    void init();

    void tabSeparatedFile();
    void cancelledExportWritesNothing();
    void unwritableFileKeepsTheOldOne();
    void importedIds_data();
    void importedIds();
    void cancelledImportChangesNothing();
    void unreadableImportFile();
    void attributeTableOfDisplayedStations();

private:
    QString file(const QByteArray& content);

    StationTestService m_Service;
    QTemporaryDir m_Dir;
    int m_Files = 0;
};

void TestSWStationFiles::initTestCase()
{
    QString error;
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    QVERIFY(m_Dir.isValid());
    // Every warning checked below must carry this application name as its title.
    m_Service.app->m_ApplicationName = QStringLiteral("Quorvel Explorer");
}

// Runs before each test. The "access unknown" row of importedIds sets the accessible list to null,
// so the list is rebuilt here every time. Deleting first keeps the old list from leaking, and
// deleting null does nothing.
void TestSWStationFiles::init()
{
    delete m_Service.app->m_AccessibleSWStationIDs;
    m_Service.app->m_AccessibleSWStationIDs = new QList<int> { 1, 3, 12, 15 };
}

// Writes content to a new numbered file and returns its path. If the open fails, the path is still
// returned and nothing is written, so a later check sees the missing content.
QString TestSWStationFiles::file(const QByteArray& content)
{
    // The counter is incremented before use, so the first file is file1.txt.
    const QString path = m_Dir.filePath(QStringLiteral("file%1.txt").arg(++m_Files));
    QFile out(path);
    if (out.open(QIODevice::WriteOnly))
        out.write(content);
    return path;
}

// Answers the single save request with a path, then checks that no message appeared, that the
// request had the right kind, caption and filter, and that the file holds exactly the expected
// bytes.
void TestSWStationFiles::tabSeparatedFile()
{
    ZSWStationData data;
    fillStations(data);
    PromptRecorder prompts;
    const QString path = m_Dir.filePath(QStringLiteral("stations.tsv"));
    // The queued path is the answer the export's save request receives.
    prompts.fileAnswers.enqueue(path);
    // Coordinates are written with six decimals: 38.7200004 becomes 38.720000 and -121.5212348
    // rounds to -121.521235. Each data line ends with a tab before CRLF, but the header line does
    // not.
    data.ExportTSV();

    QVERIFY(prompts.messages.isEmpty());
    QCOMPARE(prompts.fileRequests.size(), 1);
    QCOMPARE(prompts.fileRequests.first().kind, XPromptHandler::FileKind::Save);
    QCOMPARE(prompts.fileRequests.first().caption, QStringLiteral("Save"));
    QCOMPARE(prompts.fileRequests.first().filter, QStringLiteral("Tab-separated files (*.tsv)"));
    // Every station, hidden or not, in text order of the ids; a group the list lacks is empty.
    QCOMPARE(readAll(path),
        QByteArray("StationID\tStationName\tLatitude\tLongitude\tStationGroup\tStationType\r\n"
                   "10\tYuba River near Marysville\t39.180000\t-121.521235\tTributaries\tStream gauge\t\r\n"
                   "12\tR\xc3\xado Vista\t38.155556\t-121.690000\t\tReservoir\t\r\n"
                   "4\tColusa Basin Drain\t38.803100\t-121.723600\t\tCanal gauge\t\r\n"
                   "9\tCache Creek at Yolo\t38.720000\t-121.900000\tSacramento River\tCanal gauge\t\r\n"));
}

// No answer is queued, so the save request gets no path. The export must then write no file and
// show no message.
void TestSWStationFiles::cancelledExportWritesNothing()
{
    ZSWStationData data;
    fillStations(data);
    PromptRecorder prompts;
    // The file list is taken before the export because earlier tests leave their files in the
    // shared directory.
    const QStringList before = QDir(m_Dir.path()).entryList(QDir::Files);
    data.ExportTSV();
    QCOMPARE(prompts.fileRequests.size(), 1);
    QVERIFY(prompts.messages.isEmpty());
    QCOMPARE(QDir(m_Dir.path()).entryList(QDir::Files), before);
}

// The target already holds old content and is made read-only. The export must warn and leave the
// old bytes as they were. Platforms where the file cannot be made read-only skip the test.
void TestSWStationFiles::unwritableFileKeepsTheOldOne()
{
    ZSWStationData data;
    fillStations(data);
    const QString path = file("the old export\r\n");
    // The read-only state is held by this object for the rest of the test.
    ReadOnlyFile readOnly(path);
    if (!readOnly.isReadOnly())
        QSKIP("the file cannot be made read-only here");
    PromptRecorder prompts;
    prompts.fileAnswers.enqueue(path);
    data.ExportTSV();
    QCOMPARE(prompts.messages.size(), 1);
    QCOMPARE(prompts.messages.first().kind, XPromptHandler::MessageKind::Warning);
    QCOMPARE(prompts.messages.first().title, QStringLiteral("Quorvel Explorer"));
    // The warning text ends with a single newline.
    QCOMPARE(prompts.messages.first().text, QStringLiteral("Could not open the selected file for writing.\n"));
    QCOMPARE(readAll(path), QByteArray("the old export\r\n"));
}

// Each row gives the file content, whether an accessible-ID list exists, and the IDs the import
// must return. The list set in init is {1, 3, 12, 15}.
void TestSWStationFiles::importedIds_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("knownAccess");
    QTest::addColumn<QStringList>("ids");

    // The comment line and the quoted header are dropped. Commas and spaces separate IDs, so "12,
    // 15 ,12" yields 12, 15, 12, and the repeated 12 is kept once. "abc", "0" and "-3" are
    // rejected. The result is 12 and 15.
    QTest::newRow("comments, quotes, separators, bad parts")
        << QByteArray("# stations of the survey\n\"StationID\"\n  12, 15 ,12  \n\nabc 0 -3\n") << true
        << QStringList({ "12", "15" });
    // IDs keep the order they have in the file and are not sorted. 7 is not in the accessible list
    // and is dropped, so 15, 3, 7, 1 becomes 15, 3, 1.
    QTest::newRow("in file order, inaccessible left out") << QByteArray("15\t3\r\n7,1\r\n") << true
                                                          << QStringList({ "15", "3", "1" });
    // None of 7, 8 and 9 is accessible, so the result is empty and the no-station warning follows.
    QTest::newRow("every id inaccessible") << QByteArray("7\n8 9\n") << true << QStringList();
    // Without an accessible list nothing is imported, not even 12, which the usual list would
    // allow.
    QTest::newRow("access unknown") << QByteArray("12\n") << false << QStringList();
    QTest::newRow("no id at all") << QByteArray("# nothing\n") << true << QStringList();
}

// The list starts as {"old"} to show that the import replaces it rather than appending to it.
// ImportStationIDs returns true exactly when the resulting list is non-empty.
void TestSWStationFiles::importedIds()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, knownAccess);
    QFETCH(QStringList, ids);
    if (!knownAccess) {
        delete m_Service.app->m_AccessibleSWStationIDs;
        // A null list stands for unknown access. init rebuilds it before the next row.
        m_Service.app->m_AccessibleSWStationIDs = nullptr;
    }
    PromptRecorder prompts;
    prompts.fileAnswers.enqueue(file(content));
    ZSWStationData data;
    QStringList imported { "old" };
    QWidget parent;
    QCOMPARE(data.ImportStationIDs(imported, &parent), !ids.isEmpty());
    QCOMPARE(imported, ids);
    QCOMPARE(prompts.fileRequests.first().caption, QStringLiteral("Open File"));
    QCOMPARE(prompts.fileRequests.first().filter, QStringLiteral("All Files (*.*)"));
    // A warning appears only when nothing was imported; a successful import shows no message at
    // all.
    if (ids.isEmpty()) {
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages.first().kind, XPromptHandler::MessageKind::Warning);
        QCOMPARE(prompts.messages.first().title, QStringLiteral("Quorvel Explorer"));
        QCOMPARE(prompts.messages.first().text, QString::fromLatin1(NoStationMessage));
    } else {
        QVERIFY(prompts.messages.isEmpty());
    }
}

// No file answer is queued, so the open request is cancelled. The import returns false, leaves the
// caller's list as it was and shows no message.
void TestSWStationFiles::cancelledImportChangesNothing()
{
    PromptRecorder prompts;
    ZSWStationData data;
    QStringList ids { "4" };
    QVERIFY(!data.ImportStationIDs(ids, nullptr));
    QCOMPARE(ids, QStringList({ "4" }));
    QVERIFY(prompts.messages.isEmpty());
}

// A path that does not exist makes the open fail. Unlike a cancelled request, the caller's list is
// cleared before the failure is reported, and one warning is shown.
void TestSWStationFiles::unreadableImportFile()
{
    PromptRecorder prompts;
    prompts.fileAnswers.enqueue(m_Dir.filePath(QStringLiteral("no such file.txt")));
    ZSWStationData data;
    QStringList ids { "4" };
    QVERIFY(!data.ImportStationIDs(ids, nullptr));
    QVERIFY(ids.isEmpty());
    QCOMPARE(prompts.messages.size(), 1);
    QCOMPARE(prompts.messages.first().text,
        QStringLiteral("Could not open the selected file for reading. Please check whether the file is being used "
                       "by other applications.\n\n"));
}

// Builds the attribute table from the collection and checks the column setup and the flat cell
// list of the displayed stations.
void TestSWStationFiles::attributeTableOfDisplayedStations()
{
    ZSWStationData data;
    fillStations(data);
    AttributeTableModel model(&data);
    // The table puts longitude before latitude, while the TSV file puts latitude first.
    const QStringList headers { "Station ID", "Station Name", "Longitude", "Latitude", "Station Group", "Station Type",
        "County" };
    QCOMPARE(model.m_HeaderTexts, headers);
    QCOMPARE(model.m_ColumnNames, headers);
    QCOMPARE(model.m_ColumnKinds, QVector<int>(7, 5).toList());
    QCOMPARE(model.m_ColumnWidths, QList<int>({ 70, 140, 70, 70, 70, 70, 70 }));
    QCOMPARE(model.m_HeaderToolTips,
        QStringList(QVector<QString>(7, QStringLiteral("Click header to sort\nDrag header to move column")).toList()));
    // The ID, longitude and latitude column indexes must match the header order above: 0, 2 and 3.
    QCOMPARE(QList<int>({ model.m_IdColumn, model.m_LongitudeColumn, model.m_LatitudeColumn }),
        QList<int>({ 0, 2, 3 }));
    // Latitude (3) is listed before longitude (2).
    QCOMPARE(model.m_NumericColumns, QList<int>({ 3, 2 }));

    // The hidden station 9 is left out; 12 has no group and county 0, 4 a group the list lacks.
    QCOMPARE(model.rowCount(), 3);
    // Each row takes eight cells: a leading 0, then the seven columns. Three rows give 24 cells,
    // in text order 10, 12, 4. Coordinates are text with six decimals, and a missing group or
    // county is an empty string.
    QCOMPARE(model.m_Cells,
        (QList<QVariant> { 0, 10, "Yuba River near Marysville", "-121.521235", "39.180000", "Tributaries",
            "Stream gauge", "", 0, 12, QString::fromUtf8("R\xc3\xado Vista"), "-121.690000", "38.155556", "",
            "Reservoir", "", 0, 4, "Colusa Basin Drain", "-121.723600", "38.803100", "", "Canal gauge",
            "Butte, CA" }));
}

QTEST_MAIN(TestSWStationFiles)
#include "tst_swstationfiles.moc"
