// Places in the demo project: the program signs in to the local data service as the demo user
// (who holds the geocoding role and whose symbol list holds the place icon), a place collection is
// made in the "Places" folder, a place file of addresses and coordinates is imported through the
// user's geocoding account (devweb's Bing dialect), the labels are shown always and the map zooms
// to all places. The main window is kept as a screenshot.

#include "app/GAppData.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "framework/XComboBox.h"
#include "framework/XFolder.h"
#include "layers/places/PlacesDialog.h"
#include "layers/places/PlacesModel.h"
#include "layers/places/VPOI.h"
#include "layers/places/XPOIItem.h"
#include "layers/places/XPOISettingTable.h"
#include "layers/places/XPlacesProxyModel.h"
#include "layers/places/ZPOI.h"
#include "shell/Mainform.h"
#include "support/DemoProgramRun.h"
#include "support/DevService.h"
#include "support/GeocodingStandIn.h"
#include "support/PromptRecorder.h"
#include "support/Screenshot.h"
#include "support/SqliteFile.h"
#include "support/TestPaths.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSurfaceFormat>
#include <QTableWidget>
#include <QVTKOpenGLNativeWidget.h>
#include <QTest>

#include <vtkPropCollection.h>

namespace {

void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// What the test saw in the running program.
struct Seen
{
    bool geocodingRole = false;
    QString symbolName;             // the name the symbol list gives the collection's symbol
    bool addShown = false;
    QStringList names;              // the collection's places after the import
    QStringList addresses;
    QString importMessage;
    int icons = 0;
    int labels = 0;
    int propertyRows = 0;           // of the picked place's property table
};

} // namespace

class TestPlacesDemo : public QObject
{
    Q_OBJECT
private slots:
    void placesInTheDemoProject();

private:
    void workWithPlaces(Mainform* window, PromptRecorder& prompts, const QString& placeFile, Seen& seen);
};

void TestPlacesDemo::workWithPlaces(Mainform* window, PromptRecorder& prompts, const QString& placeFile, Seen& seen)
{
    seen.geocodingRole = g_CurrentUser && g_CurrentUser->m_RoleIDs.contains(18);
    XFolder* folder = g_AppData->m_PlacesFolder;
    folder->AddXItem();
    auto* item = dynamic_cast<XPOIItem*>(folder->child(folder->childCount() - 1));
    if (!item)
        return;
    seen.symbolName = g_AppData->m_DBSymbolList1.m_IDToName.value(item->m_Places->m_Symbol);
    item->ManagePlaces();
    PlacesDialog* dialog = item->m_Dialog;
    seen.addShown = dialog->pbAdd->isVisible();
    prompts.fileAnswers.enqueue(placeFile);
    dialog->m_ImportAction->trigger();
    seen.importMessage = prompts.texts().value(prompts.texts().size() - 1);
    dialog->OKClicked();
    for (const POIRecord& place : qAsConst(item->m_Places->m_Places)) {
        seen.names << place.m_Name;
        seen.addresses << place.m_Address;
    }
    // "Display Label": "Always", chosen in the setting table.
    auto* settings = qobject_cast<XPOISettingTable*>(item->m_SettingTable);
    if (auto* box = qobject_cast<XComboBox*>(settings->cellWidget(XPOISettingTable::LabelDisplayRow, 1)))
        box->setCurrentIndex(2);
    item->ZoomToAllPlaces();
    item->FeaturePicked(QStringLiteral("0"), -1);
    item->Redraw(true);
    seen.icons = item->m_PlacesVisual->m_MainProps->GetNumberOfItems();
    seen.labels = item->m_PlacesVisual->m_FourthProps->GetNumberOfItems();
    seen.propertyRows = item->m_PropertyTable ? qobject_cast<QTableWidget*>(item->m_PropertyTable)->rowCount() : -1;
    saveScreenshot(window, QStringLiteral("places-demo.png"));
}

void TestPlacesDemo::placesInTheDemoProject()
{
    GeocodingStandIn geocoding;
    QString error;
    QVERIFY2(geocoding.start(&error), qPrintable(error));
    DevService service;
    service.setWebAddress(geocoding.m_Web.address());
    QVERIFY2(service.start(&error), qPrintable(error));
    // As the demo script does: the demo user's account geocodes through devweb.
    QVERIFY(SqliteFile::exec(service.databaseFile(QStringLiteral("Quorvel")),
        QStringLiteral("UPDATE GeocodingAccount SET Host = '%1' WHERE UserName = 'demo'").arg(geocoding.bingHost())));
    DemoProgramRun program(service,
        "[Geocoding]\nScheme=http\nGoogleHost=" + geocoding.googleHost().toUtf8()
            + "\nBingHost=" + geocoding.bingHost().toUtf8() + "\n");
    const QString placeFile = QDir(program.folder()).filePath(QStringLiteral("field-trip.txt"));
    writeFile(placeFile,
        "# Field trip\n1|Capitol|||915 Capitol Mall\n1|Tenth Street office|||1315 10th St\n"
        "1|Woodland office|||1 Main Street\n1|Davis campus|||23 Russell Blvd\n1|River gauge|38.62|-121.52\n"
        "0|Old well|38.7|-121.6\n");
    // The bitmap font of the labels and the other files the program reads beside it.
    XUtility::setProgramDataFolder(TestPaths::binaryDir() + QStringLiteral("/data"));
    PlacesModel::s_Pause = [](qint64) {};

    PromptRecorder prompts;
    Seen seen;
    bool busy = false;
    bool done = false;
    QElapsedTimer clock;
    clock.start();
    const int rc = program.run([&](QWidget* modal) {
        if (busy)
            return;
        if (modal) {
            modal->close();
            return;
        }
        Mainform* window = g_AppData ? g_AppData->m_MainForm : nullptr;
        if (window && window->isVisible() && window->windowTitle().contains(QLatin1String(" - ["))) {
            if (!done) {
                // The work flies the map and serves events meanwhile: the step must not start again.
                busy = true;
                window->resize(1100, 800);
                workWithPlaces(window, prompts, placeFile, seen);
                done = true;
                busy = false;
                return;
            }
            prompts.buttonAnswers.enqueue(QMessageBox::No);
            window->close();
        } else if (window && clock.elapsed() > 120000) {
            window->close();
        }
    });
    XUtility::setProgramDataFolder(QString());
    PlacesModel::s_Pause = [](qint64 milliseconds) { XUtility::sleep(milliseconds); };

    QCOMPARE(rc, 0);
    QVERIFY(done);
    QVERIFY(seen.geocodingRole);
    QCOMPARE(seen.symbolName, QStringLiteral("myplaces.png"));
    QVERIFY(seen.addShown);
    QCOMPARE(seen.importMessage, QStringLiteral("Number of records imported: 6\nNumber of records skipped: 0"));
    QCOMPARE(seen.names, (QStringList{ "Capitol", "Tenth Street office", "Woodland office", "Davis campus",
                             "River gauge", "Old well" }));
    QCOMPARE(seen.addresses.mid(0, 4), (QStringList{ "915 Capitol Mall", "1315 10th St", "1 Main Street",
                                           "23 Russell Blvd" }));
    QCOMPARE(seen.icons, 1);
    QCOMPARE(seen.labels, 1);
    QCOMPARE(seen.propertyRows, 6);
}

int main(int argc, char** argv)
{
    // The OpenGL widget needs its surface format before the application exists.
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvel Explorer"));
    TestPlacesDemo test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_placesdemo.moc"
