/*
 * A layer-tree folder of map captions. It makes new and restored caption items and hands them to
 * the overlay-folder base. It also snaps a dragged caption's edge to the matching edge of another
 * checked caption.
 */
#include "canvas/XCaptionFolder.h"

#include "app/GAppData.h"
#include "canvas/XCaptionItem.h"
#include "canvas/ZCaptionData.h"

#include <vtkRenderWindow.h>

#include <cmath>

XCaptionFolder::XCaptionFolder(QTreeWidget* tree, const QString& text)
    : XOverlayFolder(tree, text, 27, QStringLiteral("Caption"), tr("Add Caption..."))
{
}

int XCaptionFolder::type() const
{
    return 3026;
}

void XCaptionFolder::AddXItem()
{
    adoptNewItem(new XCaptionItem(this));
}

void XCaptionFolder::restoreItem(QDataStream& in)
{
    adoptRestoredItem(new XCaptionItem(this, in));
}

bool XCaptionFolder::snapEdge(int edge, XItem* moving, double* value, double tolerance)
{
    // Marks the project modified on every call, even when nothing snaps.
    if (g_AppData)
        g_AppData->m_Modified = true;
    if (!g_AppData || !g_AppData->m_RenderWindow || !value)
        return false;
    const int* size = g_AppData->m_RenderWindow->GetSize();
    if (size[0] == 0 || size[1] == 0)
        return false;
    for (int i = 0; i < childCount(); ++i) {
        auto* caption = dynamic_cast<XCaptionItem*>(child(i));
        if (!caption || caption == moving || !caption->isCheckedUpToRoot() || !caption->m_CaptionData)
            continue;
        const ZCaptionData& d = *caption->m_CaptionData;
        double candidate = 0.0;
        double span = 0.0;
        switch (edge) {
        case 0: candidate = d.m_Position.y + d.m_Size.y; span = size[1]; break;
        case 1: candidate = d.m_Position.x + d.m_Size.x; span = size[0]; break;
        case 2: candidate = d.m_Position.y; span = size[1]; break;
        case 3: candidate = d.m_Position.x; span = size[0]; break;
        default: return false;
        }
        // The pixel tolerance becomes a viewport fraction: 10 pixels in a window 500 pixels high
        // is 0.02, so a top edge at 0.61 snaps to another top edge at 0.60.
        if (std::abs(*value - candidate) < tolerance / span) {
            *value = candidate;
            return true;
        }
    }
    return false;
}
