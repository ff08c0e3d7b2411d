/*
 * Adds a saved view under views whose extent is the Mercator box of the given latitude and
 * longitude bounds, and whose outline is that box's four corners or the given outline points, each
 * mapped the same way. Returns the key it was given; an empty name becomes "View " followed by the
 * key.
 */
#include "support/SavedViewBox.h"

#include "app/XUtility.h"
#include "charts/ZViewData.h"
#include "framework/XFolder.h"
#include "framework/XObjectItem.h"

QString addSavedViewBox(XFolder* views, const QString& key, double south, double west, double north, double east,
    const QList<QPointF>& outline, const QString& name)
{
    const QString wge = QStringLiteral("WGE");
    // The lambda takes latitude first, so an outline point's x is its latitude and its y its
    // longitude.
    auto map = [&wge](double latitude, double longitude) {
        double x = 0.0, y = 0.0;
        XUtility::geodeticToMercator(latitude, longitude, wge, &x, &y, wge);
        return ZPoint2D(x, y);
    };
    const ZPoint2D lower = map(south, west);
    const ZPoint2D upper = map(north, east);
    auto* view = new ZViewData;
    view->m_GuidKey = key;
    // The rectangle's y is the upper point's, and its height is upper minus lower y.
    view->m_Extent = QRectF(lower.x, upper.y, upper.x - lower.x, upper.y - lower.y);
    const QList<QPointF> corners = outline.isEmpty()
        ? QList<QPointF> { { south, west }, { south, east }, { north, east }, { north, west } }
        : outline;
    view->m_Polygon.m_Points.clear();
    for (const QPointF& corner : corners)
        view->m_Polygon.m_Points.append(map(corner.x(), corner.y()));
    // One part starting at point 0 makes the whole outline a single ring.
    view->m_Polygon.m_PartStarts = { 0 };
    auto* item = new XObjectItem(views, name.isEmpty() ? QStringLiteral("View ") + key : name);
    item->m_Data = view;
    return key;
}
