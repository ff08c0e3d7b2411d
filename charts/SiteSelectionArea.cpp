/*
 * Turns the site dialogs' area choice into a longitude and latitude box and, for saved views, a
 * footprint polygon. The keys from addSavedViews line up with the combo box: index 0 is the
 * current view, 1 the project area, and 2 onward the saved views, looked up by key in the Views
 * folder. bounds converts the chosen map extent to degrees, and applyArea pairs that box with a
 * saved view's polygon. outlineInDegrees and inFootprint convert positions to or from the
 * footprint's map coordinates.
 */
#include "charts/SiteSelectionArea.h"

#include "app/GAppData.h"
#include "app/ZPolygon2D.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "charts/ZViewData.h"
#include "framework/XFolder.h"
#include "framework/XObjectItem.h"
#include "service/TableFetch.h"

#include <QComboBox>

QStringList SiteSelectionArea::addSavedViews(QComboBox* combo)
{
    // The two fixed keys take indices 0 and 1, so saved views start at index 2 in both the combo
    // and the returned list.
    QStringList keys { QStringLiteral("Current View"), QStringLiteral("Project Area") };
    if (g_AppData && g_AppData->m_ViewFolder) {
        XFolder* views = g_AppData->m_ViewFolder;
        const QStringList names = views->childNames(false);
        // Inserting from position 2 places the views after the two fixed entries, in the same
        // order as the keys appended below.
        for (int i = 0; i < names.size(); ++i)
            combo->insertItem(2 + i, names.at(i));
        keys += views->childDataNames(false);
    }
    return keys;
}

ZViewData* SiteSelectionArea::savedView(const QStringList& keys, int index)
{
    // Indices 0 and 1 are the fixed entries and have no saved view.
    if (!g_AppData || !g_AppData->m_ViewFolder || index < 2)
        return nullptr;
    XObjectItem* item = g_AppData->m_ViewFolder->findItemByDataName(keys.value(index));
    // A found item whose data is not a view also gives null.
    return item ? dynamic_cast<ZViewData*>(item->m_Data) : nullptr;
}

bool SiteSelectionArea::bounds(QWidget* parent, const QStringList& keys, int index, double& lonMin, double& latMin,
                               double& lonMax, double& latMax, bool checkSavedView)
{
    const QString wge = QStringLiteral("WGE");
    auto fail = [parent](const QString& text) {
        XPrompt::critical(parent, GAppData::applicationName(), text);
        return false;
    };
    // Both corners must convert for success; the maximum corner is written before the minimum one
    // is tried.
    auto toDegrees = [&](double xmin, double ymin, double xmax, double ymax) {
        const int upper = XUtility::mercatorToGeodetic(xmax, ymax, wge, &latMax, &lonMax, wge);
        const int lower = XUtility::mercatorToGeodetic(xmin, ymin, wge, &latMin, &lonMin, wge);
        return upper == 0 && lower == 0;
    };
    // A negative index, such as a combo with no selection, is treated as the current view.
    if (index <= 0) {
        double xmin = 0.0, ymin = 0.0, xmax = 0.0, ymax = 0.0;
        if (g_AppData)
            g_AppData->GetViewExtent(&xmin, &ymin, &xmax, &ymax, true);
        if (!toDegrees(xmin, ymin, xmax, ymax))
            return fail(QStringLiteral("Failed to determine the extent of the current view."));
        return true;
    }
    if (index == 1) {
        const ZProject* project = g_AppData ? g_AppData->m_DBProject.getProject(TableFetch::currentProjectID()) : nullptr;
        if (!project || !toDegrees(project->m_XMin, project->m_YMin, project->m_XMax, project->m_YMax))
            return fail(QStringLiteral("Failed to determine the extent of the project area."));
        return true;
    }
    const ZViewData* view = savedView(keys, index);
    if (!view)
        return fail(QStringLiteral("Failed to determine the extent of the selected view."));
    // Each coordinate is clamped to the application's web Mercator limit before conversion.
    const double limit = GAppData::WebMercatorLimit;
    auto clamp = [limit](double value) { return qBound(-limit, value, limit); };
    const QRectF& extent = view->m_Extent;
    // The extent's top is its upper edge, so the lower y is top minus height. A failed conversion
    // fails the call only when checkSavedView is set; otherwise true is returned with whatever the
    // conversion wrote.
    if (!toDegrees(clamp(extent.left()), clamp(extent.top() - extent.height()), clamp(extent.right()), clamp(extent.top()))
        && checkSavedView)
        return fail(QStringLiteral("Failed to determine the extent of the selected view."));
    return true;
}

bool SiteSelectionArea::applyArea(QWidget* parent, const QStringList& keys, int index, ZPolygon2D& outline,
                                  double& lonMin, double& latMin, double& lonMax, double& latMax)
{
    outline = ZPolygon2D();
    // The box is filled locally first so the caller's values stay untouched when bounds fails.
    double box[4] = { 0.0, 0.0, 0.0, 0.0 };     // longitude and latitude minimum, then maximum
    if (!bounds(parent, keys, index, box[0], box[1], box[2], box[3]))
        return false;
    // The current view and the project area leave the outline empty.
    if (const ZViewData* view = savedView(keys, index))
        outline = view->m_Polygon;
    lonMin = box[0];
    latMin = box[1];
    lonMax = box[2];
    latMax = box[3];
    return true;
}

ZPolygon2D SiteSelectionArea::outlineInDegrees(const ZViewData& view)
{
    const QString wge = QStringLiteral("WGE");
    ZPolygon2D outline = view.m_Polygon;
    for (ZPoint2D& point : outline.m_Points) {
        double latitude = 0.0, longitude = 0.0;
        if (XUtility::mercatorToGeodetic(point.x, point.y, wge, &latitude, &longitude, wge) == 0)
            point = ZPoint2D(longitude, latitude);
    }
    return outline;
}

bool SiteSelectionArea::inFootprint(const ZViewData* view, double longitude, double latitude)
{
    const QString wge = QStringLiteral("WGE");
    double x = 0.0, y = 0.0;
    // The position is taken into map coordinates rather than converting the footprint, so the
    // polygon is tested in its stored units.
    return view && XUtility::geodeticToMercator(latitude, longitude, wge, &x, &y, wge) == 0
        && XUtility::isPointInPolygon(view->m_Polygon, ZPoint2D(x, y));
}
