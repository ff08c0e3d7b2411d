#pragma once

// A saved map view for the site search benches: the box of latitudes and longitudes as the
// view's extent and outline, added to the Views folder; its key is what the dialogs store.
#include "app/XUtility.h"
#include "charts/ZViewData.h"
#include "framework/XFolder.h"
#include "framework/XObjectItem.h"

inline QString addBenchBoxView(XFolder* views, double south, double west, double north, double east)
{
    const QString wge = QStringLiteral("WGE");
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
    XUtility::geodeticToMercator(south, west, wge, &x0, &y0, wge);
    XUtility::geodeticToMercator(north, east, wge, &x1, &y1, wge);
    auto* view = new ZViewData;
    view->m_GuidKey = QStringLiteral("{bench-view}");
    view->m_Extent = QRectF(x0, y1, x1 - x0, y1 - y0);
    view->m_Polygon.m_Points = { ZPoint2D(x0, y0), ZPoint2D(x1, y0), ZPoint2D(x1, y1), ZPoint2D(x0, y1) };
    view->m_Polygon.m_PartStarts = { 0 };
    auto* item = new XObjectItem(views, QStringLiteral("Bench view"));
    item->m_Data = view;
    return view->m_GuidKey;
}
