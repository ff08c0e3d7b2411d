// The environmental-site layers on the map in a shown main window, through the local data
// service: new layers through the real area dialogs (names, usage lines, cancelled and empty
// areas, the project area), the symbols by size and zoom, labels, the GeoTracker passes, picks
// after a hidden class, the property tables (EnviroStor, UST and the service's GeoTracker
// details), the profile links, the setting table's edits, legend rows, the attribute table, zoom,
// restored layers and folder states, and a picture of the demo.
#include "support/PromptRecorder.h"
#include "support/RecordingProgressBar.h"
#include "support/SqliteFile.h"
#include "support/TestPaths.h"
#include "support/UrlRecorder.h"
#include "support/WellTestService.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "charts/XDialogSettings.h"
#include "charts/XSliderControl.h"
#include "framework/AttributeTableDialog.h"
#include "framework/XComboBox.h"
#include "framework/XObjectList.h"
#include "framework/XPropertyDockWindow.h"
#include "framework/XPushButton.h"
#include "framework/XSettingDockWindow.h"
#include "layers/envsites/EnvSiteAreaDialog.h"
#include "layers/envsites/VESSite.h"
#include "layers/envsites/VGTSite.h"
#include "layers/envsites/VGTUST.h"
#include "layers/envsites/XESSiteFolder.h"
#include "layers/envsites/XESSiteItem.h"
#include "layers/envsites/XEnvSitePropertyTable.h"
#include "layers/envsites/XEnvSiteSettingTable.h"
#include "layers/envsites/XEnvSiteSymbolCheckListItem.h"
#include "layers/envsites/XGTSiteFolder.h"
#include "layers/envsites/XGTSiteItem.h"
#include "layers/envsites/XGTUSTFolder.h"
#include "layers/envsites/XGTUSTItem.h"
#include "layers/envsites/ZESSite.h"
#include "layers/envsites/ZGTSite.h"
#include "layers/envsites/ZGTUST.h"
#include "service/ZProject.h"
#include "shell/Mainform.h"

#include <QApplication>
#include <QTimer>
#include <QUrlQuery>
#include <QtTest>

#include <vtkActor.h>
#include <vtkCamera.h>
#include <vtkMapper.h>
#include <vtkPolyData.h>
#include <vtkPropCollection.h>
#include <vtkSmartPointer.h>
#include <vtkTexture.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The demo valley holding every environmental site of the demo data.
const double ValleyWest = -122.15, ValleyEast = -121.25, ValleySouth = 38.35, ValleyNorth = 39.55;

QPointF mercator(double longitude, double latitude)
{
    double x = 0.0, y = 0.0;
    XUtility::geodeticToMercator(latitude, longitude, QStringLiteral("WGE"), &x, &y, QStringLiteral("WGE"));
    return QPointF(x, y);
}

vtkPolyData* envGeometry(vtkProp* prop)
{
    auto* actor = vtkActor::SafeDownCast(prop);
    return actor ? vtkPolyData::SafeDownCast(actor->GetMapper()->GetInput()) : nullptr;
}

// The side of the first square of an actor, in map units.
double squareSide(vtkProp* prop)
{
    vtkPolyData* data = envGeometry(prop);
    if (!data || data->GetNumberOfCells() == 0)
        return 0.0;
    double bounds[6];
    data->GetCell(0)->GetBounds(bounds);
    return bounds[1] - bounds[0];
}

// The layer's project block, and the block opened for a folder: its type key read.
QByteArray savedBlock(XEnvSiteItem* item)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(ZObjectData::StreamVersion);
    item->m_Data->write(out);
    return bytes;
}

QString openBlock(QDataStream& in)
{
    in.setVersion(ZObjectData::StreamVersion);
    QString type;
    in >> type;
    return type;
}

} // namespace

class TestEnvSiteMap : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void newLayersAreNamedAndLogged_data();
    void newLayersAreNamedAndLogged();
    void cancelAndEmptyAreasLeaveNoTrace_data();
    void cancelAndEmptyAreasLeaveNoTrace();
    void areaDialogs_data();
    void areaDialogs();
    void unknownProjectKeepsTheDialogOpen();
    void symbolSizes_data();
    void symbolSizes();
    void labelsWhenZoomedIn();
    void nothingFromThreeHundredUnitsPerPixel();
    void geoTrackerPasses_data();
    void geoTrackerPasses();
    void uncheckedTankRowDrawsNothing();
    void pickAfterAHiddenClass();
    void enviroStorProperties();
    void geoTrackerPropertiesFromTheService();
    void failedDetailsLeaveTheTableEmpty();
    void tankProperties();
    void staleIndexLeavesTheTableEmpty();
    void collapsedSectionStaysCollapsed();
    void globalIdOpensTheProfile_data();
    void globalIdOpensTheProfile();
    void settingEdits();
    void legendSettings();
    void legendRowsOfPresentClasses();
    void hideAllReleasesThePick();
    void attributeTableIsOneDialog();
    void zoomToASingleSite();
    void restoredLayers();
    void folderStatesAndKeys();
    void demoScreenshot();

private:
    XEnvSiteFolder* folder(const QString& family) const;
    // Runs "Add..." of the family's folder answering its area dialog with the entry (or Cancel
    // when entry is -1); the new layer, null when none was made.
    XEnvSiteItem* addLayer(const QString& family, int entry = 0);
    // The view on the whole valley, or on the site of a layer at units map units per pixel.
    void viewValley();
    void viewSite(XEnvSiteItem* item, int record, double units);
    QStringList usageLines(const QString& tag) const;
    void fillCodeLists();

    WellTestService m_Service;
    std::unique_ptr<Mainform> m_Window;
};

void TestEnvSiteMap::initTestCase()
{
    XUtility::setProgramDataFolder(TestPaths::binaryDir() + QStringLiteral("/data"));
    QString error;
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    UserData& user = *m_Service.app->m_UserData;
    user.m_UserID = 1;
    user.m_DatabaseID = 2;
    user.m_ProjectID = 1;
    fillCodeLists();
}

void TestEnvSiteMap::fillCodeLists()
{
    WellTestService::fillList(m_Service.app->m_DBConfirmedCOCList, { "ARSENIC", "BENZENE", "TCE" },
        { "Arsenic", "Benzene", "Trichloroethylene (TCE)" });
    WellTestService::fillList(m_Service.app->m_DBPotentialCOCList, { "LEAD", "MTBE", "PCE" },
        { "Lead", "MTBE", "Tetrachloroethylene (PCE)" });
    WellTestService::fillList(m_Service.app->m_DBPotentialMediaAffectedList, { "SOIL", "AQUIFER", "SVAPOR" },
        { "Soil", "Aquifer", "Soil Vapor" });
}

void TestEnvSiteMap::init()
{
    QVERIFY(m_Service.service.injectFault(QStringLiteral("clear")));
    m_Service.app->m_SelectedItem = nullptr;
    m_Service.app->m_SelectedFeatureID.clear();
    m_Window = std::make_unique<Mainform>();
    m_Window->resize(1000, 700);
    m_Window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_Window.get()));
    QVERIFY(folder(QStringLiteral("es")) && folder(QStringLiteral("gt")) && folder(QStringLiteral("ust")));
    viewValley();
}

void TestEnvSiteMap::cleanup()
{
    m_Window.reset();
}

void TestEnvSiteMap::cleanupTestCase()
{
    XUtility::setProgramDataFolder(QString());
}

XEnvSiteFolder* TestEnvSiteMap::folder(const QString& family) const
{
    GAppData& app = *m_Service.app;
    XFolder* found = family == QLatin1String("es") ? app.m_ESSiteFolder
        : family == QLatin1String("gt")            ? app.m_GTSiteFolder
                                                   : app.m_GTUSTFolder;
    return qobject_cast<XEnvSiteFolder*>(found);
}

XEnvSiteItem* TestEnvSiteMap::addLayer(const QString& family, int entry)
{
    XEnvSiteFolder* target = folder(family);
    const int before = target->childCount();
    // The dialog runs its own loop: answered from there, OK (or Cancel) pressed.
    QTimer::singleShot(0, [entry]() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<EnvSiteAreaDialog*>(widget);
            if (!dialog || !dialog->isVisible())
                continue;
            if (entry < 0) {
                dialog->pbCancel->click();
                return;
            }
            dialog->cbArea->setCurrentIndex(entry);
            dialog->pbOK->click();
            if (dialog->isVisible())
                dialog->pbCancel->click();
            return;
        }
    });
    target->AddXItem();
    if (target->childCount() == before)
        return nullptr;
    return dynamic_cast<XEnvSiteItem*>(target->child(target->childCount() - 1));
}

void TestEnvSiteMap::viewValley()
{
    const QPointF low = mercator(ValleyWest, ValleySouth), high = mercator(ValleyEast, ValleyNorth);
    m_Service.app->m_Canvas->jumpTo((low.x() + high.x()) / 2, (low.y() + high.y()) / 2, (high.y() - low.y()) * 0.55);
}

void TestEnvSiteMap::viewSite(XEnvSiteItem* item, int record, double units)
{
    XCanvas3D* canvas = m_Service.app->m_Canvas;
    double x = 0.0, y = 0.0;
    item->m_SiteVisual->sitePosition(record, x, y);
    canvas->jumpTo(x, y, 10000.0);
    const double now = canvas->worldUnitsPerPixel(item->m_SiteVisual->depth());
    canvas->jumpTo(x, y, 10000.0 * units / now);
    item->Redraw(false);
}

QStringList TestEnvSiteMap::usageLines(const QString& tag) const
{
    return SqliteFile::rows(m_Service.service.databaseFile(QStringLiteral("Quorvel")),
        QStringLiteral("select LogMessage from RunTimeLog where LogMessage like '%%1%'").arg(tag));
}

void TestEnvSiteMap::newLayersAreNamedAndLogged_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("itemType");
    QTest::addColumn<int>("folderType");
    QTest::addColumn<QString>("tag");
    QTest::newRow("EnviroStor") << "es" << 121 << 3010 << "XESSiteFolder::AddXItem";
    QTest::newRow("cleanup sites") << "gt" << 122 << 3010 << "XGTSiteFolder::AddXItem";
    QTest::newRow("UST") << "ust" << 123 << 3011 << "XGTUSTFolder::AddXItem";
}

void TestEnvSiteMap::newLayersAreNamedAndLogged()
{
    QFETCH(QString, family);
    QFETCH(int, itemType);
    QFETCH(int, folderType);
    QFETCH(QString, tag);
    PromptRecorder prompts;
    XEnvSiteFolder* target = folder(family);
    QCOMPARE(target->type(), folderType);
    // The folder and its parent start unchecked: the add checks both.
    target->setChecked(false, true);
    if (target->m_ParentItem)
        target->m_ParentItem->setChecked(false, true);
    const int logged = usageLines(tag).size();

    XEnvSiteItem* first = addLayer(family);
    QVERIFY(first);
    QCOMPARE(first->type(), itemType);
    QCOMPARE(first->text(0), QStringLiteral("Collection #1"));
    QVERIFY(first->isCheckedUpToRoot());
    QVERIFY(first->m_Data->m_Drawn);
    QCOMPARE(m_Service.app->m_ObjectList->currentItem(), first);
    QCOMPARE(m_Service.app->m_SettingDockWindow->m_CurrentTable, first->m_SettingTable);
    QCOMPARE(m_Service.app->m_PropertyDockWindow->m_CurrentTable, first->m_PropertyTable);
    // The whole valley lies beyond 300 map units per pixel: nothing is drawn until zoomed in.
    QCOMPARE(first->m_SiteVisual->symbolActorCount, 0);
    viewSite(first, 0, 100.0);
    QVERIFY(first->m_SiteVisual->symbolActorCount > 0);
    QCOMPARE(usageLines(tag).size(), logged + 1);

    XEnvSiteItem* second = addLayer(family);
    QCOMPARE(second->text(0), QStringLiteral("Collection #2"));
    delete first;
    // Collection #2 and the new node count two, and #2 is taken.
    XEnvSiteItem* third = addLayer(family);
    QCOMPARE(third->text(0), QStringLiteral("Collection #3"));
    QCOMPARE(usageLines(tag).size(), logged + 3);
    QVERIFY(prompts.messages.isEmpty());
}

void TestEnvSiteMap::cancelAndEmptyAreasLeaveNoTrace_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("message");
    const QString sites = QStringLiteral("Could not find any sites within the selected area.");
    QTest::newRow("EnviroStor cancelled") << "es" << true << QString();
    QTest::newRow("cleanup sites cancelled") << "gt" << true << QString();
    QTest::newRow("UST cancelled") << "ust" << true << QString();
    QTest::newRow("EnviroStor, none") << "es" << false << sites;
    QTest::newRow("cleanup sites, none") << "gt" << false << sites;
    QTest::newRow("UST, none") << "ust" << false
                               << QStringLiteral("Could not find any UST sites within the selected area.");
}

void TestEnvSiteMap::cancelAndEmptyAreasLeaveNoTrace()
{
    QFETCH(QString, family);
    QFETCH(bool, cancel);
    QFETCH(QString, message);
    // The Pacific west of the valley holds no site.
    const QPointF sea = mercator(-140.0, 30.0);
    m_Service.app->m_Canvas->jumpTo(sea.x(), sea.y(), 50000.0);
    PromptRecorder prompts;
    const QString tag = folder(family)->metaObject()->className() + QStringLiteral("::AddXItem");
    const int logged = usageLines(tag).size();
    QVERIFY(!addLayer(family, cancel ? -1 : 0));
    QCOMPARE(folder(family)->childCount(), 0);
    QCOMPARE(prompts.texts(), message.isEmpty() ? QStringList() : QStringList { message });
    QCOMPARE(usageLines(tag).size(), logged);
}

void TestEnvSiteMap::areaDialogs_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("width");
    QTest::newRow("EnviroStor") << "es" << "EnviroStor Sites" << "Display sites in the following area:" << 437;
    QTest::newRow("cleanup sites") << "gt" << "GeoTracker Cleanup Sites"
                                   << "Display cleanup sites in the following area:" << 450;
    QTest::newRow("UST") << "ust" << "GeoTracker Permitted UST Facilities"
                         << "Display permitted UST in the following area:" << 437;
}

void TestEnvSiteMap::areaDialogs()
{
    QFETCH(QString, family);
    QFETCH(QString, title);
    QFETCH(QString, label);
    QFETCH(int, width);
    // The cleanup-site and UST dialogs share their place: none is stored here.
    QFile::remove(XDialogSettings::fileName());
    QString seenTitle, seenLabel;
    QStringList entries;
    int seenWidth = 0;
    QTimer::singleShot(0, [&]() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<EnvSiteAreaDialog*>(widget);
            if (!dialog || !dialog->isVisible())
                continue;
            seenTitle = dialog->windowTitle();
            seenLabel = dialog->label->text();
            seenWidth = dialog->width();
            for (int i = 0; i < dialog->cbArea->count(); ++i)
                entries << dialog->cbArea->itemText(i);
            dialog->pbCancel->click();
        }
    });
    folder(family)->AddXItem();
    QCOMPARE(seenTitle, title);
    QCOMPARE(seenLabel, label);
    QCOMPARE(seenWidth, width);
    QCOMPARE(entries, QStringList({ "Current View", "Project Area" }));
}

void TestEnvSiteMap::unknownProjectKeepsTheDialogOpen()
{
    PromptRecorder prompts;
    UserData& user = *m_Service.app->m_UserData;
    user.m_ProjectID = 999;
    XEnvSiteItem* item = addLayer(QStringLiteral("es"), 1);
    user.m_ProjectID = 1;
    QVERIFY(!item);
    QCOMPARE(prompts.texts(), QStringList { "Failed to determine the extent of the project area." });
    QCOMPARE(prompts.messages.first().kind, XPromptHandler::MessageKind::Critical);
    // A project whose extent is the valley's: its box becomes the layer's.
    ZProject project;
    project.m_ProjectID = 1;
    const QPointF low = mercator(ValleyWest, ValleySouth), high = mercator(ValleyEast, ValleyNorth);
    project.m_XMin = low.x();
    project.m_YMin = low.y();
    project.m_XMax = high.x();
    project.m_YMax = high.y();
    m_Service.app->m_DBProject.m_Projects = { project };
    item = addLayer(QStringLiteral("es"), 1);
    m_Service.app->m_DBProject.m_Projects.clear();
    QVERIFY(item);
    QVERIFY(std::fabs(item->m_SiteData->minLongitude - ValleyWest) < 1e-6);
    QVERIFY(std::fabs(item->m_SiteData->maxLatitude - ValleyNorth) < 1e-6);
    QCOMPARE(item->m_SiteVisual->recordCount(), 1500);
}

void TestEnvSiteMap::symbolSizes_data()
{
    QTest::addColumn<int>("sizeIndex");
    QTest::addColumn<double>("units");
    QTest::addColumn<double>("pixels");
    QTest::addColumn<double>("highlightPixels");
    QTest::newRow("Medium, near") << 3 << 5.0 << 12.0 << 28.0;
    QTest::newRow("Medium, far") << 3 << 120.0 << 12.0 << 28.0;
    QTest::newRow("XXL") << 6 << 20.0 << 48.0 << 100.0;
    QTest::newRow("Dot") << 0 << 20.0 << 2.0 << 8.0;
}

void TestEnvSiteMap::symbolSizes()
{
    QFETCH(int, sizeIndex);
    QFETCH(double, units);
    QFETCH(double, pixels);
    QFETCH(double, highlightPixels);
    auto* item = dynamic_cast<XESSiteItem*>(addLayer(QStringLiteral("es")));
    QVERIFY(item);
    item->m_ESData->parameters.symbolSize = sizeIndex;
    viewSite(item, 0, units);
    VEnvSite* visual = item->m_SiteVisual;
    const double s = visual->pixelScale();
    QVERIFY(visual->symbolActorCount > 0);
    QVERIFY(std::fabs(squareSide(visual->symbolActors[0]) - pixels * s) < 1e-6 * pixels * s + 1e-6);
    item->FeaturePicked(QStringLiteral("0"), -1);
    vtkPropCollection* marks = m_Service.app->m_Canvas->m_HighlightProps;
    QCOMPARE(int(marks->GetNumberOfItems()), 1);
    const double side = squareSide(vtkProp::SafeDownCast(marks->GetItemAsObject(0)));
    QVERIFY2(std::fabs(side - highlightPixels * s) < 1e-6 * side + 1e-6, qPrintable(QString::number(side / s)));
    // No label is built in the mouse-over mode; the hover label shows the name.
    QCOMPARE(int(visual->m_FourthProps->GetNumberOfItems()), 0);
    QVERIFY(visual->onFeaturePicked(QStringLiteral("0")));
    QVERIFY(!visual->onFeaturePicked(QStringLiteral("-1")));
}

void TestEnvSiteMap::labelsWhenZoomedIn()
{
    auto* item = dynamic_cast<XGTSiteItem*>(addLayer(QStringLiteral("gt")));
    QVERIFY(item);
    item->m_GTData->labelMode = 1;
    item->m_GTData->displayType = 0;
    VEnvSite* visual = item->m_SiteVisual;
    viewSite(item, 0, 6.5);
    QVERIFY(visual->m_FourthProps->GetNumberOfItems() > 0);
    viewSite(item, 0, 7.5);
    QCOMPARE(int(visual->m_FourthProps->GetNumberOfItems()), 0);
    item->m_GTData->labelMode = 2;
    item->Redraw(false);
    QVERIFY(visual->m_FourthProps->GetNumberOfItems() > 0);
    item->m_GTData->labelField = 0;
    item->Redraw(false);
    QCOMPARE(int(visual->m_FourthProps->GetNumberOfItems()), 0);
}

void TestEnvSiteMap::nothingFromThreeHundredUnitsPerPixel()
{
    XEnvSiteItem* item = addLayer(QStringLiteral("ust"));
    QVERIFY(item);
    viewSite(item, 0, 290.0);
    QVERIFY(item->m_SiteVisual->symbolActorCount == 1);
    item->FeaturePicked(QStringLiteral("0"), -1);
    QCOMPARE(m_Service.app->m_SelectedItem, item->m_Visual);
    viewSite(item, 0, 310.0);
    QCOMPARE(item->m_SiteVisual->symbolActorCount, 0);
    QCOMPARE(int(item->m_SiteVisual->m_MainProps->GetNumberOfItems()), 0);
    QVERIFY(!m_Service.app->m_SelectedItem);
    QVERIFY(m_Service.app->m_SelectedFeatureID.isEmpty());
}

void TestEnvSiteMap::geoTrackerPasses_data()
{
    QTest::addColumn<int>("displayType");
    QTest::addColumn<QList<int>>("states");
    QTest::newRow("All") << 0 << QList<int> { 1, 0 };
    QTest::newRow("Closed Sites Only") << 1 << QList<int> { 1 };
    QTest::newRow("Open Sites Only") << 2 << QList<int> { 0 };
}

void TestEnvSiteMap::geoTrackerPasses()
{
    QFETCH(int, displayType);
    QFETCH(QList<int>, states);
    auto* item = dynamic_cast<XGTSiteItem*>(addLayer(QStringLiteral("gt")));
    QVERIFY(item);
    ZGTSite* data = item->m_GTData;
    data->displayType = displayType;
    viewSite(item, 0, 100.0);
    // The actors in build order: per pass, per site type present in the view.
    QList<vtkTexture*> expected;
    QList<int> sitesPerActor;
    for (int state : states) {
        for (int t = 0; t < 6; ++t) {
            int n = 0;
            for (const GTSiteRecord& r : qAsConst(data->records))
                n += r.siteTypeCode == t && r.caseClosed == state && !r.outOfView ? 1 : 0;
            if (n > 0) {
                expected << data->parameters.siteTextures[state == 1 ? t + 6 : t];
                sitesPerActor << n;
            }
        }
    }
    VGTSite* visual = static_cast<VGTSite*>(item->m_SiteVisual);
    QCOMPARE(visual->symbolActorCount, expected.size());
    for (int k = 0; k < expected.size(); ++k) {
        auto* actor = vtkActor::SafeDownCast(visual->symbolActors[k]);
        QCOMPARE(actor->GetTexture(), expected.at(k));
        QCOMPARE(int(envGeometry(actor)->GetNumberOfCells()), sitesPerActor.at(k));
    }
    // Case state 2 is drawn in neither pass.
    for (const GTSiteRecord& r : qAsConst(data->records)) {
        if (r.caseClosed == 2)
            QVERIFY(!r.drawn);
    }
}

void TestEnvSiteMap::uncheckedTankRowDrawsNothing()
{
    XEnvSiteItem* item = addLayer(QStringLiteral("ust"));
    QVERIFY(item);
    QCOMPARE(item->childCount(), 1);
    auto* row = dynamic_cast<XEnvSiteSymbolCheckListItem*>(item->child(0));
    QCOMPARE(row->text(0), QStringLiteral("Permitted UST"));
    QVERIFY(row->live && row->isChecked());
    viewSite(item, 0, 100.0);
    QCOMPARE(item->m_SiteVisual->symbolActorCount, 1);
    row->setChecked(false, true);
    QCOMPARE(item->m_SiteVisual->symbolActorCount, 0);
    QCOMPARE(int(item->m_SiteVisual->m_MainProps->GetNumberOfItems()), 0);
    row->setChecked(true, true);
    QCOMPARE(item->m_SiteVisual->symbolActorCount, 1);
}

void TestEnvSiteMap::pickAfterAHiddenClass()
{
    auto* item = dynamic_cast<XESSiteItem*>(addLayer(QStringLiteral("es")));
    QVERIFY(item);
    ZESSite* data = item->m_ESData;
    data->parameters.classVisible[3] = false;
    viewSite(item, 0, 100.0);
    // The classes that drew something, in build order.
    QList<int> drawnClasses;
    for (int c = 0; c < 13; ++c) {
        if (c == 3)
            continue;
        for (const ESSiteRecord& r : qAsConst(data->records)) {
            if (r.classIndex == c && !r.outOfView) {
                drawnClasses << c;
                break;
            }
        }
    }
    VEnvSite* visual = item->m_SiteVisual;
    QVERIFY(drawnClasses.size() >= 2);
    QCOMPARE(visual->symbolActorCount, drawnClasses.size());
    const QString id = visual->pickedFeatureId(visual->symbolActors[1], 1);
    QVERIFY(!id.isEmpty());
    const ESSiteRecord& hit = data->records.at(id.toInt());
    QCOMPARE(hit.classIndex, drawnClasses.at(1));
    // The second site of that class in list order.
    int seen = 0;
    for (int i = 0; i < id.toInt(); ++i)
        seen += data->records.at(i).classIndex == hit.classIndex && data->records.at(i).drawn ? 1 : 0;
    QCOMPARE(seen, 1);
    QVERIFY(visual->pickedFeatureId(visual->symbolActors[1], 1000000).isEmpty());
    QVERIFY(visual->pickedFeatureId(nullptr, 0).isEmpty());
}

void TestEnvSiteMap::enviroStorProperties()
{
    auto* item = dynamic_cast<XESSiteItem*>(addLayer(QStringLiteral("es")));
    QVERIFY(item);
    ZESSite* data = item->m_ESData;
    int index = 0;
    while (data->records.at(index).confirmedContaminants != QLatin1String("ARSENIC, BENZENE"))
        ++index;
    ESSiteRecord& site = data->records[index];
    site.latitude = 34.1234567;
    site.longitude = -121.5;
    item->FeaturePicked(QString::number(index), -1);
    auto* table = qobject_cast<XEnvSitePropertyTable*>(item->m_PropertyTable);
    QCOMPARE(table->rowCount(), 23);
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("Site Data"));
    QCOMPARE(table->columnSpan(0, 0), 2);
    QCOMPARE(table->item(1, 0)->text(), QStringLiteral("Global ID"));
    QCOMPARE(table->item(1, 1)->text(), site.globalId);
    QCOMPARE(table->item(5, 1)->text(), QStringLiteral("34.123457"));
    QCOMPARE(table->item(6, 1)->text(), QStringLiteral("-121.500000"));
    QCOMPARE(table->item(16, 0)->text(), QStringLiteral("Confirmed Contaminants of Concern"));
    QCOMPARE(table->item(16, 1)->text(), QStringLiteral("Arsenic, Benzene"));
    QCOMPARE(table->item(22, 0)->text(), QStringLiteral("Last Update"));
    QCOMPARE(m_Service.app->m_SelectedFeatureID, QString::number(index));
    QCOMPARE(item->m_CurrentFeatureId, QString::number(index));
    QCOMPARE(m_Service.app->m_SelectedItem, item->m_Visual);
}

void TestEnvSiteMap::geoTrackerPropertiesFromTheService()
{
    auto* item = dynamic_cast<XGTSiteItem*>(addLayer(QStringLiteral("gt")));
    QVERIFY(item);
    ZGTSite* data = item->m_GTData;
    // Site numbers 2 (mod 5) lack their CUF case in the demo details.
    int index = 0;
    while ((data->records.at(index).siteId - 7000) % 5 != 2)
        ++index;
    const GTSiteRecord& site = data->records.at(index);
    item->FeaturePicked(QString::number(index), -1);
    auto* table = qobject_cast<XEnvSitePropertyTable*>(item->m_PropertyTable);
    QCOMPARE(table->rowCount(), 17);
    QCOMPARE(table->item(1, 1)->text(), site.globalId);
    QCOMPARE(table->item(1, 0)->toolTip(), QStringLiteral("The unique identifier for the facility or site."));
    QCOMPARE(table->item(1, 1)->toolTip(), QStringLiteral("The unique identifier for the facility or site."));
    QCOMPARE(table->item(3, 1)->text(), QString::number(site.latitude, 'f', 6));
    QVERIFY(table->item(3, 0)->toolTip().isEmpty());
    QCOMPARE(table->item(5, 1)->text(), ZGTSite::siteTypeName((site.siteId - 7000) % 6));
    QCOMPARE(table->item(8, 0)->text(), QStringLiteral("CUF Case"));
    QCOMPARE(table->item(8, 1)->text(), QString());
    QCOMPARE(table->item(16, 0)->toolTip(), QStringLiteral("The last update date of this record on QVMS"));
}

void TestEnvSiteMap::failedDetailsLeaveTheTableEmpty()
{
    auto* item = dynamic_cast<XGTSiteItem*>(addLayer(QStringLiteral("gt")));
    QVERIFY(item);
    item->FeaturePicked(QStringLiteral("0"), -1);
    auto* table = qobject_cast<XEnvSitePropertyTable*>(item->m_PropertyTable);
    QCOMPARE(table->rowCount(), 17);
    QVERIFY(m_Service.service.injectFault(QStringLiteral("GetGeoTrackerSiteDetails3 fail 1")));
    item->FeaturePicked(QStringLiteral("1"), -1);
    QCOMPARE(table->rowCount(), 0);
    // The next pick asks again.
    item->FeaturePicked(QStringLiteral("2"), -1);
    QCOMPARE(table->rowCount(), 17);
    QVERIFY(m_Service.service.injectFault(QStringLiteral("GetGeoTrackerSiteDetails3 omit 1")));
    item->FeaturePicked(QStringLiteral("3"), -1);
    QCOMPARE(table->rowCount(), 0);
}

void TestEnvSiteMap::tankProperties()
{
    auto* item = dynamic_cast<XGTUSTItem*>(addLayer(QStringLiteral("ust")));
    QVERIFY(item);
    const GTUSTRecord& site = item->m_USTData->records.at(2);
    item->FeaturePicked(QStringLiteral("2"), -1);
    auto* table = qobject_cast<XEnvSitePropertyTable*>(item->m_PropertyTable);
    QCOMPARE(table->rowCount(), 10);
    QCOMPARE(table->item(1, 0)->text(), QStringLiteral("GlobalID"));
    QCOMPARE(table->item(1, 1)->text(), site.globalId);
    QCOMPARE(table->item(2, 1)->text(), site.businessName);
    QCOMPARE(table->item(8, 1)->text(), site.permittingAgency);
    QCOMPARE(table->item(9, 0)->text(), QStringLiteral("Last Update"));
    // The node is current and clicked before the table fills.
    QCOMPARE(m_Service.app->m_ObjectList->currentItem(), item);
}

void TestEnvSiteMap::staleIndexLeavesTheTableEmpty()
{
    for (const QString& family : { QStringLiteral("es"), QStringLiteral("ust") }) {
        XEnvSiteItem* item = addLayer(family);
        QVERIFY(item);
        item->FeaturePicked(QStringLiteral("0"), -1);
        auto* table = qobject_cast<XEnvSitePropertyTable*>(item->m_PropertyTable);
        QVERIFY(table->rowCount() > 0);
        // A pick kept from before a download that brought fewer sites.
        table->showSite(item->m_SiteVisual->recordCount());
        QCOMPARE(table->rowCount(), 0);
        table->showSite(-1);
        QCOMPARE(table->rowCount(), 0);
    }
}

void TestEnvSiteMap::collapsedSectionStaysCollapsed()
{
    auto* item = dynamic_cast<XESSiteItem*>(addLayer(QStringLiteral("es")));
    QVERIFY(item);
    item->FeaturePicked(QStringLiteral("0"), -1);
    auto* table = qobject_cast<XEnvSitePropertyTable*>(item->m_PropertyTable);
    table->CellClicked(0, 1);
    QVERIFY(!table->isRowHidden(1));
    table->CellClicked(0, 0);
    QVERIFY(table->isRowHidden(1) && table->isRowHidden(22) && !table->isRowHidden(0));
    item->FeaturePicked(QStringLiteral("1"), -1);
    QCOMPARE(table->rowCount(), 23);
    QVERIFY(table->isRowHidden(1) && table->isRowHidden(22) && !table->isRowHidden(0));

    // The collapsed section comes back with the project.
    const QByteArray bytes = savedBlock(item);
    QDataStream in(bytes);
    QCOMPARE(openBlock(in), QStringLiteral("EnviroStor Site Map"));
    folder(QStringLiteral("es"))->restoreItem(in);
    auto* restored = dynamic_cast<XESSiteItem*>(folder(QStringLiteral("es"))->child(1));
    QVERIFY(restored);
    restored->FeaturePicked(QStringLiteral("0"), -1);
    auto* second = qobject_cast<XEnvSitePropertyTable*>(restored->m_PropertyTable);
    QVERIFY(second->isRowHidden(1) && !second->isRowHidden(0));
    second->CellClicked(0, 0);
    QVERIFY(!second->isRowHidden(1) && !second->isRowHidden(22));
}

void TestEnvSiteMap::globalIdOpensTheProfile_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("path");
    QTest::newRow("EnviroStor") << "es" << "/public/profile_report.asp";
    QTest::newRow("cleanup sites") << "gt" << "/profile_report.asp";
    QTest::newRow("UST") << "ust" << QString();
}

void TestEnvSiteMap::globalIdOpensTheProfile()
{
    QFETCH(QString, family);
    QFETCH(QString, path);
    XEnvSiteItem* item = addLayer(family);
    QVERIFY(item);
    // A Global ID that tries to leave the query: it stays one encoded value.
    if (auto* es = dynamic_cast<XESSiteItem*>(item))
        es->m_ESData->records[0].globalId = QStringLiteral("  6000&global_id=x  /../evil.example#top ");
    item->FeaturePicked(QStringLiteral("0"), -1);
    auto* table = qobject_cast<XEnvSitePropertyTable*>(item->m_PropertyTable);
    const QString id = table->item(1, 1)->text().simplified();
    UrlRecorder opened;
    table->CellClicked(1, 0);
    QVERIFY(opened.urls.isEmpty());
    table->CellClicked(1, 1);
    if (path.isEmpty()) {
        QVERIFY(opened.urls.isEmpty());
        return;
    }
    QCOMPARE(opened.urls.size(), 1);
    const QUrl url = opened.urls.first();
    QCOMPARE(url.scheme(), QStringLiteral("http"));
    QCOMPARE(url.host(), family == QLatin1String("es") ? QStringLiteral("www.envirostor.dtsc.ca.gov")
                                                        : QStringLiteral("geotracker.waterboards.ca.gov"));
    QCOMPARE(url.path(), path);
    QCOMPARE(url.fragment(), QString());
    const QUrlQuery query(url);
    QCOMPARE(query.queryItems(QUrl::FullyDecoded).size(), 1);
    QCOMPARE(query.queryItemValue(QStringLiteral("global_id"), QUrl::FullyDecoded), id);
}

void TestEnvSiteMap::settingEdits()
{
    auto* item = dynamic_cast<XGTSiteItem*>(addLayer(QStringLiteral("gt")));
    QVERIFY(item);
    viewSite(item, 0, 50.0);
    auto* table = qobject_cast<XEnvSiteSettingTable*>(item->m_SettingTable);
    QCOMPARE(table->rowCount(), 14);
    QCOMPARE(table->item(13, 0)->text(), QStringLiteral("Display Type"));
    auto* label = qobject_cast<XComboBox*>(table->cellWidget(2, 1));
    QCOMPARE(label->itemText(1), QStringLiteral("Business Name"));
    QCOMPARE(qobject_cast<XComboBox*>(table->cellWidget(13, 1))->currentIndex(), 2);
    QCOMPARE(qobject_cast<XComboBox*>(table->cellWidget(12, 1))->currentIndex(), 3);
    VEnvSite* visual = item->m_SiteVisual;
    QSignalSpy renamed(table, &XEnvSiteSettingTable::NameChanged);
    PromptRecorder prompts;

    // A blank name is refused and the old one comes back.
    table->item(1, 1)->setText(QStringLiteral("   "));
    QCOMPARE(prompts.texts(), QStringList { "The name of the object may not be blank.\n\n" });
    QCOMPARE(table->item(1, 1)->text(), QStringLiteral("Collection #1"));
    QCOMPARE(item->text(0), QStringLiteral("Collection #1"));
    QCOMPARE(renamed.count(), 0);
    // Outer blanks are kept.
    table->item(1, 1)->setText(QStringLiteral(" Fuel sites "));
    QCOMPARE(item->m_Data->m_Name, QStringLiteral(" Fuel sites "));
    QCOMPARE(item->text(0), QStringLiteral(" Fuel sites "));
    QCOMPARE(renamed.count(), 1);
    QCOMPARE(renamed.first().at(0).toString(), QStringLiteral("Collection #1"));

    // The same label entry again does nothing; the same symbol size again redraws.
    // The old actor is held, so that a new one cannot take its place in memory.
    vtkSmartPointer<vtkProp> before = visual->symbolActors[0];
    emit table->cellChanged(2, 1);
    QCOMPARE(visual->symbolActors[0], before);
    emit table->cellChanged(12, 1);
    QVERIFY(visual->symbolActors[0] != before);
    before = visual->symbolActors[0];
    qobject_cast<XComboBox*>(table->cellWidget(12, 1))->setCurrentIndex(6);
    QCOMPARE(item->m_GTData->parameters.symbolSize, 6);
    QVERIFY(visual->symbolActors[0] != before);
    qobject_cast<XComboBox*>(table->cellWidget(13, 1))->setCurrentIndex(1);
    QCOMPARE(item->m_GTData->displayType, 1);
    auto* layer = qobject_cast<XSliderControl*>(table->cellWidget(5, 1));
    layer->setValue(1500);
    emit table->cellChanged(5, 1);
    QCOMPARE(item->m_GTData->layer, 1500);
    QCOMPARE(visual->depth(), -30000.0);

    // Only column 0 of a title row opens or closes a section.
    QVERIFY(!table->isRowHidden(1));
    table->CellClicked(0, 1);
    table->CellClicked(1, 0);
    QVERIFY(!table->isRowHidden(1));
    table->CellClicked(0, 0);
    QVERIFY(table->isRowHidden(1) && table->isRowHidden(5) && !table->isRowHidden(6));
    QVERIFY(!item->m_GTData->sectionExpanded[0]);
    table->CellClicked(11, 0);
    QVERIFY(table->isRowHidden(12) && table->isRowHidden(13));
    QVERIFY(!item->m_GTData->sectionExpanded[2]);
}

void TestEnvSiteMap::legendSettings()
{
    XEnvSiteItem* item = addLayer(QStringLiteral("es"));
    QVERIFY(item);
    auto* table = qobject_cast<XEnvSiteSettingTable*>(item->m_SettingTable);
    QCOMPARE(table->rowCount(), 13);
    LogoData& legend = item->m_Data->m_Legend;
    legend.m_Position = ZPoint2D(300, 400);
    legend.m_Size = ZPoint2D(500, 120);
    legend.m_Opacity = 40;
    // Width 40 doubles the legend's first size; from a stored 0 it stays.
    auto* width = qobject_cast<XSliderControl*>(table->cellWidget(9, 1));
    width->setValue(40);
    emit table->cellChanged(9, 1);
    QCOMPARE(legend.m_WidthSetting, 40);
    QCOMPARE(legend.m_Size.x, 1000.0);
    legend.m_WidthSetting = 0;
    width->setValue(30);
    emit table->cellChanged(9, 1);
    QCOMPARE(legend.m_WidthSetting, 30);
    QCOMPARE(legend.m_Size.x, 1000.0);

    qobject_cast<XPushButton*>(table->cellWidget(10, 1))->click();
    QCOMPARE(legend.m_Position.x, 6.0);
    QCOMPARE(legend.m_Position.y, 50.0);
    QCOMPARE(legend.m_Size.x, 200.0);
    QCOMPARE(legend.m_Size.y, 200.0);
    QCOMPARE(legend.m_Opacity, 85.0);
    QCOMPARE(legend.m_WidthSetting, 20);
    QCOMPARE(int(qobject_cast<XSliderControl*>(table->cellWidget(8, 1))->value()), 85);
    QCOMPARE(int(width->value()), 20);

    // The legend section folds rows 7 to 10.
    table->CellClicked(6, 0);
    QVERIFY(table->isRowHidden(7) && table->isRowHidden(10) && !table->isRowHidden(11));
    QVERIFY(!item->m_Data->m_SectionExpanded[6]);
}

void TestEnvSiteMap::legendRowsOfPresentClasses()
{
    auto* item = dynamic_cast<XESSiteItem*>(addLayer(QStringLiteral("es")));
    QVERIFY(item);
    ZESSite* data = item->m_ESData;
    for (int i = 0; i < data->records.size(); ++i)
        data->records[i].classIndex = i % 2 ? 12 : 2;
    item->legendPixmap();
    QCOMPARE(item->childCount(), 2);
    QCOMPARE(item->child(0)->text(0), QStringLiteral("Evaluation"));
    QCOMPARE(item->child(1)->text(0), QStringLiteral("Others"));
    auto* row = dynamic_cast<XEnvSiteSymbolCheckListItem*>(item->child(1));
    QCOMPARE(row->classIndex, 12);
    QVERIFY(row->live);
    const QPixmap picture = row->data(0, Qt::DecorationRole).value<QPixmap>();
    QCOMPARE(picture.size(), QSize(17, 15));
    QCOMPARE(picture.toImage().pixel(7, 10), data->parameters.classColor[12].rgb());

    auto* gt = dynamic_cast<XGTSiteItem*>(addLayer(QStringLiteral("gt")));
    QStringList names;
    for (int i = 0; i < gt->childCount(); ++i)
        names << gt->child(i)->text(0);
    QCOMPARE(names, QStringList({ "Land Disposal Site", "Military Privatized Site", "Military UST Site",
                        "Military Cleanup Site", "Cleanup Program Site", "LUST Cleanup Site" }));
}

void TestEnvSiteMap::hideAllReleasesThePick()
{
    auto* item = dynamic_cast<XESSiteItem*>(addLayer(QStringLiteral("es")));
    QVERIFY(item);
    viewSite(item, 0, 100.0);
    const int drawnClasses = item->m_SiteVisual->symbolActorCount;
    QVERIFY(drawnClasses > 1);
    item->FeaturePicked(QStringLiteral("0"), -1);
    QCOMPARE(int(m_Service.app->m_Canvas->m_HighlightProps->GetNumberOfItems()), 1);
    item->hideAllItems();
    QVERIFY(!m_Service.app->m_SelectedItem);
    QCOMPARE(int(m_Service.app->m_Canvas->m_HighlightProps->GetNumberOfItems()), 0);
    QCOMPARE(item->m_SiteVisual->symbolActorCount, 0);
    for (int i = 0; i < item->childCount(); ++i) {
        auto* row = dynamic_cast<XEnvSiteSymbolCheckListItem*>(item->child(i));
        QVERIFY(!row->isChecked() && row->live);
        QVERIFY(!item->m_ESData->parameters.classVisible.at(row->classIndex));
    }
    item->showAllItems();
    QCOMPARE(item->m_SiteVisual->symbolActorCount, drawnClasses);
}

void TestEnvSiteMap::attributeTableIsOneDialog()
{
    XEnvSiteItem* item = addLayer(QStringLiteral("ust"));
    QVERIFY(item);
    item->OpenAttributeTableSlot();
    QPointer<AttributeTableDialog> first = item->m_AttributeTableDialog.data();
    QVERIFY(first);
    QCOMPARE(first->windowTitle(), QStringLiteral("GeoTracker UST Attributes [Collection #1]"));
    item->OpenAttributeTableSlot();
    QCOMPARE(item->m_AttributeTableDialog.data(), first.data());
    QCOMPARE(usageLines(QStringLiteral("XGTUSTItem::OpenAttributeTable")).size(), 2);
    first->close();
    QTRY_VERIFY(!first);
    item->OpenAttributeTableSlot();
    QVERIFY(item->m_AttributeTableDialog);
}

void TestEnvSiteMap::zoomToASingleSite()
{
    auto* item = dynamic_cast<XGTUSTItem*>(addLayer(QStringLiteral("ust")));
    QVERIFY(item);
    const GTUSTRecord site = item->m_USTData->records.at(5);
    item->m_USTData->records = { site };
    m_Service.app->m_Modified = false;
    item->ZoomToAllLocations();
    QVERIFY(m_Service.app->m_Modified);
    XCanvas3D* canvas = m_Service.app->m_Canvas;
    double focal[3];
    canvas->m_Camera->GetFocalPoint(focal);
    QVERIFY(std::fabs(focal[0] - site.mapX) < 1.0 && std::fabs(focal[1] - site.mapY) < 1.0);
    const double expected
        = std::max(1000.0 / m_Service.app->m_ViewWidthPerScale, 1000.0 / m_Service.app->m_ViewHeightPerScale) * 1.1;
    QVERIFY(std::fabs(canvas->m_Camera->GetParallelScale() - expected) < 1e-6 * expected);
}

void TestEnvSiteMap::restoredLayers()
{
    for (const QString& family : { QStringLiteral("es"), QStringLiteral("gt"), QStringLiteral("ust") }) {
        XEnvSiteItem* item = addLayer(family);
        QVERIFY(item);
        item->setChecked(false, true);
        QVERIFY(!item->m_Data->m_Drawn);
        const QByteArray bytes = savedBlock(item);
        QDataStream in(bytes);
        const QString type = openBlock(in);
        RecordingProgressBar bar;
        XProgressBar* shared = m_Service.app->m_ProgressBar;
        m_Service.app->m_ProgressBar = &bar;
        m_Service.app->m_ObjectList->addObject(type, in);
        m_Service.app->m_ProgressBar = shared;
        QVERIFY2(bar.events.isEmpty(), qPrintable(bar.events.join(QLatin1Char(','))));
        QCOMPARE(folder(family)->childCount(), 2);
        auto* restored = dynamic_cast<XEnvSiteItem*>(folder(family)->child(1));
        QVERIFY(restored && restored->m_Created);
        QCOMPARE(restored->text(0), QStringLiteral("Collection #1"));
        QVERIFY(!restored->isChecked());
        QVERIFY(!restored->m_Data->m_Drawn);
        QVERIFY(restored->m_SiteData->showProgress);
        QCOMPARE(restored->m_SiteVisual->recordCount(), item->m_SiteVisual->recordCount());

        // A damaged block makes no layer.
        QDataStream cut(bytes.left(bytes.size() / 2));
        openBlock(cut);
        folder(family)->restoreItem(cut);
        QCOMPARE(folder(family)->childCount(), 2);
    }
}

void TestEnvSiteMap::folderStatesAndKeys()
{
    // A cleanup-site layer stored under the older key lands in its folder.
    auto* item = dynamic_cast<XGTSiteItem*>(addLayer(QStringLiteral("gt")));
    const QByteArray bytes = savedBlock(item);
    QDataStream in(bytes);
    QCOMPARE(openBlock(in), QStringLiteral("GeoTracker Site Map"));
    m_Service.app->m_ObjectList->addObject(QStringLiteral("GeoTracker Map"), in);
    QCOMPARE(folder(QStringLiteral("gt"))->childCount(), 2);

    // The EnviroStor and cleanup-site folders keep their state in one byte.
    XEnvSiteFolder* es = folder(QStringLiteral("es"));
    XEnvSiteFolder* gt = folder(QStringLiteral("gt"));
    gt->setExpanded(true);
    es->setExpanded(false);
    QVERIFY(!m_Service.app->m_FolderExpanded[10]);
    gt->restoreState();
    QVERIFY(!gt->isExpanded());
    XEnvSiteFolder* ust = folder(QStringLiteral("ust"));
    ust->setExpanded(true);
    QVERIFY(m_Service.app->m_FolderExpanded[11]);
}

void TestEnvSiteMap::demoScreenshot()
{
    XEnvSiteItem* es = addLayer(QStringLiteral("es"));
    XEnvSiteItem* gt = addLayer(QStringLiteral("gt"));
    XEnvSiteItem* ust = addLayer(QStringLiteral("ust"));
    QVERIFY(es && gt && ust);
    viewSite(gt, 0, 60.0);
    es->Redraw(false);
    ust->Redraw(true);
    gt->m_SiteData->labelMode = 2;
    gt->Redraw(true);
    gt->OnClicked();
    gt->FeaturePicked(QStringLiteral("0"), -1);
    QVERIFY(m_Service.app->m_PropertyDockWindow->m_CurrentTable == gt->m_PropertyTable);
    QCOMPARE(qobject_cast<XEnvSitePropertyTable*>(gt->m_PropertyTable)->rowCount(), 17);
    const QByteArray folderPath = qgetenv("QUORVEL_SCREENSHOT_DIR");
    if (!folderPath.isEmpty())
        m_Window->grab().toImage().save(QString::fromLocal8Bit(folderPath) + QStringLiteral("/envsite-map.png"));
}

QTEST_MAIN(TestEnvSiteMap)
#include "tst_envsitemap.moc"
