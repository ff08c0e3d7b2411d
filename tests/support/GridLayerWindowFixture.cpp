/*
 * Helpers of the gridded-map window tests on top of LayerWindowFixture: they sign in and check the
 * grid type, open the window and check the folder, and convert degrees to map points.
 */
#include "support/GridLayerWindowFixture.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "layers/grids/XRMFolder.h"

#include <QTest>

void GridLayerWindowFixture::signInWithGridType(const QString& gridType)
{
    m_Service.signInDemo();
    // On failure QVERIFY records it and returns from this helper only.
    QVERIFY(m_Service.app->m_DBGridTypeTable.m_IDs.contains(gridType));
}

void GridLayerWindowFixture::openGridWindow(const QString& projectFileName, const QDate& start,
                                            const QDate& end, double longitude, double latitude,
                                            double height)
{
    openWindowOver(projectFileName, start, end, mapPoint(longitude, latitude), height);
    QVERIFY(folder());
}

XRMFolder* GridLayerWindowFixture::folder() const
{
    return qobject_cast<XRMFolder*>(m_Service.app->m_RasterMapFolder);
}

QPointF GridLayerWindowFixture::mapPoint(double longitude, double latitude)
{
    const QString wge = QStringLiteral("WGE");
    double x = 0.0, y = 0.0;
    // Latitude goes first here, while this helper takes longitude first.
    XUtility::geodeticToMercator(latitude, longitude, wge, &x, &y, wge);
    return QPointF(x, y);
}
