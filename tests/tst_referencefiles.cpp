// The reference files of an object: photos with thumbnails one per request under a progress dialog,
// documents in one page, the record limit and the name pattern, through a devservice process; and,
// against a recording server, the element order of GetReferenceFiles4 and a thumbnail whose announced
// size exceeds the bytes that arrived.
#include "support/DevService.h"
#include "support/RecordingHttpServer.h"
#include "support/SoapEnvelope.h"
#include "support/SqliteFile.h"

#include "app/GAppData.h"
#include "app/ProgramGlobals.h"
#include "app/ServiceCredentials.h"
#include "app/UserData.h"
#include "service/DBReferenceFileTable.h"
#include "service/ServiceAttempt.h"
#include "service/ServiceProxies.h"
#include "service/ServiceSettings.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QSignalSpy>
#include <QTimer>
#include <QTest>

#include <memory>

namespace {

// Photos 100 to 124 of well 500, all with the same stored picture.
const int ManyPhotosWell = 500;

// Collects the reference-file IDs in the order the table holds them, for comparison with the
// expected lists.
QList<int> idsOf(const QVector<ZReferenceFile>& files)
{
    QList<int> ids;
    for (const ZReferenceFile& file : files)
        ids.append(file.m_ReferenceFileID);
    return ids;
}

// Encodes a filled image as PNG in memory, so the decoded thumbnail's size is known in advance.
QByteArray pngBytes(const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

class TestReferenceFiles : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void photosOfAWell();
    void photosOneByOne_data();
    void photosOneByOne();
    void documentsInOnePage_data();
    void documentsInOnePage();
    void failedCount();
    void elementOrderAndThumbnailBytes();

private:
    // Page requests: "<FileTypeID> <ObjectID> <ObjectType> <loadThumbnail> <startingRecord>
    // <requestedChunkSize> <imageWidth> <matchPattern>".
    int pageRequests(const QString& text) const
    {
        // Counts the GetReferenceFiles4 calls among the operations whose received text contains
        // this string. One match shows one page request with exactly those parameters.
        return m_Service.operationsReceiving(text).count(QStringLiteral("GetReferenceFiles4"));
    }
    // The service's received-text counter minus the value init stored, so only what the current
    // test sent is counted.
    int pageRequestsSinceInit() const { return m_Service.receivedTextCount() - m_TextsBefore; }

    DevService m_Service;
    std::unique_ptr<GAppData> m_App;
    // The waits the retry path asked for, recorded instead of slept.
    QList<int> m_Waits;
    int m_TextsBefore = 0;
};

void TestReferenceFiles::initTestCase()
{
    QString error;
    // The service process must start and accept the program before any test can run.
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    QVERIFY(m_Service.connectProgram());
    // Retries append their wait here and return at once.
    ServiceAttempt::setWait([this](int ms) { m_Waits.append(ms); });
    m_App = std::make_unique<GAppData>();
    m_App->m_DatabaseName = "DemoValley";

    // Each recursive query counts 100 to 124, 25 rows. The first adds one photo per ID with file
    // type 10, and the second links each photo to object 500 with object type 0.
    QVERIFY(SqliteFile::exec(m_Service.databaseFile(QStringLiteral("DemoValley")), QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 100 UNION ALL SELECT i + 1 FROM n WHERE i < 124)"
        " INSERT INTO ReferenceFile (ReferenceFileID, FileTypeID, ProviderID, FileName, StoredFileName, Description)"
        " SELECT i, 10, 1, 'Photo ' || i, 'well_003_site.jpg', 'Survey photo ' || i FROM n;"
        "WITH RECURSIVE n(i) AS (SELECT 100 UNION ALL SELECT i + 1 FROM n WHERE i < 124)"
        " INSERT INTO ReferenceFileObject (ReferenceFileID, ObjectID, ObjectType) SELECT i, 500, 0 FROM n;")));
}

void TestReferenceFiles::init()
{
    m_Waits.clear();
    // Restored before each test, because elementOrderAndThumbnailBytes points the endpoint at its
    // own server.
    g_ServiceEndpoint = m_Service.endpoint();
    ServiceProxies::configure(g_ServiceProxy, g_ServiceEndpoint);
    // Removes any fault injected by an earlier test.
    QVERIFY(m_Service.injectFault(QStringLiteral("clear")));
    // The baseline for pageRequestsSinceInit.
    m_TextsBefore = m_Service.receivedTextCount();
}

void TestReferenceFiles::cleanupTestCase()
{
    m_App.reset();
    // A default-constructed Wait replaces the recording lambda set in initTestCase.
    ServiceAttempt::setWait(ServiceAttempt::Wait());
    ServiceSettings::restoreDefaults();
}

void TestReferenceFiles::photosOfAWell()
{
    QWidget parent;
    DBReferenceFileTable files(&parent);
    files.ObjectID = 3;
    files.ObjectType = 0;
    files.imageWidth = 80;
    QSignalSpy ends(&files, &dataRetriever::actionEnds);
    // Object 3 has two photos, fetched one per request. Per the page format, the two texts below
    // differ only in the starting record, 0 and then 1, each with chunk size 1 and width 80.
    files.run();
    QCOMPARE(files.m_Status, 5);
    QCOMPARE(ends.size(), 1);
    QCOMPARE(idsOf(files.m_Files), (QList<int>{11, 12}));
    QCOMPARE(pageRequests(QStringLiteral("10 3 0 1 0 1 80 ")), 1);
    QCOMPARE(pageRequests(QStringLiteral("10 3 0 1 1 1 80 ")), 1);

    const ZReferenceFile& first = files.m_Files[0];
    QCOMPARE(first.m_FileTypeID, 10);
    QCOMPARE(first.m_ProviderID, 1);
    QCOMPARE(first.m_Path, QStringLiteral("Photos/well_003_wellhead.jpg"));
    QCOMPARE(first.m_FileName, QStringLiteral("well_003_wellhead.jpg"));
    QCOMPARE(first.m_Description, QStringLiteral("Wellhead with sounding port"));
    // The reported size matches the stored file in the service's folder.
    QCOMPARE(first.m_FileSize, QFileInfo(m_Service.storeFolder() + QStringLiteral("/Photos/well_003_wellhead.jpg")).size());
    QVERIFY(first.m_ThumbnailSize > 0);
    // The thumbnail comes back 80 pixels wide, as imageWidth asks.
    QCOMPARE(first.m_Thumbnail.size(), QSize(80, 60));
    QCOMPARE(files.m_Files[1].m_ProviderID, 2);
    // The document of the same well is not a photo.
    QVERIFY(parent.findChild<QProgressDialog*>() == nullptr);
}

void TestReferenceFiles::photosOneByOne_data()
{
    QTest::addColumn<int>("objectID");
    QTest::addColumn<int>("showProgress");
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("files");
    QTest::addColumn<bool>("dialog");

    // The columns are the object, whether progress is shown, the record limit (0 here meaning
    // none), the photos expected and whether progress values should be sampled.
    QTest::newRow("25 photos with progress") << ManyPhotosWell << 1 << 0 << 25 << true;
    QTest::newRow("25 photos without progress") << ManyPhotosWell << 0 << 0 << 25 << false;
    QTest::newRow("the first 10") << ManyPhotosWell << 1 << 10 << 10 << true;
    // Object 6 has one photo, and the sampler sees no progress value for it even with progress on.
    QTest::newRow("a single photo") << 6 << 1 << 0 << 1 << false;
}

void TestReferenceFiles::photosOneByOne()
{
    QFETCH(int, objectID);
    QFETCH(int, showProgress);
    QFETCH(int, limit);
    QFETCH(int, files);
    QFETCH(bool, dialog);

    QWidget parent;
    // The fetch processes events after each photo: the progress dialog is sampled then.
    QList<int> values;
    QStringList titles;
    // A zero-interval timer fires whenever the event loop runs, so it samples each time the fetch
    // processes events.
    QTimer sampler;
    sampler.setInterval(0);
    connect(&sampler, &QTimer::timeout, [&]() {
        if (const auto* progress = parent.findChild<QProgressDialog*>()) {
            // -1 until the first photo arrived.
            if (progress->value() >= 0 && (values.isEmpty() || values.last() != progress->value()))
                values.append(progress->value());
            // Titles are recorded on every sample, not only on changes.
            titles.append(progress->windowTitle());
        }
    });
    sampler.start();

    DBReferenceFileTable table(&parent);
    table.ObjectID = objectID;
    table.m_ShowProgress = showProgress;
    table.m_RecordLimit = limit;
    table.run();
    sampler.stop();
    QCOMPARE(table.m_Status, 5);
    QCOMPARE(table.m_Files.size(), files);
    // One page request per photo, and no other text sent.
    QCOMPARE(pageRequestsSinceInit(), files);
    QCOMPARE(table.m_PageSize, 1);
    if (objectID == ManyPhotosWell) {
        QCOMPARE(idsOf(table.m_Files).first(), 100);
        // The photos arrive in ID order from 100, so a limit of 10 ends at 109.
        QCOMPARE(idsOf(table.m_Files).last(), 99 + files);
    }
    QVERIFY(!table.m_Files.last().m_Thumbnail.isNull());
    // The dialog no longer exists once run returns.
    QVERIFY(parent.findChild<QProgressDialog*>() == nullptr);
    if (dialog) {
        // Reaching the maximum resets and closes the dialog (Qt's auto reset), so the last step reads -1.
        QList<int> counted;
        // For 25 photos the expected values are 1 to 24.
        for (int i = 1; i < files; ++i)
            counted.append(i);
        // Once the dialog has been shown (a slow fetch passes its minimum
        // duration), the modal dialog runs events inside the last step before
        // resetting, so the maximum itself may be sampled as well.
        if (!values.isEmpty() && values.last() == files)
            values.removeLast();
        QCOMPARE(values, counted);
        QCOMPARE(titles.first(), QStringLiteral("Loading Reference Files"));
    } else {
        QVERIFY(values.isEmpty());
    }
}

void TestReferenceFiles::documentsInOnePage_data()
{
    QTest::addColumn<int>("fileType");
    QTest::addColumn<int>("objectType");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<QString>("page");

    // Type 0 lists every type; the pattern goes to the service as it is.
    QTest::newRow("project documents") << 0 << 2 << "" << QList<int>{9, 10, 20, 21, 22, 23, 24, 25, 26}
                                       << "0 1 2 1 0 9 100 ";
    QTest::newRow("by condition") << 0 << 2 << " and rf.StoredFileName like '%.pdf' " << QList<int>{9, 20, 21}
                                  << "0 1 2 1 0 3 100  and rf.StoredFileName like '%.pdf' ";
    QTest::newRow("station photo") << 10 << 1 << "" << QList<int>{14} << "10 1 1 1 0 1 100 ";
    // With no file of type 2, a page of chunk size 0 is still requested.
    QTest::newRow("nothing") << 2 << 1 << "" << QList<int>{} << "2 1 1 1 0 0 100 ";
}

void TestReferenceFiles::documentsInOnePage()
{
    QFETCH(int, fileType);
    QFETCH(int, objectType);
    QFETCH(QString, pattern);
    QFETCH(QList<int>, ids);
    QFETCH(QString, page);

    DBReferenceFileTable files(nullptr);
    files.ObjectID = 1;
    files.ObjectType = objectType;
    files.FileTypeID = fileType;
    files.matchPattern = pattern;
    files.run();
    QCOMPARE(files.m_Status, 5);
    QCOMPARE(idsOf(files.m_Files), ids);
    QCOMPARE(pageRequests(page), 1);
    // The page request is the only text that reaches the service for these reads.
    QCOMPARE(pageRequestsSinceInit(), 1);
    for (const ZReferenceFile& file : files.m_Files) {
        // Documents bring no thumbnail.
        QCOMPARE(file.m_Thumbnail.isNull(), file.m_FileTypeID != 10);
    }
}

void TestReferenceFiles::failedCount()
{
    // The count operation fails on each of three attempts.
    QVERIFY(m_Service.injectFault(QStringLiteral("GetNumberofReferenceFiles4 fail 3")));
    QWidget parent;
    DBReferenceFileTable files(&parent);
    files.ObjectID = ManyPhotosWell;
    files.m_ShowProgress = 1;
    files.run();
    // A failed count ends with status 4, no files and no page request.
    QCOMPARE(files.m_Status, 4);
    QVERIFY(files.m_Files.isEmpty());
    // Three attempts, with a wait of 1000 ms between each two.
    QCOMPARE(m_Waits, (QList<int>{1000, 1000}));
    QCOMPARE(pageRequestsSinceInit(), 0);
}

void TestReferenceFiles::elementOrderAndThumbnailBytes()
{
    RecordingHttpServer server;
    // Points the proxies at a server that replays queued answers and records each request. init
    // restores the endpoint for any later test.
    g_ServiceEndpoint = server.url();
    ServiceProxies::configure(g_ServiceProxy, g_ServiceEndpoint);
    const QByteArray ns = SoapEnvelope::serviceNamespace();
    // Answers go out in request order: the count of 2, then one page per photo.
    server.enqueue(SoapEnvelope::answer("<GetNumberofReferenceFiles4Response xmlns=\"" + ns
                                        + "\"><GetNumberofReferenceFiles4Result>2</GetNumberofReferenceFiles4Result>"
                                          "</GetNumberofReferenceFiles4Response>"));
    // The first thumbnail announces more bytes than arrived, the second fewer.
    const QByteArray png = pngBytes(QSize(12, 9));
    // Builds one photo record whose announced thumbnail size is set apart from the base64 PNG it
    // carries.
    auto record = [&](int id, qint64 thumbnailSize) {
        return "<referenceFile><ReferenceFileID>" + QByteArray::number(id)
            + "</ReferenceFileID><FileTypeID>10</FileTypeID><ProviderID>1</ProviderID><path>Photos/p.jpg</path>"
              "<description>d</description><originalFilename>p.jpg</originalFilename><fileSize>500</fileSize>"
              "<thumbnailSize>"
            + QByteArray::number(thumbnailSize) + "</thumbnailSize><imageContent>" + png.toBase64()
            + "</imageContent></referenceFile>";
    };
    // This record announces 100000 bytes more than the PNG holds, yet it still decodes at 12 × 9.
    server.enqueue(SoapEnvelope::answer("<GetReferenceFiles4Response xmlns=\"" + ns
                                        + "\"><GetReferenceFiles4Result>" + record(1, png.size() + 100000)
                                        + "</GetReferenceFiles4Result></GetReferenceFiles4Response>"));
    // This record announces half the PNG's size, and its thumbnail stays null.
    server.enqueue(SoapEnvelope::answer("<GetReferenceFiles4Response xmlns=\"" + ns
                                        + "\"><GetReferenceFiles4Result>" + record(2, png.size() / 2)
                                        + "</GetReferenceFiles4Result></GetReferenceFiles4Response>"));

    // The user ID goes into each page request and is reset to 0 after the run.
    m_App->m_UserData->m_UserID = 7;
    DBReferenceFileTable files(nullptr);
    files.ObjectID = 3;
    files.ObjectType = 0;
    files.imageWidth = 120;
    // The angle brackets must arrive escaped as &lt; and &gt;.
    files.matchPattern = QStringLiteral("%<1>");
    files.run();
    m_App->m_UserData->m_UserID = 0;
    QCOMPARE(files.m_Status, 5);
    QCOMPARE(files.m_Files.size(), 2);
    QCOMPARE(files.m_Files[0].m_Thumbnail.size(), QSize(12, 9));
    QVERIFY(files.m_Files[1].m_Thumbnail.isNull());

    const QList<RecordingHttpServer::Request> requests = server.requests();
    // One count request and two page requests.
    QCOMPARE(requests.size(), 3);
    const ServiceCredentials credentials;
    // Every page request ends with the credentials, the user ID, the image width and the database
    // name, in this order.
    const QByteArray tail = "<ns1:UserName>" + QByteArray::fromStdString(credentials.account)
        + "</ns1:UserName><ns1:Password>" + QByteArray::fromStdString(credentials.password)
        + "</ns1:Password><ns1:UserID>7</ns1:UserID><ns1:imageWidth>120</ns1:imageWidth>"
          "<ns1:databaseName>DemoValley</ns1:databaseName></ns1:GetReferenceFiles4>";
    // requests[2] is the second page, with file type 10 though the test sets none. Unlike the page
    // text format, matchPattern comes before startingRecord 1 and chunk size 1.
    QCOMPARE(SoapEnvelope::requestBody(requests[2]),
             "<ns1:GetReferenceFiles4><ns1:FileTypeID>10</ns1:FileTypeID><ns1:ObjectID>3</ns1:ObjectID>"
             "<ns1:ObjectType>0</ns1:ObjectType><ns1:loadThumbnail>1</ns1:loadThumbnail>"
             "<ns1:matchPattern>%&lt;1&gt;</ns1:matchPattern><ns1:startingRecord>1</ns1:startingRecord>"
             "<ns1:requestedChunkSize>1</ns1:requestedChunkSize>"
                 + tail);
}

QTEST_MAIN(TestReferenceFiles)
#include "tst_referencefiles.moc"
