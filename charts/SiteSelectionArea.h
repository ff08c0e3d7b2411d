#pragma once

#include <QStringList>

class QComboBox;
class ZPolygon2D;
class QWidget;
class ZViewData;

// The area choice of the site selection and map creation dialogs. Its combo box offers "Current View", "Project
// Area" and the saved map views (the children of the application's Views folder); an entry's key
// is the fixed text or the view's data-object name. The chosen entry gives a longitude and
// latitude box, and a saved view also its footprint polygon, which the sites must lie in.
class SiteSelectionArea
{
public:
    SiteSelectionArea() = delete;

    // Inserts the saved views' texts after the combo's two fixed entries; answers the keys of all
    // entries, index-aligned with the combo.
    static QStringList addSavedViews(QComboBox* combo);
    // The saved view of an entry (index 2 on); null when it is gone.
    static ZViewData* savedView(const QStringList& keys, int index);
    // The box of the entry in degrees ("WGE"). A current view or project area that cannot be
    // converted, a missing project record or a missing view ends in a critical message over parent
    // and false; the conversion of a saved view's corners is checked only when asked.
    static bool bounds(QWidget* parent, const QStringList& keys, int index, double& lonMin, double& latMin,
                       double& lonMax, double& latMax, bool checkSavedView = false);
    // The entry's area into a layer's choice: the outline emptied, then the box from bounds and a
    // saved view's footprint; false, the box kept, when bounds fails.
    static bool applyArea(QWidget* parent, const QStringList& keys, int index, ZPolygon2D& outline, double& lonMin,
                          double& latMin, double& lonMax, double& latMax);
    // The view's footprint with each vertex in degrees (longitude as x, latitude as y); a vertex
    // whose conversion fails keeps its map coordinates.
    static ZPolygon2D outlineInDegrees(const ZViewData& view);
    // Whether the position in degrees lies inside the view's footprint; false without a view or
    // when the position cannot be converted.
    static bool inFootprint(const ZViewData* view, double longitude, double latitude);
};
