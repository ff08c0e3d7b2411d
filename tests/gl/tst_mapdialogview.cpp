// "Current View" in the creation dialogs of the gridded and data maps, on a shown map canvas: the
// view's corners clamped to the Mercator limits and converted to degrees, handed over as the four
// area members, and as a four-vertex rectangle for the grids that take their area as an outline.
#include "support/PromptRecorder.h"
#include "support/SqliteFile.h"
#include "support/WellTestService.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "layers/grids/DataMappingDialog.h"
#include "layers/grids/RasterMapDialog.h"
#include "layers/grids/ZDM.h"

#include <QTest>

#include <vtkGenericOpenGLRenderWindow.h>

#include <cmath>
#include <memory>

namespace {

const QString kWGE = QStringLiteral("WGE");

// A plain gridded type (603) in a coordinate system of projection 5.
const char* const kProjection5Grid =
    "INSERT INTO CoordinateSystem (CoordinateSystemId, ProjectionID, DatumID) VALUES (8, 5, 1);"
    "INSERT INTO GridType (GridTypeID, Name, Description, xllcorner, yllcorner, cellsize, nodata, ncols, nrows,"
    " unitid, unitmultiplier, coordinateSystemID, AvailableData, AggregateSum, DataTypeID) VALUES"
    " (32, 'Projected rain', '', -122.0, 38.0, 0.5, -9999.0, 4, 2, 92, 1.0, 8, 32, 1, 603);"
    "INSERT INTO ProjectGridType (ProjectID, GridTypeID) VALUES (1, 32);";

QPointF toMap(double longitude, double latitude)
{
    double x = 0.0, y = 0.0;
    XUtility::geodeticToMercator(latitude, longitude, kWGE, &x, &y, kWGE);
    return QPointF(x, y);
}

QPointF toDegrees(double x, double y)
{
    double latitude = 0.0, longitude = 0.0;
    XUtility::mercatorToGeodetic(x, y, kWGE, &latitude, &longitude, kWGE);
    return QPointF(longitude, latitude);
}

bool near(const QPointF& a, const QPointF& b)
{
    return std::abs(a.x() - b.x()) < 1e-9 && std::abs(a.y() - b.y()) < 1e-9;
}

} // namespace

class TestMapDialogView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void rasterCurrentView_data();
    void rasterCurrentView();
    void dataMapCurrentViewClamped();

private:
    // The canvas looking at the centre with the parallel scale; the view's lower-left and upper-right
    // corners in degrees, after the clamp.
    void look(const QPointF& centre, double scale, QPointF& southWest, QPointF& northEast);

    WellTestService m_Service;
    std::unique_ptr<XCanvas3D> m_Canvas;
};

void TestMapDialogView::initTestCase()
{
    QString error;
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    QVERIFY(SqliteFile::exec(m_Service.valley(), QLatin1String(kProjection5Grid)));
    m_Service.signInDemo();
    m_Canvas = std::make_unique<XCanvas3D>();
    m_Canvas->resize(600, 400);
    m_Canvas->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_Canvas.get()));
    m_Canvas->m_RenderWindow->Render();
}

void TestMapDialogView::cleanupTestCase()
{
    m_Canvas.reset();
}

void TestMapDialogView::look(const QPointF& centre, double scale, QPointF& southWest, QPointF& northEast)
{
    m_Canvas->jumpTo(centre.x(), centre.y(), scale);
    double xmin = 0.0, ymin = 0.0, xmax = 0.0, ymax = 0.0;
    m_Service.app->GetViewExtent(&xmin, &ymin, &xmax, &ymax, true);
    southWest = toDegrees(xmin, ymin);
    northEast = toDegrees(xmax, ymax);
}

void TestMapDialogView::rasterCurrentView_data()
{
    QTest::addColumn<QString>("dataType");
    QTest::addColumn<QString>("gridType");
    QTest::addColumn<bool>("rectangle");
    // Grid type 1 lies in a coordinate system of projection 3: only the four members describe the
    // area. Projection 5 takes the rectangle, and so do the rectilinear model grids (607) whatever
    // their projection (grid type 8: projection 3).
    QTest::newRow("603, projection 3: no outline") << "603" << "1" << false;
    QTest::newRow("603, projection 5: the rectangle") << "603" << "32" << true;
    QTest::newRow("607: the rectangle from the north-west corner") << "607" << "8" << true;
}

void TestMapDialogView::rasterCurrentView()
{
    QFETCH(QString, dataType);
    QFETCH(QString, gridType);
    QFETCH(bool, rectangle);

    QPointF southWest, northEast;
    look(toMap(-121.5, 38.6), 20000.0, southWest, northEast);
    QVERIFY(std::abs(southWest.x() - (-121.5 - 0.27)) < 0.01);     // 60 km wide, 40 km high
    QVERIFY(northEast.y() > 38.7 && northEast.y() < 38.8);

    PromptRecorder prompts;
    RasterMapDialog dialog(nullptr, Qt::WindowFlags());
    dialog.initialize();
    dialog.cbDataType->setCurrentIndex(dialog.cbDataType->findData(dataType));
    dialog.cbGridType->setCurrentIndex(dialog.cbGridType->findData(gridType));
    dialog.cbArea->setCurrentIndex(0);
    dialog.accept();
    QVERIFY2(prompts.messages.isEmpty(), qPrintable(prompts.texts().join(" | ")));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.m_AreaType, 0);
    QVERIFY(near(QPointF(dialog.m_AreaXMin, dialog.m_AreaYMin), southWest));
    QVERIFY(near(QPointF(dialog.m_AreaXMax, dialog.m_AreaYMax), northEast));
    if (!rectangle) {
        QVERIFY(dialog.m_AreaPolygon.m_Points.isEmpty());
        QVERIFY(dialog.m_AreaPolygon.m_PartStarts.isEmpty());
        return;
    }
    const QList<ZPoint2D>& ring = dialog.m_AreaPolygon.m_Points;
    QCOMPARE(ring.size(), 4);
    QCOMPARE(dialog.m_AreaPolygon.m_PartStarts, QList<int>({ 0 }));
    const QList<QPointF> expected { QPointF(southWest.x(), northEast.y()), southWest,
        QPointF(northEast.x(), southWest.y()), northEast };
    for (int i = 0; i < 4; ++i)
        QVERIFY2(near(QPointF(ring.at(i).x, ring.at(i).y), expected.at(i)), qPrintable(QString::number(i)));
}

void TestMapDialogView::dataMapCurrentViewClamped()
{
    // A view reaching past the eastern limit: its east edge is held at the limit, about 180°.
    QPointF southWest, northEast;
    look(QPointF(19.5e6, 0.0), 1e6, southWest, northEast);
    QVERIFY(std::abs(northEast.x() - 180.0) < 1e-3);

    PromptRecorder prompts;
    ZDM data;
    DataMappingDialog dialog(nullptr, Qt::WindowFlags());
    dialog.m_Data = &data;
    dialog.initialize();
    dialog.accept();
    QVERIFY2(prompts.messages.isEmpty(), qPrintable(prompts.texts().join(" | ")));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(data.m_AreaType, 0);
    QVERIFY(data.m_AreaPolygon.m_Points.isEmpty());
    QVERIFY(near(QPointF(data.m_MinLongitude, data.m_MinLatitude), southWest));
    QVERIFY(near(QPointF(data.m_MaxLongitude, data.m_MaxLatitude), northEast));
    QVERIFY(data.m_MaxLongitude < 180.0 && data.m_MinLongitude > 160.0);
}

QTEST_MAIN(TestMapDialogView)
#include "tst_mapdialogview.moc"
