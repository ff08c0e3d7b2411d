// Saved views in the tree: names, the map menu by vertex and part count,
// removing vertices and parts, the shapefile export read back with OGR,
// site selection through a view, the setting table, restoring and zooming.

#include "app/GAppData.h"
#include "app/ZPolygon2D.h"
#include "canvas/VView.h"
#include "canvas/XCanvas3D.h"
#include "canvas/XViewFolder.h"
#include "canvas/XViewItem.h"
#include "canvas/XViewSettingTable.h"
#include "charts/XGetItemDialog.h"
#include "charts/ZViewData.h"
#include "framework/XObjectList.h"
#include "layers/LayerFamilies.h"
#include "support/FakeHostInfo.h"
#include "support/PromptRecorder.h"

#include <QAction>
#include <QApplication>
#include <QDataStream>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <vtkCamera.h>
#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkPropCollection.h>
#include <vtkOpenGLRenderer.h>
#include <vtkRenderer.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {
// A well or station collection that records the polygons it is handed.
class RecordingCollection : public XObjectItem
{
public:
    // Points m_Data at the item's own embedded data and starts the item checked, because the
    // view's menu lists only checked collections: an unchecked one, like "Wells #2" in
    // selectEverythingWithinView, is left out of the captions.
    RecordingCollection(XItem* parent, const QString& name, QStringList* log)
        : XObjectItem(parent, name)
        , m_Log(log)
    {
        m_Data = &m_Object;
        setCheckState(0, Qt::Checked);
    }
    // Records "select <caption> <point count>" instead of selecting anything, so a case can read
    // which collections a view reached and with how big a polygon. A fresh view's polygon has 8
    // points, 4 corners with a midpoint between each pair, hence the 8 in the expected logs.
    void selectSitesInPolygon(ZPolygon2D polygon) override
    {
        *m_Log << QStringLiteral("select %1 %2").arg(text(0)).arg(polygon.m_Points.size());
    }
    // Same record as selectSitesInPolygon, with "deselect", so the two directions can be told
    // apart in one log.
    void deselectSitesInPolygon(ZPolygon2D polygon) override
    {
        *m_Log << QStringLiteral("deselect %1 %2").arg(text(0)).arg(polygon.m_Points.size());
    }

    // The data m_Data points to; it lives exactly as long as the item.
    ZObjectData m_Object;
    // Not owned: the test's own list, which must outlive every RecordingCollection that writes to
    // it.
    QStringList* m_Log;
};

// Runs the action while the next menu or dialog is open, then closes it.
void whileOpen(const std::function<void(QWidget*)>& action)
{
    // singleShot(0) only queues the lambda, so it runs the next time an event loop spins, which a
    // menu's or dialog's exec does. whileOpen must therefore be called before the call that opens
    // the popup. A popup menu is preferred over a modal dialog, and the action gets nullptr if
    // neither is open.
    QTimer::singleShot(0, [action] {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup)
            popup = QApplication::activeModalWidget();
        action(popup);
        // Only menus are closed here; a dialog must be closed by the action itself, as the
        // OK_Clicked and Cancel_Clicked calls below do.
        if (auto* menu = qobject_cast<QMenu*>(popup))
            menu->close();
    });
}

// Separators become "-", which keeps the expected lists short; nullptr or a widget that is not a
// menu gives an empty list.
QStringList menuTexts(QWidget* popup)
{
    QStringList texts;
    if (auto* menu = qobject_cast<QMenu*>(popup)) {
        for (QAction* action : menu->actions())
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    return texts;
}

// What the map menu appends whenever a checked well or station collection exists, with or without
// "Remove vertex" before it.
const QStringList SelectionEntries = { QStringLiteral("-"), QStringLiteral("Select Wells/Stations within View"),
    QStringLiteral("Deselect Wells/Stations within View"), QStringLiteral("-"),
    QStringLiteral("Select everything within View"), QStringLiteral("Deselect everything within View") };
} // namespace

class TestViewItems : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void namesFollowTheCount();
    void newViewIsDrawnAndCurrent();
    void mapMenuEntries_data();
    void mapMenuEntries();
    void removeVertexAndPart();
    void exportReadBackWithOgr();
    void cancelledExportWritesNothing();
    void selectEverythingWithinView();
    void selectChosenCollection();
    void settingTable();
    void restoredView();
    void viewFromPolygon();
    void zoomTo();
    void pickedVertexMakesTheViewCurrent();
    void treeMenus();

private:
    // Returns nullptr when AddXItem did not add exactly one child.
    XViewItem* addView();
    // Returns an empty list when no menu opened.
    QStringList openMapMenu(XViewItem* view, const QString& vertex);

    std::unique_ptr<FakeHostInfo> m_Host;
    std::unique_ptr<GAppData> m_App;
    std::unique_ptr<XCanvas3D> m_Canvas;
    std::unique_ptr<XObjectList> m_Tree;
    // Not owned: the application state's view folder, fetched again in each init.
    XViewFolder* m_Folder = nullptr;
    // Filled by RecordingCollection and cleared in init, so each case starts from an empty log.
    QStringList m_Log;
};

void TestViewItems::initTestCase()
{
    // Registered once for the whole run; GDALAllRegister makes the shapefile driver available to
    // GDALOpenEx in the export case.
    registerLayerFamilies();
    GDALAllRegister();
}

void TestViewItems::init()
{
    m_Host = std::make_unique<FakeHostInfo>();
    m_App = std::make_unique<GAppData>();
    m_App->m_ApplicationName = QStringLiteral("Quorvel Explorer");
    m_Canvas = std::make_unique<XCanvas3D>();
    m_Tree = std::make_unique<XObjectList>();
    // The window is shown and rendered before jumpTo so the render window already has its 600 x
    // 600 size when the camera is placed.
    m_Canvas->resize(600, 600);
    m_Canvas->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_Canvas.get()));
    m_Canvas->m_RenderWindow->Render();
    // Set by hand so the view's size is known: at scale 1000 the view spans 2 x 1000 = 2000 units
    // each way, -1000 .. 1000 around the origin.
    m_App->m_ViewHeightPerScale = 2.0;
    m_App->m_ViewWidthPerScale = 2.0;
    m_Canvas->jumpTo(0.0, 0.0, 1000.0);
    // The cast fails the case at once if the application state holds some other folder type,
    // before any case dereferences m_Folder.
    m_Folder = dynamic_cast<XViewFolder*>(m_App->m_ViewFolder);
    QVERIFY(m_Folder);
    m_Log.clear();
}

void TestViewItems::cleanup()
{
    // Torn down in the reverse order of init: the tree and canvas go before the application state
    // they use.
    m_Tree.reset();
    m_Canvas.reset();
    m_App.reset();
    m_Host.reset();
}

XViewItem* TestViewItems::addView()
{
    const int before = m_Folder->childCount();
    m_Folder->AddXItem();
    // The new view is expected at index before, the end of the folder.
    return m_Folder->childCount() == before + 1 ? dynamic_cast<XViewItem*>(m_Folder->child(before)) : nullptr;
}

QStringList TestViewItems::openMapMenu(XViewItem* view, const QString& vertex)
{
    QStringList texts;
    bool opened = false;
    // Queued before mapFeatureMenu so it runs inside the menu's exec; opened stays false when the
    // lambda finds no popup.
    whileOpen([&](QWidget* popup) {
        opened = popup != nullptr;
        texts = menuTexts(popup);
    });
    view->mapFeatureMenu(vertex);
    // When no menu opens, the queued lambda runs here with nullptr instead of firing later inside
    // another case's menu or dialog.
    QCoreApplication::processEvents(); // lets the timer run when no menu opened
    return opened ? texts : QStringList();
}

// Names are not simply the child count: after "View #1" is deleted, two views remain, yet the next
// name is "View #3".
void TestViewItems::namesFollowTheCount()
{
    XViewItem* first = addView();
    QVERIFY(first);
    QCOMPARE(first->text(0), QStringLiteral("View #0"));
    QCOMPARE(first->m_ViewData->m_Name, QStringLiteral("View #0"));
    QCOMPARE(addView()->text(0), QStringLiteral("View #1"));
    QCOMPARE(addView()->text(0), QStringLiteral("View #2"));
    delete m_Folder->child(1);
    // Two views remain, and "View #2" is taken.
    QCOMPARE(addView()->text(0), QStringLiteral("View #3"));
}

void TestViewItems::newViewIsDrawnAndCurrent()
{
    XViewItem* view = addView();
    QVERIFY(view->m_Created);
    // The type numbers are checked as they stand, 115 for a view item and 3016 for the folder.
    QCOMPARE(view->type(), 115);
    QCOMPARE(m_Folder->type(), 3016);
    QVERIFY(view->isChecked() && view->m_ViewData->m_ItemChecked && view->m_ViewData->m_Drawn);
    QVERIFY(m_Folder->isChecked() && m_Folder->isExpanded());
    // The item's data key is the view data's GuidKey, which is how the item is tied to its data.
    QCOMPARE(view->m_DataKey, view->m_ViewData->m_GuidKey);
    QCOMPARE(m_Tree->currentItem(), static_cast<QTreeWidgetItem*>(view));
    QCOMPARE(view->m_View->m_OwnerItem, static_cast<XObjectItem*>(view));
    // While the view is checked its first main prop is in the renderer; unchecking takes it out
    // and checking puts it back.
    QVERIFY(m_Canvas->m_Renderer->GetViewProps()->IsItemPresent(view->m_View->m_MainProps->GetItemAsObject(0)));

    view->setChecked(false, true);
    QVERIFY(!view->m_ViewData->m_Drawn && !view->m_ViewData->m_ItemChecked);
    QVERIFY(!m_Canvas->m_Renderer->GetViewProps()->IsItemPresent(view->m_View->m_MainProps->GetItemAsObject(0)));
    view->setChecked(true, true);
    QVERIFY(view->m_ViewData->m_Drawn);
    QVERIFY(m_Canvas->m_Renderer->GetViewProps()->IsItemPresent(view->m_View->m_MainProps->GetItemAsObject(0)));
}

// Point ids count midpoints too, so even ids are corners and odd ids midpoints; a 4-corner part
// holds ids 0..7 and the next part starts at 8. The rows expect "Remove vertex" only on a corner
// of a part with more than 3 corners, "Remove polygon" only with more than one part, the selection
// entries only with a checked collection, and no menu for a blank id.
void TestViewItems::mapMenuEntries_data()
{
    QTest::addColumn<int>("corners");          // corners of the first part
    QTest::addColumn<int>("parts");
    QTest::addColumn<bool>("collection");      // a checked well collection exists
    QTest::addColumn<QString>("vertex");
    QTest::addColumn<QStringList>("entries");  // empty: no menu opens
    const QString remove = QStringLiteral("Remove vertex");
    const QStringList polygon = { QStringLiteral("-"), QStringLiteral("Remove polygon") };
    QTest::newRow("corner of 4") << 4 << 1 << false << "2" << QStringList { remove };
    QTest::newRow("midpoint, one part") << 4 << 1 << false << "3" << QStringList();
    QTest::newRow("corner of 3") << 3 << 1 << false << "0" << QStringList();
    QTest::newRow("blank id") << 4 << 1 << true << " " << QStringList();
    QTest::newRow("two parts") << 4 << 2 << false << "2" << QStringList { remove } + polygon;
    QTest::newRow("midpoint of two parts") << 4 << 2 << false << "5" << polygon;
    QTest::newRow("corner of 3 of two parts") << 3 << 2 << false << "4" << polygon;
    QTest::newRow("collection checked") << 4 << 1 << true << "2" << QStringList { remove } + SelectionEntries;
    QTest::newRow("midpoint, collection checked") << 4 << 1 << true << "1" << SelectionEntries;
}

void TestViewItems::mapMenuEntries()
{
    QFETCH(int, corners);
    QFETCH(int, parts);
    QFETCH(bool, collection);
    QFETCH(QString, vertex);
    QFETCH(QStringList, entries);
    XViewItem* view = addView();
    ZPolygon2D shape;
    for (int part = 0; part < parts; ++part) {
        // Each part's start is recorded before its corners are appended.
        shape.m_PartStarts << shape.m_Points.size();
        const double x = part * 1000.0;
        shape.m_Points << ZPoint2D(x, 0) << ZPoint2D(x + 100, 0) << ZPoint2D(x + 100, 100);
        // Only the first part can be a triangle; later parts always get a fourth corner.
        if (part > 0 || corners == 4)
            shape.m_Points << ZPoint2D(x, 100);
    }
    view->m_ViewData->setPolygon(shape);
    if (collection) {
        auto* wells = new RecordingCollection(m_App->m_WellFolder, QStringLiteral("Wells #1"), &m_Log);
        // The pointer is not needed after construction; the item hangs under the well folder.
        Q_UNUSED(wells);
    }
    QCOMPARE(openMapMenu(view, vertex), entries);
}

void TestViewItems::removeVertexAndPart()
{
    XViewItem* view = addView();
    // The current view adds a second part: 8 + 8 = 16 points with part starts 0 and 8.
    view->m_ViewData->appendCurrentView();
    QCOMPARE(view->m_ViewData->m_Polygon.m_Points.size(), 16);
    // Id 10 is the second corner of the second part; removing it leaves that part a triangle of 6
    // points, 14 in all.
    openMapMenu(view, QStringLiteral("10"));
    QCOMPARE(view->m_PickedVertex, 10);
    view->removeVertex();
    QCOMPARE(view->m_ViewData->m_Polygon.m_Points.size(), 14);
    QCOMPARE(view->m_ViewData->m_Polygon.m_PartStarts, QList<int>({ 0, 8 }));

    // Id 3 is a midpoint of the first part, and removePart drops that whole 8-point part, leaving
    // the 6-point triangle starting at 0.
    openMapMenu(view, QStringLiteral("3"));
    view->removePart();
    QCOMPARE(view->m_ViewData->m_Polygon.m_Points.size(), 6);
    QCOMPARE(view->m_ViewData->m_Polygon.m_PartStarts, QList<int>({ 0 }));
    // The extent follows the remaining part.
    const ZPoint2D& corner = view->m_ViewData->m_Polygon.m_Points.first();
    // Corners sit at the even indexes 0, 2 and 4, so the extent's left edge is their smallest x.
    QCOMPARE(view->m_ViewData->m_Extent.left(), std::min({ corner.x, view->m_ViewData->m_Polygon.m_Points[2].x,
                                                    view->m_ViewData->m_Polygon.m_Points[4].x }));
}

void TestViewItems::exportReadBackWithOgr()
{
    XViewItem* view = addView();
    ZPolygon2D shape;
    // Two parts of 3 and 4 corners, which setPolygon turns into 6 and 8 points with midpoints.
    shape.m_PartStarts << 0 << 3;
    shape.m_Points << ZPoint2D(0, 0) << ZPoint2D(100, 0) << ZPoint2D(100, 100) << ZPoint2D(500, 500)
                   << ZPoint2D(600, 500) << ZPoint2D(600, 600) << ZPoint2D(500, 600);
    view->m_ViewData->setPolygon(shape);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("area.shp"));
    PromptRecorder prompts;
    // The recorder answers the save dialog with this path.
    prompts.fileAnswers.enqueue(path);
    view->exportToShapefile();
    QCOMPARE(prompts.fileRequests.size(), 1);
    QCOMPARE(prompts.fileRequests.first().caption, QStringLiteral("Save As Shapefile"));

    GDALDataset* dataset
        = static_cast<GDALDataset*>(GDALOpenEx(path.toUtf8().constData(), GDAL_OF_VECTOR, nullptr, nullptr, nullptr));
    QVERIFY(dataset);
    OGRLayer* layer = dataset->GetLayer(0);
    // The layer is named after the file's base name, with one polygon feature per part, each named
    // "polygon".
    QCOMPARE(QString::fromUtf8(layer->GetName()), QStringLiteral("area"));
    QCOMPARE(layer->GetGeomType(), wkbPolygon);
    QCOMPARE(layer->GetFeatureCount(), GIntBig(2));
    const int expectedRing[2] = { 7, 9 }; // 6 and 8 vertices with midpoints, closed
    int index = 0;
    layer->ResetReading();
    while (OGRFeature* feature = layer->GetNextFeature()) {
        QCOMPARE(QString::fromUtf8(feature->GetFieldAsString("Name")), QStringLiteral("polygon"));
        auto* polygon = feature->GetGeometryRef()->toPolygon();
        OGRLinearRing* ring = polygon->getExteriorRing();
        QCOMPARE(ring->getNumPoints(), expectedRing[index]);
        // A shapefile ring is closed: its last point repeats its first.
        QCOMPARE(ring->getX(0), ring->getX(ring->getNumPoints() - 1));
        QCOMPARE(ring->getY(0), ring->getY(ring->getNumPoints() - 1));
        // Features from GetNextFeature belong to the caller, so each is destroyed here.
        OGRFeature::DestroyFeature(feature);
        ++index;
    }
    QCOMPARE(index, 2);
    GDALClose(dataset);
}

void TestViewItems::cancelledExportWritesNothing()
{
    XViewItem* view = addView();
    QTemporaryDir dir;
    // Making the temporary directory current means any file written by a relative path would show
    // up in the check below.
    QDir::setCurrent(dir.path());
    PromptRecorder prompts; // the dialog is cancelled
    view->exportToShapefile();
    QCOMPARE(prompts.fileRequests.size(), 1);
    // No file is written and no message is shown when the save dialog returns nothing.
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    QVERIFY(prompts.messages.isEmpty());
}

void TestViewItems::selectEverythingWithinView()
{
    XViewItem* view = addView();
    new RecordingCollection(m_App->m_WellFolder, QStringLiteral("Wells #1"), &m_Log);
    auto* hidden = new RecordingCollection(m_App->m_WellFolder, QStringLiteral("Wells #2"), &m_Log);
    hidden->setCheckState(0, Qt::Unchecked);
    new RecordingCollection(m_App->m_SWStationFolder, QStringLiteral("Stations #1"), &m_Log);
    new RecordingCollection(m_App->m_NWISWellFolder, QStringLiteral("USGS wells #1"), &m_Log);

    openMapMenu(view, QStringLiteral("0"));
    // Captions are gathered when the menu opens: checked collections from the well folder and the
    // USGS well folder go to wells, station folder collections to stations.
    QCOMPARE(view->m_WellCaptions, QStringList({ QStringLiteral("Wells #1"), QStringLiteral("USGS wells #1") }));
    QCOMPARE(view->m_StationCaptions, QStringList({ QStringLiteral("Stations #1") }));
    view->selectEverythingWithinView();
    // Wells come before stations, and each call gets the fresh view's 8-point polygon.
    QCOMPARE(m_Log, QStringList({ QStringLiteral("select Wells #1 8"), QStringLiteral("select USGS wells #1 8"),
                        QStringLiteral("select Stations #1 8") }));
    m_Log.clear();

    // A collection removed since the menu opened is skipped.
    delete m_App->m_NWISWellFolder->child(0);
    view->deselectEverythingWithinView();
    QCOMPARE(m_Log,
        QStringList({ QStringLiteral("deselect Wells #1 8"), QStringLiteral("deselect Stations #1 8") }));
}

void TestViewItems::selectChosenCollection()
{
    XViewItem* view = addView();
    new RecordingCollection(m_App->m_WellFolder, QStringLiteral("Wells #1"), &m_Log);
    new RecordingCollection(m_App->m_SWStationFolder, QStringLiteral("Stations #1"), &m_Log);
    openMapMenu(view, QStringLiteral("0"));

    QString title, label;
    QStringList items;
    // The dialog lists wells before stations, so index 1 picks "Stations #1".
    whileOpen([&](QWidget* widget) {
        auto* dialog = qobject_cast<XGetItemDialog*>(widget);
        QVERIFY(dialog);
        title = dialog->windowTitle();
        label = dialog->label->text();
        for (int i = 0; i < dialog->comboBox->count(); ++i)
            items << dialog->comboBox->itemText(i);
        dialog->comboBox->setCurrentIndex(1);
        dialog->OK_Clicked();
    });
    view->selectSitesWithinView();
    QCOMPARE(title, QStringLiteral("Select Collection"));
    QCOMPARE(label, QStringLiteral("Well/Station Collection:"));
    QCOMPARE(items, QStringList({ QStringLiteral("Wells #1"), QStringLiteral("Stations #1") }));
    QCOMPARE(m_Log, QStringList({ QStringLiteral("select Stations #1 8") }));

    m_Log.clear();
    // Cancel reaches no collection; OK with the default first entry reaches "Wells #1".
    whileOpen([](QWidget* widget) { qobject_cast<XGetItemDialog*>(widget)->Cancel_Clicked(); });
    view->deselectSitesWithinView();
    QVERIFY(m_Log.isEmpty());
    whileOpen([](QWidget* widget) { qobject_cast<XGetItemDialog*>(widget)->OK_Clicked(); });
    view->deselectSitesWithinView();
    QCOMPARE(m_Log, QStringList({ QStringLiteral("deselect Wells #1 8") }));
}

void TestViewItems::settingTable()
{
    XViewItem* view = addView();
    auto* table = qobject_cast<XViewSettingTable*>(view->m_SettingTable);
    QVERIFY(table);
    // Row 1 holds the name and row 4 Show Vertices.
    QCOMPARE(table->rowCount(), 5);
    QCOMPARE(table->horizontalHeaderItem(0)->text(), QStringLiteral("Setting"));
    QCOMPARE(table->item(4, 0)->text(), QStringLiteral("Show Vertices"));
    QCOMPARE(table->editTriggers(), QAbstractItemView::AllEditTriggers);

    PromptRecorder prompts;
    // A blank name is refused with a message and the old name is put back in the cell.
    table->item(1, 1)->setText(QString());
    QCOMPARE(prompts.texts(), QStringList { QStringLiteral("The name of the object may not be blank.\n\n") });
    QCOMPARE(table->item(1, 1)->text(), QStringLiteral("View #0"));
    // Runs of spaces in a new name collapse to one, in the tree and in the data.
    table->item(1, 1)->setText(QStringLiteral("North   field"));
    QCOMPARE(view->text(0), QStringLiteral("North field"));
    QCOMPARE(view->m_ViewData->m_Name, QStringLiteral("North field"));

    QCOMPARE(view->m_View->m_MainProps->GetNumberOfItems(), 2);
    // Hiding the vertices drops one of the two main props, and the view stays drawn.
    table->item(4, 1)->setData(Qt::CheckStateRole, Qt::Unchecked);
    QCOMPARE(view->m_ViewData->m_ShowVertices, 0);
    QCOMPARE(view->m_View->m_MainProps->GetNumberOfItems(), 1); // the outline alone
    QVERIFY(view->m_ViewData->m_Drawn);

    // Clicking the checked view shows its table in the setting dock.
    view->OnClicked();
    // The selected item becomes the view's VObject.
    QCOMPARE(m_App->m_SelectedItem, static_cast<VObject*>(view->m_View));
}

void TestViewItems::restoredView()
{
    XViewItem* original = addView();
    original->m_ViewData->m_PolygonColor = QColor(10, 200, 30);
    original->m_ViewData->m_ItemChecked = false;
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // Both streams use the same version, so the bytes read back as they were written.
        out.setVersion(ZObjectData::StreamVersion);
        original->m_ViewData->write(out);
    }
    const bool expanded = m_Folder->isExpanded();
    QDataStream in(bytes);
    in.setVersion(ZObjectData::StreamVersion);
    QString typeKey;
    in >> typeKey;
    QCOMPARE(typeKey, QStringLiteral("View"));
    // Cleared first so the check below shows addObject itself marks the project modified.
    m_App->m_Modified = false;
    m_Tree->addObject(typeKey, in);

    auto* restored = dynamic_cast<XViewItem*>(m_Folder->child(1));
    QVERIFY(restored && restored->m_Created);
    QVERIFY(m_App->m_Modified);
    QCOMPARE(restored->text(0), QStringLiteral("View #0"));
    // The restored item keeps the stored GuidKey and name, even though "View #0" already exists,
    // and the stored unchecked state.
    QCOMPARE(restored->m_DataKey, original->m_ViewData->m_GuidKey);
    QCOMPARE(restored->m_ViewData->m_PolygonColor, QColor(10, 200, 30));
    QVERIFY(!restored->isChecked());
    QVERIFY(restored->m_SettingTable);
    // The restored view is expected to be current only when the folder was expanded before the
    // restore.
    if (expanded)
        QCOMPARE(m_Tree->currentItem(), static_cast<QTreeWidgetItem*>(restored));
}

void TestViewItems::viewFromPolygon()
{
    ZPolygon2D shape;
    shape.m_PartStarts << 0;
    shape.m_Points << ZPoint2D(0, 0) << ZPoint2D(400, 0) << ZPoint2D(400, 200);
    m_Folder->addViewFromPolygon(shape);
    auto* view = dynamic_cast<XViewItem*>(m_Folder->child(0));
    QVERIFY(view);
    QCOMPARE(view->text(0), QStringLiteral("View #0"));
    // 3 corners become 6 points with midpoints.
    QCOMPARE(view->m_ViewData->m_Polygon.m_Points.size(), 6);
    // The rectangle's y is the top edge in map units and its height runs downward: y 0 .. 200 is
    // stored as y 200, height 200.
    QCOMPARE(view->m_ViewData->m_Extent, QRectF(0, 200, 400, 200));
    QCOMPARE(m_Tree->currentItem(), static_cast<QTreeWidgetItem*>(view));
}

void TestViewItems::zoomTo()
{
    XViewItem* view = addView();
    // The extent spans x 5000 .. 7000 and y 8000 .. 9000, so ZoomTo centres on (6000, 8500) and
    // uses the stored zoom scale as the parallel scale.
    view->m_ViewData->m_Extent = QRectF(5000, 9000, 2000, 1000);
    view->m_ViewData->m_ZoomScale = 1234.0;
    view->ZoomTo();
    double focal[3];
    m_Canvas->m_Camera->GetFocalPoint(focal);
    QVERIFY(std::abs(focal[0] - 6000) < 1e-6);
    QVERIFY(std::abs(focal[1] - 8500) < 1e-6);
    QVERIFY(std::abs(m_Canvas->m_Camera->GetParallelScale() - 1234.0) < 1e-6);
}

void TestViewItems::pickedVertexMakesTheViewCurrent()
{
    XViewItem* view = addView();
    XViewItem* other = addView();
    QCOMPARE(m_Tree->currentItem(), static_cast<QTreeWidgetItem*>(other));
    // Picking a feature on a view that is not current makes it current and records the feature id.
    view->FeaturePicked(QStringLiteral("4"), -1);
    QCOMPARE(m_Tree->currentItem(), static_cast<QTreeWidgetItem*>(view));
    QCOMPARE(m_App->m_SelectedFeatureID, QStringLiteral("4"));
}

void TestViewItems::treeMenus()
{
    // texts is captured by reference, which holds because the queued lambda runs inside
    // contextMenu's exec, before menuOf returns.
    auto menuOf = [](XItem* node) {
        QStringList texts;
        whileOpen([&](QWidget* popup) { texts = menuTexts(popup); });
        node->contextMenu();
        return texts;
    };
    QCOMPARE(menuOf(m_Folder), QStringList { QStringLiteral("Add Current View...") });
    XViewItem* first = addView();
    XViewItem* second = addView();
    QCOMPARE(menuOf(m_Folder),
        QStringList({ "Add Current View...", "-", "Show All Items", "Hide All Items", "-", "Remove All Items" }));
    m_App->m_Loading = true;
    // While a project is loading, the folder menu has no "Remove All Items".
    QCOMPARE(menuOf(m_Folder), QStringList({ "Add Current View...", "-", "Show All Items", "Hide All Items" }));
    m_App->m_Loading = false;

    const QStringList head = { "Zoom to", "-", "Append Current View", "Export to Shapefile", "-", "Remove Item", "-" };
    // The first view can only move down and the last only up.
    QCOMPARE(menuOf(first), head + QStringList { "Move Down" });
    QCOMPARE(menuOf(second), head + QStringList { "Move Up" });
}

// QTEST_MAIN creates the application object and runs the private slots in the order declared, with
// init and cleanup around each case.
QTEST_MAIN(TestViewItems)
#include "tst_viewitems.moc"
