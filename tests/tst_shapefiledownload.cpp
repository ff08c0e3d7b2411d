// The download of the project's shapefiles from the local data service: the
// ".shp", ".dbf" and ".prj" fetched in chunks into the user's folder, copies
// that are current not fetched again, a failed or cancelled ".shp" or a failed
// ".dbf" ending the download with the downloader's status, a stored name that
// points elsewhere kept inside the folder, and a downloaded layer loaded with
// its index restored beside it.
#include "support/DevService.h"
#include "support/ShapeRecordText.h"
#include "support/ShapefileFixture.h"
#include "support/StreamBytes.h"

#include "app/GAppData.h"
#include "app/ProgramGlobals.h"
#include "app/UserData.h"
#include "layers/shapefiles/ShapePoly.h"
#include "layers/shapefiles/ZShapeData.h"
#include "service/ServiceAttempt.h"
#include "service/fileDownloader.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QTimer>
#include <QTest>

#include <gdal_priv.h>

#include <memory>

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestShapefileDownload : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void downloadsIntoTheUserFolder();
    void currentCopiesAreKept_data();
    void currentCopiesAreKept();
    void failures_data();
    void failures();
    void cancelledShp();
    void missingProjection();
    void storedNameStaysInsideTheFolder_data();
    void storedNameStaysInsideTheFolder();
    void serverLayerFromAProjectStream();

private:
    // A layer of the demo's subbasins as the service lists them.
    void linkSubbasins(ZShapeData& data) const;
    // How often the service was asked for chunk 0 of that file of the store.
    int requests(const QString& path) const;
    // The same for the subbasins' file of that extension since the test began.
    int newRequests(const QString& extension) const;
    QString userFolder() const { return m_App->GetUserDataFolder() + QStringLiteral("File/Shapefile"); }

    DevService m_Service;
    std::unique_ptr<GAppData> m_App;
    QMap<QString, int> m_RequestsBefore;
};

void TestShapefileDownload::initTestCase()
{
    GDALAllRegister();
    QVERIFY(initWorldMercatorSRS());
    QString error;
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    QVERIFY(m_Service.connectProgram());
    ServiceAttempt::setWait([](int) {});
    m_App = std::make_unique<GAppData>();
    m_App->m_DatabaseName = "DemoValley";
    m_App->m_UserData->m_UserID = 1;
    m_App->m_UserData->m_ProjectID = 1;
}

void TestShapefileDownload::init()
{
    QVERIFY(m_Service.injectFault(QStringLiteral("clear")));
    QDir(userFolder()).removeRecursively();
    for (const QString extension : { ".shp", ".dbf", ".prj" })
        m_RequestsBefore[extension] = requests(QStringLiteral("Shapefiles/Boundaries/subbasins") + extension);
}

void TestShapefileDownload::cleanupTestCase()
{
    m_App.reset();
    ServiceAttempt::setWait(ServiceAttempt::Wait());
}

void TestShapefileDownload::linkSubbasins(ZShapeData& data) const
{
    data.m_Name = QStringLiteral("Subbasin boundaries");
    data.m_ServerPath = QStringLiteral("Shapefiles/Boundaries/subbasins");
    data.m_StoredFileName = QStringLiteral("subbasins");
    data.m_FileDateTime = QDateTime(QDate(2021, 6, 30), QTime(14, 5, 9, 250));
    data.m_UsePrj = 1;
}

int TestShapefileDownload::requests(const QString& path) const
{
    return m_Service.operationsReceiving(QStringLiteral("%1 0 100000").arg(path)).count("downloadFileGZip");
}

int TestShapefileDownload::newRequests(const QString& extension) const
{
    return requests(QStringLiteral("Shapefiles/Boundaries/subbasins") + extension) - m_RequestsBefore.value(extension);
}

void TestShapefileDownload::downloadsIntoTheUserFolder()
{
    ZShapeData data;
    linkSubbasins(data);
    QCOMPARE(data.downloadFolder(), userFolder() + QStringLiteral("/subbasins"));
    QVERIFY(data.NeedsDownload(QStringLiteral(".shp")));
    QVERIFY(data.DownloadFromServer());
    QCOMPARE(data.m_DownloadStatus, int(fileDownloader::StatusDone));
    QVERIFY(!m_App->m_Loading);

    const QString store = m_Service.storeFolder() + QStringLiteral("/Shapefiles/Boundaries/subbasins");
    for (const QString extension : { ".shp", ".dbf", ".prj" }) {
        QCOMPARE(newRequests(extension), 1);
        const QByteArray local = fileBytes(data.downloadPath(extension));
        QVERIFY(!local.isEmpty());
        QVERIFY(local == fileBytes(store + extension));
        QVERIFY(!data.NeedsDownload(extension));
    }
    QCOMPARE(QDir(data.downloadFolder()).entryList(QDir::Files, QDir::Name),
             (QStringList { "subbasins.dbf", "subbasins.prj", "subbasins.shp" }));

    // The layer loads from the download, its missing index restored there.
    QVERIFY(data.LoadFromFile(data.downloadPath(QStringLiteral(".shp"))));
    QVERIFY(QFile::exists(data.downloadPath(QStringLiteral(".shx"))));
    QVERIFY(data.m_PrjTransformation);
    QCOMPARE(data.m_ShapeType, 5);
    QCOMPARE(data.m_RecordCount, 3);
    QCOMPARE(data.m_FieldCount, 4);
    QCOMPARE(data.m_Shapes.at(0)->poly()->m_Parts, (QVector<int> { 0, 5 }));   // the reservoir
    QCOMPARE(data.m_Shapes.at(1)->poly()->m_Parts, (QVector<int> { 0, 5 }));   // two islands
    QCOMPARE(data.m_Values.mid(0, 4), (QStringList { "Upper Valley", "101", "4775", "20210630" }));
    QVERIFY(data.m_Extents[0] > -13650000.0 && data.m_Extents[4] < -13500000.0);
}

void TestShapefileDownload::currentCopiesAreKept_data()
{
    QTest::addColumn<int>("ageDays");   // of the local copies, against the server's file date
    QTest::addColumn<int>("requested");

    QTest::newRow("newer local copies are kept") << -1 << 1;
    QTest::newRow("older local copies are fetched again") << 1 << 2;
}

void TestShapefileDownload::currentCopiesAreKept()
{
    QFETCH(int, ageDays);
    QFETCH(int, requested);

    ZShapeData data;
    linkSubbasins(data);
    QVERIFY(data.DownloadFromServer());
    const QDateTime local = data.m_FileDateTime.addDays(-ageDays);
    for (const QString extension : { ".shp", ".dbf", ".prj" }) {
        QFile file(data.downloadPath(extension));
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(local, QFileDevice::FileModificationTime));
    }
    QVERIFY(data.DownloadFromServer());
    for (const QString extension : { ".shp", ".dbf", ".prj" })
        QCOMPARE(newRequests(extension), requested);
}

void TestShapefileDownload::failures_data()
{
    QTest::addColumn<QString>("kept");      // the local copy that is current before the download
    QTest::addColumn<QString>("failed");

    QTest::newRow("a failed .shp ends the download") << QString() << ".shp";
    QTest::newRow("a failed .dbf fails it, no .prj is fetched") << ".shp" << ".dbf";
}

void TestShapefileDownload::failures()
{
    QFETCH(QString, kept);
    QFETCH(QString, failed);

    ZShapeData data;
    linkSubbasins(data);
    if (!kept.isEmpty()) {
        QVERIFY(QDir().mkpath(data.downloadFolder()));
        QVERIFY(QFile::copy(m_Service.storeFolder() + QStringLiteral("/Shapefiles/Boundaries/subbasins") + kept,
                            data.downloadPath(kept)));
    }
    // Every attempt of the failing file fails; a file fetched after it would be answered.
    QVERIFY(m_Service.injectFault(QStringLiteral("downloadFileGZip fail 3")));
    QVERIFY(!data.DownloadFromServer());
    QCOMPARE(data.m_DownloadStatus, int(fileDownloader::StatusFailed));
    QVERIFY(!m_App->m_Loading);
    QVERIFY(!QFile::exists(data.downloadPath(failed)));
    QVERIFY(!QFile::exists(data.downloadPath(QStringLiteral(".prj"))));
    for (const QString extension : { ".shp", ".dbf", ".prj" })
        QCOMPARE(newRequests(extension), 0);
}

void TestShapefileDownload::cancelledShp()
{
    // A ".shp" of more than one chunk has a progress dialog, and the user cancels it.
    const QString store = m_Service.storeFolder() + QStringLiteral("/Shapefiles/");
    ShapefileFixture big(store + QStringLiteral("wells.shp"), wkbPoint);
    for (int i = 0; i < 4000; ++i)
        big.feature(QStringLiteral("POINT (%1 4300000)").arg(600000 + i));
    QVERIFY(big.write());
    QVERIFY(QFileInfo(store + QStringLiteral("wells.shp")).size() > ZShapeData::DownloadChunkSize);

    QTimer canceller;
    connect(&canceller, &QTimer::timeout, [] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QProgressDialog*>(widget);
            if (dialog && dialog->isVisible())
                dialog->cancel();
        }
    });
    canceller.start(0);

    ZShapeData data;
    data.m_Name = QStringLiteral("Wells");
    data.m_ServerPath = QStringLiteral("Shapefiles/wells");
    data.m_StoredFileName = QStringLiteral("wells");
    QVERIFY(!data.DownloadFromServer());
    QCOMPARE(data.m_DownloadStatus, int(fileDownloader::StatusCancelled));
    QCOMPARE(requests(QStringLiteral("Shapefiles/wells.dbf")), 0);
}

void TestShapefileDownload::missingProjection()
{
    // The projection never fails a download; the service has none for this file.
    const QString store = m_Service.storeFolder() + QStringLiteral("/Shapefiles/");
    QVERIFY(ShapefileFixture(store + QStringLiteral("plain.shp"), wkbPoint)
                .field("NAME", OFTString, 8)
                .feature("POINT (600000 4300000)", { "one" })
                .write());
    ZShapeData data;
    data.m_ServerPath = QStringLiteral("Shapefiles/plain");
    data.m_StoredFileName = QStringLiteral("plain");
    QVERIFY(data.DownloadFromServer());
    QCOMPARE(data.m_DownloadStatus, int(fileDownloader::StatusFailed));
    QVERIFY(QFile::exists(data.downloadPath(QStringLiteral(".dbf"))));
    QVERIFY(!QFile::exists(data.downloadPath(QStringLiteral(".prj"))));
}

void TestShapefileDownload::storedNameStaysInsideTheFolder_data()
{
    QTest::addColumn<QString>("storedName");
    QTest::addColumn<QString>("plainName");

    QTest::newRow("parent folders") << "../../outside/subbasins" << "subbasins";
    QTest::newRow("back slashes") << "..\\..\\subbasins" << "subbasins";
    QTest::newRow("an absolute path") << "/tmp/subbasins" << "subbasins";
    QTest::newRow("only a parent folder") << ".." << QString();
    QTest::newRow("nothing") << QString() << QString();
}

void TestShapefileDownload::storedNameStaysInsideTheFolder()
{
    QFETCH(QString, storedName);
    QFETCH(QString, plainName);

    QCOMPARE(ZShapeData::plainFileName(storedName), plainName);
    ZShapeData data;
    linkSubbasins(data);
    data.m_StoredFileName = storedName;
    const QStringList homeBefore = QDir(QDir::homePath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QCOMPARE(data.DownloadFromServer(), !plainName.isEmpty());
    QCOMPARE(QDir(QDir::homePath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), homeBefore);
    QCOMPARE(QDir(userFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
             plainName.isEmpty() ? QStringList() : QStringList { plainName });
    if (!plainName.isEmpty())
        QVERIFY(QFile::exists(userFolder() + QStringLiteral("/subbasins/subbasins.shp")));
    else
        QCOMPARE(data.m_DownloadStatus, int(fileDownloader::StatusFailed));
}

void TestShapefileDownload::serverLayerFromAProjectStream()
{
    // A saved layer of the service keeps its link only; opened again it finds the project's
    // shapefile of its UID in the list the service gives, downloads and loads it.
    m_App->m_DBShapefileTable.run();
    QCOMPARE(m_App->m_DBShapefileTable.m_Status, 5);
    ZShapeData saved;
    saved.m_Name = QStringLiteral("Canals");
    saved.m_ServerUID = QStringLiteral("4EAD6A5C-9F7B-4C3E-B09D-5B6C7D8E9FA2");
    ZShapeData read;
    QVERIFY(StreamBytes::read(read, StreamBytes::of(saved), true));
    QCOMPARE(read.m_OnServer, 1);
    QCOMPARE(read.m_ServerPath, QStringLiteral("Shapefiles/canals"));
    QCOMPARE(read.m_StoredFileName, QStringLiteral("canals"));
    QCOMPARE(read.m_UsePrj, 0);
    QCOMPARE(read.m_CoordinateSystemId, 2);

    QVERIFY(read.DownloadFromServer());
    read.m_UsePrj = 1;  // the demo's canals are converted by their coordinate system; here by the ".prj"
    QVERIFY(read.LoadFromFile(read.downloadPath(QStringLiteral(".shp"))));
    QCOMPARE(read.m_ShapeType, 3);
    QCOMPARE(ShapeRecordText::describeAll(read.m_Shapes).size(), 3);
    QCOMPARE(read.m_Shapes.at(0)->poly()->m_Parts, (QVector<int> { 0, 3 }));   // the main canal's two reaches
    QCOMPARE(read.attributeValue(0, 1), QStringLiteral("West Lateral"));
    QCOMPARE(read.attributeValue(1, 1), QStringLiteral("46.12"));
}

QTEST_MAIN(TestShapefileDownload)
#include "tst_shapefiledownload.moc"
