// The attribute table on a shown map: Pan To, Zoom To and a double-click fly
// the camera to the current row's record; rows that cannot be placed leave
// the map where it is; activating the table makes its layer the current one.

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "framework/AttributeTableDialog.h"
#include "framework/AttributeTableModel.h"
#include "framework/XAttributeTableProxyModel.h"
#include "framework/XObjectItem.h"
#include "framework/ZObjectData.h"
#include "support/FakeHostInfo.h"

#include <QTreeWidget>
#include <QTest>

#include <vtkCamera.h>
#include <vtkGenericOpenGLRenderWindow.h>

#include <memory>

namespace {
// Sites with an id, a latitude and a longitude, some of which cannot be
// placed on the map.
class SiteData : public ZObjectData
{
public:
    // Object type set here because the base class's tables and commands look at m_ObjectType.
    SiteData() { m_ObjectType = QStringLiteral("Site Map"); }

    void FillAttributeTable(AttributeTableModel* model) override
    {
        // Three rows: S1 can be placed, S2's latitude 95 lies beyond the pole and S3's latitude is
        // not a number; the latitude column comes from latitudeColumn so that a test can set it to
        // -1.
        model->m_HeaderTexts = QStringList { "Site ID", "Latitude", "Longitude" };
        model->m_HeaderToolTips = model->m_HeaderTexts;
        model->m_ColumnKinds = QList<int> { 5, 5, 5 };
        model->m_ColumnWidths = QList<int> { 70, 70, 70 };
        model->m_NumericColumns = QList<int> { 1, 2 };
        model->m_IdColumn = 0;
        model->m_LatitudeColumn = latitudeColumn;
        model->m_LongitudeColumn = 2;
        model->m_Cells.clear();
        model->m_Cells << 0 << "S1" << 38.1 << -121.5;
        model->m_Cells << 0 << "S2" << 95.0 << -121.5;     // beyond the pole
        model->m_Cells << 0 << "S3" << "n/a" << -121.5;
    }

    // The data object is a fixture member reused by every test, so init sets this back to 1.
    int latitudeColumn = 1;
};

// A layer item that counts its activations.
class CountingItem : public XObjectItem
{
public:
    using XObjectItem::XObjectItem;
    // Counts each activation, so a test can tell whether showing the table made this layer
    // current.
    void OnClicked() override { ++clicks; }
    int clicks = 0;
};
} // namespace

class TestAttributeTableMap : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void flightToTheRecord_data();
    void flightToTheRecord();
    void unplaceableRowsLeaveTheMap_data();
    void unplaceableRowsLeaveTheMap();
    void activationMakesTheLayerCurrent();

private:
    void openTable();
    void chooseRow(int row);
    void focalPoint(double* x, double* y) const;

    std::unique_ptr<FakeHostInfo> m_Host;
    std::unique_ptr<GAppData> m_App;
    std::unique_ptr<XCanvas3D> m_Canvas;
    std::unique_ptr<QTreeWidget> m_Tree;
    std::unique_ptr<AttributeTableDialog> m_Dialog;
    CountingItem* m_Item = nullptr;
    SiteData m_Data;
};

// A new app, canvas and tree for each test; the camera is centred at the origin at scale 50000,
// which is the baseline unplaceableRowsLeaveTheMap expects to find unchanged.
void TestAttributeTableMap::init()
{
    m_Host = std::make_unique<FakeHostInfo>();
    m_App = std::make_unique<GAppData>();
    m_Canvas = std::make_unique<XCanvas3D>();
    m_Canvas->resize(600, 400);
    m_Canvas->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_Canvas.get()));
    m_Canvas->m_RenderWindow->Render();
    m_Canvas->jumpTo(0.0, 0.0, 50000.0);
    m_App->UpdateViewSizePerScale();
    m_Tree = std::make_unique<QTreeWidget>();
    m_Item = new CountingItem(m_Tree.get(), QStringLiteral("Sites"));
    // The data and its item are linked so that the dialog can reach the layer when it is
    // activated.
    m_Data.m_Item = m_Item;
    m_Data.latitudeColumn = 1;
}

void TestAttributeTableMap::cleanup()
{
    // Torn down in reverse order of creation, the dialog first because it refers to the data and
    // the tree's item.
    m_Dialog.reset();
    m_Tree.reset();
    m_Canvas.reset();
    m_App.reset();
    m_Host.reset();
}

void TestAttributeTableMap::openTable()
{
    // A dialog with no parent for the fixture's data, filled from FillAttributeTable before any
    // row is chosen.
    m_Dialog = std::make_unique<AttributeTableDialog>(nullptr, &m_Data);
    m_Dialog->populateTable();
}

void TestAttributeTableMap::chooseRow(int row)
{
    // The row is chosen through the proxy model, the model the table view shows.
    m_Dialog->table->setCurrentIndex(m_Dialog->m_Proxy->index(row, 0));
}

void TestAttributeTableMap::focalPoint(double* x, double* y) const
{
    double f[3];
    m_Canvas->m_Camera->GetFocalPoint(f);
    *x = f[0];
    *y = f[1];
}

void TestAttributeTableMap::flightToTheRecord_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("zoomed");
    QTest::newRow("Pan To keeps the scale") << "pan" << false;
    QTest::newRow("double-click pans") << "double-click" << false;
    QTest::newRow("Zoom To takes the point scale") << "zoom" << true;
}

void TestAttributeTableMap::flightToTheRecord()
{
    QFETCH(QString, command);
    QFETCH(bool, zoomed);
    openTable();
    chooseRow(0);
    if (command == "pan")
        m_Dialog->pbPanTo->click();
    else if (command == "zoom")
        m_Dialog->pbZoomTo->click();
    else
        emit m_Dialog->table->doubleClicked(m_Dialog->m_Proxy->index(0, 0));

    // S1's latitude and longitude converted to Mercator; the camera must centre on them within a
    // thousandth of a map unit.
    double expectedX, expectedY;
    QCOMPARE(XUtility::geodeticToMercator(38.1, -121.5, "WGE", &expectedX, &expectedY, "WGE"), 0);
    double x, y;
    focalPoint(&x, &y);
    QVERIFY2(qAbs(x - expectedX) < 1e-3 && qAbs(y - expectedY) < 1e-3,
        qPrintable(QString("%1 %2 != %3 %4").arg(x, 0, 'f').arg(y, 0, 'f').arg(expectedX, 0, 'f').arg(expectedY, 0, 'f')));
    // Pan To and a double-click keep the scale of 50000 set in init, while Zoom To takes the app's
    // point zoom scale.
    const double expectedScale = zoomed ? m_App->pointZoomScale() : 50000.0;
    QVERIFY(qAbs(m_Canvas->m_Camera->GetParallelScale() - expectedScale) < 1e-6);
}

void TestAttributeTableMap::unplaceableRowsLeaveTheMap_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("latitudeColumn");
    QTest::newRow("no current row") << -1 << 1;
    QTest::newRow("latitude the conversion refuses") << 1 << 1;
    QTest::newRow("latitude that is not a number") << 2 << 1;
    QTest::newRow("no latitude column") << 0 << -1;
}

void TestAttributeTableMap::unplaceableRowsLeaveTheMap()
{
    QFETCH(int, row);
    QFETCH(int, latitudeColumn);
    // Set before the table opens, since the column indexes are read when it fills.
    m_Data.latitudeColumn = latitudeColumn;
    openTable();
    if (row >= 0)
        chooseRow(row);
    // Both commands are tried, and neither may move the camera or change its scale.
    m_Dialog->pbZoomTo->click();
    m_Dialog->pbPanTo->click();
    double x, y;
    focalPoint(&x, &y);
    QCOMPARE(x, 0.0);
    QCOMPARE(y, 0.0);
    QCOMPARE(m_Canvas->m_Camera->GetParallelScale(), 50000.0);
}

void TestAttributeTableMap::activationMakesTheLayerCurrent()
{
    openTable();
    m_Dialog->show();
    m_Dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_Dialog.get()));
    // Activating the table window calls the layer's OnClicked at least once.
    QTRY_VERIFY(m_Item->clicks >= 1);

    // A closing table no longer activates its layer.
    m_Canvas->activateWindow();
    QTRY_VERIFY(!m_Dialog->isActiveWindow());
    const int clicks = m_Item->clicks;
    // With the closing flag set, bringing the table forward again leaves the click count where it
    // was.
    m_Dialog->m_Closing = true;
    m_Dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_Dialog.get()));
    QCOMPARE(m_Item->clicks, clicks);
}

QTEST_MAIN(TestAttributeTableMap)
#include "tst_attributetablemap.moc"
