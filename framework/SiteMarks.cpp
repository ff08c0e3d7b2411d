// The shared marks of the point-site visuals: rebuild start, selection
// squares refresh, the pick cross and the hover label.
#include "framework/SiteMarks.h"

#include <algorithm>

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "framework/MapSurface.h"
#include "framework/VObject.h"
#include "framework/labelQuads.h"

#include <QApplication>
#include <QCursor>

#include <vtkPropCollection.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>

namespace {
// Only the collections lose their props; nothing here takes them out of the renderer.
void emptyCollections(VObject* visual)
{
    for (vtkPropCollection* props :
        { visual->m_MainProps, visual->m_SecondProps, visual->m_OverlayProps, visual->m_FourthProps })
        props->RemoveAllItems();
}
} // namespace

bool SiteMarks::beginRebuild(VObject* visual, double unitsPerPixel, double hiddenFrom, bool render)
{
    emptyCollections(visual);
    // Below the threshold the layer is drawn. For example, with hiddenFrom 100, 50 units per pixel
    // returns true, while 100 or more releases the pick and returns false.
    if (unitsPerPixel < hiddenFrom)
        return true;
    XUtility::releasePick(visual, render);
    return false;
}

bool SiteMarks::beginRebuild(VObject* visual, bool drawable, bool render)
{
    emptyCollections(visual);
    // Without application state nothing is drawn and the pick is left as it is.
    if (!g_AppData)
        return false;
    if (!drawable)
        XUtility::releasePick(visual, render);
    return drawable;
}

bool SiteMarks::beginWait()
{
    const QCursor* current = QApplication::overrideCursor();
    // If a wait cursor already overrides, none is pushed and false is returned, so the matching
    // endWait(false) pops nothing and the outer owner's restore stays balanced.
    if (current && current->shape() == Qt::WaitCursor)
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    return true;
}

void SiteMarks::endWait(bool set)
{
    if (set)
        QApplication::restoreOverrideCursor();
}

void SiteMarks::refreshOverlay(VObject* visual)
{
    // Removal from the renderer has to come before the collection is emptied, because afterwards
    // the old props can no longer be reached through it.
    if (g_AppData)
        XUtility::removePropsFromRenderer(visual->m_OverlayProps, g_AppData->m_Renderer, false);
    // The collection is emptied and redrawn even without application state; only the renderer
    // steps are skipped.
    visual->m_OverlayProps->RemoveAllItems();
    visual->drawOverlay();
    if (g_AppData)
        XUtility::addPropsToRenderer(visual->m_OverlayProps, g_AppData->m_Renderer, true);
}

void SiteMarks::highlight(double centre[3], double halfSize, bool render)
{
    MapSurface* map = MapSurface::current();
    if (!g_AppData || !map)
        return;
    vtkPropCollection* marks = map->highlightProps();
    // Only one cross exists at a time: the previous one leaves the renderer and the collection
    // before the new one is added.
    XUtility::removePropsFromRenderer(marks, g_AppData->m_Renderer, false);
    marks->RemoveAllItems();
    double white[3] = { 1, 1, 1 };
    addIcon(marks, centre, halfSize, g_AppData->m_SelectionCrossTexture, white, 0.95);
    XUtility::addPropsToRenderer(marks, g_AppData->m_Renderer, render);
}

void SiteMarks::clearHoverLabel()
{
    MapSurface* map = MapSurface::current();
    if (!g_AppData || !map)
        return;
    vtkPropCollection* labels = map->probeProps();
    XUtility::removePropsFromRenderer(labels, g_AppData->m_Renderer, false);
    labels->RemoveAllItems();
}

bool SiteMarks::showHoverLabel(const QString& text, double anchor[3], double scale, double opacity,
    const double* colour)
{
    MapSurface* map = MapSurface::current();
    if (!g_AppData || !map)
        return false;
    // An empty text adds no label, yet the map still renders below, which makes a removal done by
    // a prior clearHoverLabel visible.
    const bool placed = !text.isEmpty();
    if (placed) {
        // Labels are appended, not replaced; a previous label stays unless clearHoverLabel ran
        // first.
        vtkPropCollection* labels = map->probeProps();
        double rgb[3] = { 1, 1, 0 };
        if (colour)
            std::copy(colour, colour + 3, rgb);
        addTextLabel(labels, text, anchor, scale, g_AppData->m_Font, g_AppData->m_FontTexture, rgb, opacity);
        XUtility::addPropsToRenderer(labels, g_AppData->m_Renderer, false);
    }
    // The clipping range is reset so that the newly added label is not cut by the old depth range.
    if (g_AppData->m_Renderer)
        g_AppData->m_Renderer->ResetCameraClippingRange();
    if (g_AppData->m_RenderWindow)
        g_AppData->m_RenderWindow->Render();
    return placed;
}
