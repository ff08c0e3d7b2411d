/*
 * Creates the saved-view items of the folder: a view of the current map, a view from a polygon, or
 * one read from a stream, each handed to the folder's adopt functions.
 */
#include "canvas/XViewFolder.h"

#include "app/ZPolygon2D.h"
#include "canvas/XViewItem.h"

XViewFolder::XViewFolder(QTreeWidget* tree, const QString& text)
    : XOverlayFolder(tree, text, 19, QStringLiteral("View"), tr("Add Current View..."))
{
}

int XViewFolder::type() const
{
    return 3016;
}

void XViewFolder::AddXItem()
{
    adoptNewItem(new XViewItem(this));
}

void XViewFolder::addViewFromPolygon(ZPolygon2D polygon)
{
    adoptNewItem(new XViewItem(this, polygon));
}

void XViewFolder::restoreItem(QDataStream& in)
{
    adoptRestoredItem(new XViewItem(this, in));
}
