// Clearing downloaded data: each box empties its cache tables (and only those), the shapefile
// folder or the running version's settings, and the cache file gives the freed space back.
#include "app/GAppData.h"
#include "app/ObjectStore.h"
#include "framework/XDialogSettings.h"
#include "shell/ClearDownloadedDataDialog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTest>

#include <memory>

namespace {
// The nine cache tables that init fills. nonEmptyTables reports them in this order, so each
// expected list below is compared in this same order.
const QStringList AllTables {QStringLiteral("GWL"), QStringLiteral("GWQ"), QStringLiteral("GWP"),
                             QStringLiteral("FLOW"), QStringLiteral("SWQ"), QStringLiteral("WeatherData"),
                             QStringLiteral("Maps"), QStringLiteral("Objects"), QStringLiteral("Rasters")};
}

// Each test starts from a new GAppData whose nine tables hold one 5000-byte blob each. cleanup
// deletes the cache file and the dialog settings file, so no test sees what another one cleared or
// wrote.
class TestClearDownloadedData : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void formOpensUnchecked();
    void eachBoxClearsItsTables_data();
    void eachBoxClearsItsTables();
    void shapefileFolderIsEmptied();
    void everythingElseRemovesOnlyThisVersionsSettings();
    void cacheFileIsCompactedOnce();

private:
    QStringList nonEmptyTables() const;
    std::unique_ptr<GAppData> m_App;
};

void TestClearDownloadedData::initTestCase()
{
    // Sets the running version. The settings test expects only keys under this prefix to be
    // removed.
    QCoreApplication::setApplicationVersion(QStringLiteral("4.1.12"));
}

void TestClearDownloadedData::init()
{
    m_App = std::make_unique<GAppData>();
    for (const QString& table : AllTables) {
        // Every table must exist before the dialog runs; otherwise a missing table would look
        // cleared to nonEmptyTables.
        QVERIFY(m_App->m_Cache->tableExists(table));
        QVERIFY(m_App->m_Cache->putBlob(QStringLiteral("key-") + table, QByteArray(5000, 'x'), table));
    }
}

void TestClearDownloadedData::cleanup()
{
    // The app is dropped before its files are removed, so the next init builds a new cache rather
    // than reusing the old one.
    m_App.reset();
    QFile::remove(QDir::homePath() + QStringLiteral("/Quorvel/QVXCache"));
    QFile::remove(XDialogSettings::fileName());
}

QStringList TestClearDownloadedData::nonEmptyTables() const
{
    QStringList tables;
    for (const QString& table : AllTables) {
        // A table counts as not cleared while countKey reports any row for it. Tables are listed
        // in AllTables order.
        if (m_App->m_Cache->countKey(QString(), table) > 0)
            tables << table;
    }
    return tables;
}

void TestClearDownloadedData::formOpensUnchecked()
{
    ClearDownloadedDataDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Clear Cache Data"));
    for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
        QVERIFY2(!box->isChecked(), qPrintable(box->objectName()));
    // Seven boxes in all, and none may start ticked. A failing box is named by its objectName.
    QCOMPARE(dialog.findChildren<QCheckBox*>().size(), 7);
}

void TestClearDownloadedData::eachBoxClearsItsTables_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("cleared");
    // An empty box name ticks nothing. Clicking Clear must still accept the dialog and leave all
    // nine tables full.
    QTest::newRow("nothing") << QString() << QStringList();
    QTest::newRow("levels leave production") << "cbGWL" << QStringList {"GWL"};
    QTest::newRow("quality") << "cbGWQ" << QStringList {"GWQ"};
    QTest::newRow("flow") << "cbFLOW" << QStringList {"FLOW"};
    QTest::newRow("surface-water quality") << "cbSWQ" << QStringList {"SWQ"};
    QTest::newRow("weather") << "cbWeatherTimeSeries" << QStringList {"WeatherData"};
    // The everything-else box clears GWP, Maps and Objects together, which is why the GWL row
    // leaves the production table alone.
    QTest::newRow("everything else") << "cbEverythingElse" << QStringList {"GWP", "Maps", "Objects"};
}

void TestClearDownloadedData::eachBoxClearsItsTables()
{
    QFETCH(QString, box);
    QFETCH(QStringList, cleared);
    ClearDownloadedDataDialog dialog;
    if (!box.isEmpty())
        dialog.findChild<QCheckBox*>(box)->setChecked(true);
    dialog.pbClearData->click();
    // The click must close the dialog as Accepted, even when no box is ticked.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The expected survivors are AllTables minus the cleared ones, kept in the order
    // nonEmptyTables produces.
    QStringList kept = AllTables;
    for (const QString& table : cleared)
        kept.removeAll(table);
    QCOMPARE(nonEmptyTables(), kept);
    // The raster cache is never cleared here.
    QVERIFY(kept.contains(QStringLiteral("Rasters")));
}

void TestClearDownloadedData::shapefileFolderIsEmptied()
{
    const QString folder = m_App->GetUserDataFolder() + QStringLiteral("File/Shapefile");
    // A nested folder checks that emptying also reaches files below the top level and removes
    // subfolders, since the check below counts directories too.
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/county")));
    for (const QString& name : {QStringLiteral("/a.shp"), QStringLiteral("/county/b.dbf")}) {
        QFile file(folder + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // A neighbour of the folder stays.
    QFile other(m_App->GetUserDataFolder() + QStringLiteral("File/keep.txt"));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.close();

    ClearDownloadedDataDialog dialog;
    dialog.cbShapefile->setChecked(true);
    dialog.pbClearData->click();
    QVERIFY(QDir(folder).exists());
    // The Shapefile folder itself must survive with nothing in it, hidden entries included.
    QVERIFY(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    QVERIFY(QFileInfo::exists(other.fileName()));
    // Clearing shapefiles leaves every cache table full.
    QCOMPARE(nonEmptyTables(), AllTables);
}

void TestClearDownloadedData::everythingElseRemovesOnlyThisVersionsSettings()
{
    {
        // Scoped, so this QSettings writes its file on destruction before the dialog reads it.
        QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
        // Two keys sit under the running version, one under an older version, and two outside any
        // version group. Only the first two may go.
        settings.setValue(QStringLiteral("4.1.12/MainWindow/RecentProject"), QStringLiteral("/p/a.quorvel"));
        settings.setValue(QStringLiteral("4.1.12/XPhotoViewerDialogGeometry/width"), 640);
        settings.setValue(QStringLiteral("4.1.11/XPhotoViewerDialogGeometry/width"), 500);
        settings.setValue(QStringLiteral("UserName"), QStringLiteral("demo"));
        settings.setValue(QStringLiteral("Dialogs/LibraryDialog/maxRecords"), 10);
    }
    ClearDownloadedDataDialog dialog;
    dialog.cbEverythingElse->setChecked(true);
    dialog.pbClearData->click();

    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    QStringList keys = settings.allKeys();
    // allKeys gives no order the test relies on, so the keys are sorted and compared with a sorted
    // list.
    keys.sort();
    QCOMPARE(keys, (QStringList {QStringLiteral("4.1.11/XPhotoViewerDialogGeometry/width"),
                                 QStringLiteral("Dialogs/LibraryDialog/maxRecords"), QStringLiteral("UserName")}));
}

void TestClearDownloadedData::cacheFileIsCompactedOnce()
{
    // A cache file made without automatic vacuum keeps freed pages.
    QVERIFY(m_App->m_Cache->execDML(QStringLiteral("PRAGMA auto_vacuum = 0; VACUUM")));
    // Values that do not compress, so that the file grows by their size.
    quint32 seed = 12345;
    // Forty values of 20000 bytes add about 800 KB, far above the 45000 bytes init wrote. Only
    // giving back GWL's pages can bring the file below half its size.
    for (int i = 0; i < 40; ++i) {
        QByteArray value(20000, Qt::Uninitialized);
        for (char& c : value) {
            // A linear congruential step whose top byte fills the next byte, so the values do not
            // compress.
            seed = seed * 1664525u + 1013904223u;
            c = char(seed >> 24);
        }
        QVERIFY(m_App->m_Cache->putBlob(QStringLiteral("big%1").arg(i), value, QStringLiteral("GWL")));
    }
    double mode = -1;
    QVERIFY(m_App->m_Cache->queryDouble(QStringLiteral("PRAGMA auto_vacuum"), mode));
    QCOMPARE(mode, 0.0);
    const qint64 before = QFileInfo(m_App->m_Cache->filePath()).size();

    ClearDownloadedDataDialog dialog;
    dialog.cbGWL->setChecked(true);
    dialog.pbClearData->click();
    QVERIFY(m_App->m_Cache->queryDouble(QStringLiteral("PRAGMA auto_vacuum"), mode));
    // After the clear, auto_vacuum is 1 (SQLite's full mode), which implies the file was rebuilt
    // with the mode switched.
    QCOMPARE(mode, 1.0);
    // before was measured after filling, so the file must have shrunk by most of the GWL bytes it
    // gained.
    QVERIFY(QFileInfo(m_App->m_Cache->filePath()).size() < before / 2);
    QVERIFY(!nonEmptyTables().contains(QStringLiteral("GWL")));
}

QTEST_MAIN(TestClearDownloadedData)
#include "tst_cleardownloadeddata.moc"
