#pragma once

#include <QList>
#include <QPointF>
#include <QString>

class XFolder;

// A saved map view over a box of latitudes and longitudes, added to a Views
// folder for the tests of the area choices: its extent is the box in map
// coordinates, its outline the box or the given corners (latitude as x,
// longitude as y of each point). Its tree item is named name, or "View "
// and the key without one. Answers the view's key, which the area lists carry.
QString addSavedViewBox(XFolder* views, const QString& key, double south, double west, double north, double east,
    const QList<QPointF>& outline = {}, const QString& name = QString());
