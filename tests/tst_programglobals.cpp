// Program globals: the version file, the service settings, the world Mercator reference and the
// compiled-in resource bundle.
#include "app/ProgramGlobals.h"
#include "service/ServiceSettings.h"
#include "shell/VersionFile.h"

#include <ogr_spatialref.h>

#include <QTest>

#include <QImage>
#include <QTemporaryDir>

#include <memory>

namespace {

// Writes the bytes with no text-mode conversion, so the CRLF row keeps its \r characters. A failed
// QVERIFY returns from this helper only; the caller carries on and the test is still marked
// failed.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Puts the process-wide globals back to the values the missing-file test expects: cache closed
// after use, version 0.0.0 and no endpoint. Without this, the next read would start from the
// previous row's values.
void resetVersionGlobals()
{
    g_CloseCacheAfterUse = true;
    g_VersionMajor = 0;
    g_VersionMinor = 0;
    g_VersionPatch = 0;
    g_ServiceEndpoint.clear();
}

}

class TestProgramGlobals : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void readsVersionFile_data();
    void readsVersionFile();
    void missingVersionFileChangesNothing();

    void serviceSettings_data();
    void serviceSettings();

    void worldMercator();

    void resourceBundle_data();
    void resourceBundle();
};

// QtTest calls this after every test function and after each data row, so no row sees globals or
// service settings left by another.
void TestProgramGlobals::cleanup()
{
    resetVersionGlobals();
    ServiceSettings::restoreDefaults();
}

void TestProgramGlobals::readsVersionFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("closeAfterUse");
    QTest::addColumn<QList<int>>("version");
    QTest::addColumn<QString>("endpoint");

    QTest::newRow("complete") << QByteArray("Quorvel Explorer\nfalse\n4.1.12\nhttps://data.example.org/qs/dataservice2.asmx\n")
                              << false << QList<int>{4, 1, 12} << "https://data.example.org/qs/dataservice2.asmx";
    // Expects "CloseCache=TRUE" to count as true, and expects the \r of each CRLF line to be gone
    // from the version and the endpoint.
    QTest::newRow("close after use, any case, CRLF")
        << QByteArray("x\r\nCloseCache=TRUE\r\n5.0.3\r\nhttp://127.0.0.1:8080/a\r\n") << true << QList<int>{5, 0, 3}
        << "http://127.0.0.1:8080/a";
    // A missing patch number reads as 0, so "4.2" gives 4.2.0. The last line has no newline and is
    // still read.
    QTest::newRow("version with two numbers") << QByteArray("x\nno\n4.2\nhttp://localhost/a") << false
                                              << QList<int>{4, 2, 0} << "http://localhost/a";
    // With only two lines, the version and endpoint keep the values cleanup set: 0.0.0 and an
    // empty string.
    QTest::newRow("file ends early") << QByteArray("x\ntrue\n") << true << QList<int>{0, 0, 0} << QString();
}

void TestProgramGlobals::readsVersionFile()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, closeAfterUse);
    QFETCH(QList<int>, version);
    QFETCH(QString, endpoint);

    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("version.txt")), content);
    readVersionFile(dir.path());
    QCOMPARE(g_CloseCacheAfterUse, closeAfterUse);
    // The braces hold commas, so the list needs its own parentheses to pass through QCOMPARE as
    // one macro argument. Comparing the triple at once prints all three numbers on failure.
    QCOMPARE((QList<int>{g_VersionMajor, g_VersionMinor, g_VersionPatch}), version);
    QCOMPARE(g_ServiceEndpoint, endpoint);
}

void TestProgramGlobals::missingVersionFileChangesNothing()
{
    QTemporaryDir dir;
    // Set before the call, so a 3 that survives shows an absent version.txt leaves the globals
    // alone instead of resetting them.
    g_VersionMajor = 3;
    readVersionFile(dir.path());
    QVERIFY(g_CloseCacheAfterUse);
    QCOMPARE(g_VersionMajor, 3);
    QVERIFY(g_ServiceEndpoint.isEmpty());
}

void TestProgramGlobals::serviceSettings_data()
{
    // withFile false gives the folder no settings file. The other columns are the expected
    // account, password, plain-HTTP flag and CA file path.
    QTest::addColumn<bool>("withFile");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("plainHttp");
    QTest::addColumn<QString>("caFile");

    QTest::newRow("no file: defaults") << false << QByteArray() << "quorvel-dev" << "quorvel-dev-secret" << false
                                       << QString();
    // The quoted password holds ;, = and #, and must come back whole and without its quotes.
    QTest::newRow("every key") << true
                               << QByteArray("[DataService]\nAccount=svc-13-chars!\nPassword=\"p;w=1 #x\"\n"
                                             "AllowPlainHttp=true\nCaFile=/etc/quorvel/ca.pem\n")
                               << "svc-13-chars!" << "p;w=1 #x" << true << "/etc/quorvel/ca.pem";
    QTest::newRow("absent keys keep defaults") << true << QByteArray("[DataService]\nPassword=other\n")
                                               << "quorvel-dev" << "other" << false << QString();
    // The expected path uses <dir>, which is replaced below by the folder passed to load, so a
    // relative CaFile is taken relative to that folder.
    QTest::newRow("relative certificate file") << true << QByteArray("[DataService]\nCaFile=certs/ca.pem\n")
                                               << "quorvel-dev" << "quorvel-dev-secret" << false << "<dir>/certs/ca.pem";
}

void TestProgramGlobals::serviceSettings()
{
    QFETCH(bool, withFile);
    QFETCH(QByteArray, content);
    QFETCH(QString, account);
    QFETCH(QString, password);
    QFETCH(bool, plainHttp);
    QFETCH(QString, caFile);

    QTemporaryDir dir;
    if (withFile)
        writeFile(dir.filePath(ServiceSettings::fileName()), content);
    // A folder that does not exist must leave the built-in account in place, not clear it.
    ServiceSettings::load(QStringLiteral("/nonexistent-folder"));
    QCOMPARE(QString::fromStdString(ServiceSettings::account()), QStringLiteral("quorvel-dev"));

    ServiceSettings::load(dir.path());
    QCOMPARE(QString::fromStdString(ServiceSettings::account()), account);
    QCOMPARE(QString::fromStdString(ServiceSettings::password()), password);
    QCOMPARE(ServiceSettings::allowPlainHttp(), plainHttp);
    // Rows without <dir> pass through replace unchanged. The copy is needed because replace
    // changes the string it is called on.
    QCOMPARE(ServiceSettings::caFile(), QString(caFile).replace(QStringLiteral("<dir>"), dir.path()));
}

void TestProgramGlobals::worldMercator()
{
    QVERIFY(initWorldMercatorSRS());
    QVERIFY(g_WorldMercatorSRSValid);
    QVERIFY(g_WorldMercatorSRS.IsProjected());
    QCOMPARE(g_WorldMercatorSRS.GetAxisMappingStrategy(), OAMS_TRADITIONAL_GIS_ORDER);

    // Longitude first in and x first out: 120 degrees west lies 13358338.9 m west of Greenwich.
    OGRSpatialReference wgs84;
    QCOMPARE(wgs84.SetWellKnownGeogCS("WGS84"), OGRERR_NONE);
    // Without this, OGRSpatialReference's default authority-compliant order for WGS84 would read x
    // as latitude, and -120 is no valid latitude.
    wgs84.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    // The caller owns the returned transformation. A null return means it could not be built,
    // which the next check catches.
    std::unique_ptr<OGRCoordinateTransformation> toMercator(
        OGRCreateCoordinateTransformation(&wgs84, &g_WorldMercatorSRS));
    QVERIFY(toMercator);
    double x = -120.0;
    double y = 37.0;
    QVERIFY(toMercator->Transform(1, &x, &y));
    // Worked number: x is the semi-major axis times the longitude in radians, 6378137 m × (-120 ×
    // π/180) = -13358338.895 m, matched to a centimetre. The y band only needs 37° north to land
    // near 4.4e6 m.
    QVERIFY(qAbs(x - -13358338.895) < 0.01);
    QVERIFY(y > 4.0e6 && y < 4.5e6);
}

// The ":/" prefix reads from the Qt resources linked into the test binary: fourteen cursors at
// 32×32, seven textures at 64×64 and one image at 128×128. Each row is named by its bare file
// name.
void TestProgramGlobals::resourceBundle_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    for (const char* cursor : {"grab_on_cursor", "grab_off_cursor", "hand", "zoom", "selection", "southarrow",
             "northarrow", "eastarrow", "westarrow", "southeastarrow", "southwestarrow", "northeastarrow",
             "northwestarrow", "target"})
        QTest::newRow(cursor) << QStringLiteral(":/images/%1.png").arg(QLatin1String(cursor)) << QSize(32, 32);
    for (const char* texture : {"SelectionSquare", "SelectionCross", "SelectionPic", "SelectionDoc",
             "LithologyIndicator", "SelectionX", "myplaces"})
        QTest::newRow(texture) << QStringLiteral(":/images/%1.png").arg(QLatin1String(texture)) << QSize(64, 64);
    QTest::newRow("unknown") << ":/images/unknown.png" << QSize(128, 128);
}

void TestProgramGlobals::resourceBundle()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    const QImage image(path);
    // A null image means the resource is missing or could not be decoded; the path in the message
    // tells which row failed.
    QVERIFY2(!image.isNull(), qPrintable(path));
    QCOMPARE(image.size(), size);
}

// A QCoreApplication is enough here, as nothing creates widgets.
QTEST_GUILESS_MAIN(TestProgramGlobals)
#include "tst_programglobals.moc"
