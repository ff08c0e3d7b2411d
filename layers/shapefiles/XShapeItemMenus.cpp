// The menus of a shapefile layer: its tree menu, "Zoom to", and the map menu
// of a picked polygon, which makes a saved view of the polygon or appends it
// to a checked view.
#include "layers/shapefiles/XShapeItem.h"

#include "app/GAppData.h"
#include "app/ZPolygon2D.h"
#include "canvas/XCanvas3D.h"
#include "canvas/XInteractorStyleTrackball.h"
#include "canvas/XViewFolder.h"
#include "canvas/XViewItem.h"
#include "charts/XGetItemDialog.h"
#include "charts/ZViewData.h"
#include "framework/Douglas_Peucker.h"
#include "framework/MenuEntry.h"
#include "layers/shapefiles/ShapePoly.h"
#include "layers/shapefiles/ZShapeData.h"

#include <QCursor>
#include <QMenu>

#include <vtkRenderWindow.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Rings of more points than this (closing point left out) are thinned.
constexpr int ShapeViewSimplifyAbove = 30;

// The application's view folder, or null when there is no application data or its folder is not an
// XViewFolder.
XViewFolder* shapeViewFolder()
{
    return g_AppData ? dynamic_cast<XViewFolder*>(g_AppData->m_ViewFolder) : nullptr;
}

} // namespace

void XShapeItem::contextMenu()
{
    QMenu menu;
    MenuEntry::add(&menu, ":/images/show.png", tr("Show All Items"), this, &XShapeItem::showAllShapeTypes);
    MenuEntry::add(&menu, ":/images/hide.png", tr("Hide All Items"), this, &XShapeItem::hideAllShapeTypes);
    menu.addSeparator();
    MenuEntry::add(&menu, ":/images/goto.png", tr("Zoom to"), this, &XShapeItem::ZoomToShapefile);
    menu.addSeparator();
    MenuEntry::execLayerMenu(menu, this);
}

// Flies the camera to the middle of the layer's extents at a scale that fits them with a 10%
// margin. It does nothing without app data, a canvas or shape data.
void XShapeItem::ZoomToShapefile()
{
    if (!g_AppData || !g_AppData->m_Canvas || !m_ShapeData)
        return;
    g_AppData->m_Modified = true;
    const double* e = m_ShapeData->m_Extents;
    double dx = e[4] - e[0];
    double dy = e[5] - e[1];
    // A small layer is shown as at least 1000 units across. Spans of 400 by 600 become 1000 by
    // 1000, while 5000 by 200 is kept because one side is over 1000.
    if (dx <= 1000.0 && dy <= 1000.0)
        dx = dy = 1000.0;
    // The scale is the larger of the two spans divided by the view's size per scale unit, times
    // 1.1. For example, spans of 1000 by 1000 with 2 and 1 units per scale give 1.1 × max(500,
    // 1000) = 1100.
    const double scale = 1.1 * std::max(dx / g_AppData->m_ViewWidthPerScale, dy / g_AppData->m_ViewHeightPerScale);
    XCanvas3D* canvas = g_AppData->m_Canvas;
    canvas->flyTo((e[0] + e[4]) / 2.0, (e[1] + e[5]) / 2.0, scale, 50, 1000.0);
    canvas->m_TrackballStyle->Update();
}

ShapePoly* XShapeItem::pickedPolygon() const
{
    // Only a polygon record with at least one point counts. CreateView and AppendView check this
    // again, because m_PickedShape is kept from the last feature menu.
    if (!m_PickedShape || !ShapeRecord::isPolygonType(m_PickedShape->m_ShapeType))
        return nullptr;
    ShapePoly* poly = m_PickedShape->poly();
    return poly && poly->numPoints() > 0 ? poly : nullptr;
}

// The feature id is a record index into m_Shapes. A blank, non-numeric or out-of-range id leaves
// m_PickedShape null and shows no menu.
void XShapeItem::mapFeatureMenu(const QString& featureId)
{
    XViewFolder* views = shapeViewFolder();
    if (featureId.trimmed().isEmpty() || !views || !m_ShapeData)
        return;
    bool ok = false;
    const int record = featureId.trimmed().toInt(&ok);
    m_PickedShape = ok && record >= 0 && record < int(m_ShapeData->m_Shapes.size())
        ? m_ShapeData->m_Shapes[size_t(record)].get()
        : nullptr;
    if (!pickedPolygon())
        return;
    QMenu menu(g_AppData->m_Canvas);
    menu.addAction(tr("Create View"), this, &XShapeItem::CreateView);
    // Appending is offered only when childCount(true) of the view folder is above zero.
    if (views->childCount(true) > 0) {
        menu.addSeparator();
        menu.addAction(tr("Append to Existing View"), this, &XShapeItem::AppendView);
    }
    menu.exec(QCursor::pos());
}

void XShapeItem::CreateView()
{
    XViewFolder* views = shapeViewFolder();
    const ShapePoly* shape = pickedPolygon();
    if (shape && views)
        views->addViewFromPolygon(ShapeToPolygon(shape));
}

void XShapeItem::AppendView()
{
    XViewFolder* views = shapeViewFolder();
    const ShapePoly* shape = pickedPolygon();
    if (!shape || !views)
        return;
    // The captions are what the dialog shows, and the keys locate the chosen view. With no keys,
    // nothing happens.
    const QStringList captions = views->childNames(true);
    const QStringList keys = views->childDataNames(true);
    if (keys.isEmpty())
        return;
    int chosen = 0;
    // With one view, it is taken without asking. With several, the dialog's index, clamped to the
    // key list, picks the view.
    if (keys.size() > 1) {
        XGetItemDialog dialog(GAppData::dialogParent());
        dialog.setItems(captions);
        if (dialog.exec() == QDialog::Accepted)
            chosen = std::clamp(dialog.comboBox->currentIndex(), 0, int(keys.size()) - 1);
    }
    auto* view = dynamic_cast<XViewItem*>(views->findItemByDataName(keys.at(chosen)));
    if (!view || !view->m_ViewData)
        return;
    // The polygon is added to the view's data, and the view's extent is recomputed before it
    // redraws.
    view->m_ViewData->appendPolygon(ShapeToPolygon(shape));
    view->m_ViewData->updateExtent();
    view->Redraw(true);
}

// Rings are copied in map coordinates. A null or empty shape, or missing app data, gives an empty
// polygon, and parts of fewer than three points are dropped.
ZPolygon2D XShapeItem::ShapeToPolygon(const ShapePoly* shape) const
{
    ZPolygon2D polygon;
    if (!shape || shape->numPoints() == 0 || !g_AppData)
        return polygon;
    double xmin, ymin, xmax, ymax;
    g_AppData->GetViewExtent(&xmin, &ymin, &xmax, &ymax, true);
    double pixels = 1.0;
    if (g_AppData->m_RenderWindow) {
        const int* size = g_AppData->m_RenderWindow->GetSize();
        pixels = std::max(1.0, std::hypot(double(size[0]), double(size[1])));
    }
    // The tolerance is the view's diagonal per screen pixel, scaled by m_SimplifyTolerance / 25.
    // For example, a 10000-unit view diagonal, a 1920 by 1080 window (about 2203 pixels) and a
    // setting of 25 give about 4.5 map units.
    const double tolerance = std::hypot(xmax - xmin, ymax - ymin) * (m_ShapeData->m_SimplifyTolerance / 25.0) / pixels;

    std::vector<int> keep;
    for (int part = 0; part < shape->numParts(); ++part) {
        // Part bounds come from m_Parts, clamped into the point range, with the next start no
        // lower than this one. The last part runs to the end of the points.
        const int start = std::clamp(shape->m_Parts.at(part), 0, shape->numPoints());
        const int end = part + 1 < shape->numParts() ? std::clamp(shape->m_Parts.at(part + 1), start, shape->numPoints())
                                                     : shape->numPoints();
        if (end - start < 3)
            continue;
        // The closing point is left out: a view's ring closes itself.
        const int n = end - start - 1;
        // keep holds one flag per point of the ring and is reset for each part.
        keep.assign(size_t(n), 0);
        bool thinned = false;
        // A ring of 41 stored points gives n = 40, which is over 30, so it is thinned. A ring of
        // 31 points gives n = 30 and is copied whole.
        if (n > ShapeViewSimplifyAbove) {
            Douglas_Peucker::markKept(
                n,
                [shape, start](int i, double& x, double& y) {
                    x = shape->m_Points.at(start + i).x();
                    y = shape->m_Points.at(start + i).y();
                },
                keep.data(), tolerance);
            // The thinned result is used only if at least three points stay. Otherwise all n
            // points are copied.
            thinned = std::count(keep.begin(), keep.end(), 1) >= 3;
        }
        // Each copied part starts at the polygon's current point count.
        polygon.m_PartStarts.append(polygon.m_Points.size());
        for (int i = 0; i < n; ++i) {
            if (!thinned || keep[size_t(i)]) {
                const QPointF& p = shape->m_Points.at(start + i);
                polygon.m_Points.append(ZPoint2D(p.x(), p.y()));
            }
        }
    }
    return polygon;
}
