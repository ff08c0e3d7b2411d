#pragma once

#include <QDate>
#include <QString>

class QObject;
class XRMFolder;
class XRMItem;

// The choices of the gridded-map creation dialog with which the layer tests answer "Add...": the
// data type and grid type by id, the interval code, the span, and the first area entry (the
// current view).
struct RasterMapAnswer
{
    int dataType = 603;
    QString gridType;
    int interval = 32;
    QDate start;
    QDate end;

    // Runs the folder's "Add..." with the dialog answered so (while scope lives); the new layer, or
    // null when the folder added none.
    XRMItem* addTo(QObject* scope, XRMFolder* folder) const;
};
