// The Water Quality Portal data map's creation dialog over the current map
// view of a shown canvas: OK searches the strips of what the canvas shows
// and stores that box; then the data map downloads its sites' results. The
// dialog is grabbed for a screenshot.
#include "layers/wqp/NWQMCLookup.h"
#include "layers/wqp/WQPStationSearch.h"
#include "layers/wqp/WQP_DMDialog.h"
#include "layers/wqp/ZWQP_DM.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "support/PortalTestService.h"
#include "support/PromptRecorder.h"
#include "support/Screenshot.h"

#include <QTest>

#include <vtkGenericOpenGLRenderWindow.h>

#include <memory>

class TestWQPDataMapView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void currentView();

private:
    PortalTestService m_Portal;
    DevWeb& m_Web = m_Portal.web;
    std::unique_ptr<XCanvas3D> m_Canvas;
};

void TestWQPDataMapView::initTestCase()
{
    QString error;
    QVERIFY2(m_Portal.start(&error), qPrintable(error));
    m_Canvas = std::make_unique<XCanvas3D>();
    m_Canvas->resize(600, 400);
    m_Canvas->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_Canvas.get()));
    m_Canvas->m_RenderWindow->Render();
}

void TestWQPDataMapView::cleanupTestCase()
{
    m_Canvas.reset();
}

void TestWQPDataMapView::currentView()
{
    // The same coordinate-system name is passed in and out of both conversions, so the Mercator
    // position and the degrees read back below refer to one datum.
    const QString wge = QStringLiteral("WGE");
    double x = 0.0, y = 0.0;
    XUtility::geodeticToMercator(38.8, -121.6, wge, &x, &y, wge);
    // Centring the canvas here at a fixed height sets the view that the dialog's first area entry,
    // the current view, reads when OK is pressed.
    m_Canvas->jumpTo(x, y, 30000.0);
    double xmin = 0.0, ymin = 0.0, xmax = 0.0, ymax = 0.0;
    // The extent is read from the application the way the search reads it; its corners, turned
    // back into degrees, give the box the strips must cover.
    m_Portal.service.app->GetViewExtent(&xmin, &ymin, &xmax, &ymax, true);
    double south = 0.0, west = 0.0, north = 0.0, east = 0.0;
    XUtility::mercatorToGeodetic(xmin, ymin, wge, &south, &west, wge);
    XUtility::mercatorToGeodetic(xmax, ymax, wge, &north, &east, wge);
    // The box must have area: with zero strips the request count checked after accept() would
    // match without anything being sent.
    const int strips = WQPStationSearch::stripCount(south, west, north, east);
    QVERIFY(strips >= 1);

    // The recorder lives for the whole test, so every prompt the dialog or the download raises
    // ends up in its messages.
    PromptRecorder prompts;
    ZWQP_DM data;
    data.m_StartDateTime = QDateTime(QDate(2005, 1, 1), QTime(0, 0));
    data.m_EndDateTime = QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59));
    WQP_DMDialog dialog;
    dialog.m_Data = &data;
    // m_Data is set before initialize(); the area combo is expected to open on index 0, which
    // accept() writes back as m_AreaChoice 0.
    dialog.initialize();
    QCOMPARE(dialog.cbArea->currentIndex(), 0);
    dialog.cbAnalyte->setCurrentIndex(dialog.cbAnalyte->findText(QStringLiteral("Nitrate")));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    saveScreenshot(&dialog, QStringLiteral("wqp_datamap_dialog.png"));

    // Counting devweb's requests on either side of accept() isolates the search that OK starts:
    // one request per strip.
    const int before = m_Web.receivedCount();
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(prompts.messages.isEmpty());
    QCOMPARE(m_Web.receivedCount() - before, strips);
    QCOMPARE(data.m_AreaChoice, 0);
    // m_AreaRect is ordered west, east, south, north, unlike the south, west, north, east order of
    // the conversions above.
    QCOMPARE(data.m_AreaRect[0], west);
    QCOMPARE(data.m_AreaRect[1], east);
    QCOMPARE(data.m_AreaRect[2], south);
    QCOMPARE(data.m_AreaRect[3], north);
    QVERIFY(!dialog.m_Sites.isEmpty());

    // As the folder goes on: the sites to the data map, which downloads.
    data.m_Sites = dialog.m_Sites;
    // The data map downloads only the sites copied in from the dialog. Each record checked below
    // needs at least one value, an average between its minimum and maximum, and a latitude inside
    // the searched box.
    QVERIFY(data.Retrieve());
    QVERIFY(!data.m_MapRecords.isEmpty());
    QVERIFY(data.m_MapRecords.size() <= data.m_SeriesTable.size());
    for (const DataMappingRecord& record : qAsConst(data.m_MapRecords)) {
        QVERIFY(record.m_ValueCount > 0);
        QVERIFY(record.m_MinValue <= record.m_Average && record.m_Average <= record.m_MaxValue);
        QVERIFY(record.m_Latitude >= south && record.m_Latitude <= north);
    }
}

QTEST_MAIN(TestWQPDataMapView)
#include "tst_wqpdatamapview.moc"
