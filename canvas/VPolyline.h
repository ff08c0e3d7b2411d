#pragma once

#include "app/ZPoint2D.h"
#include "framework/VObject.h"

#include <QVector>

class RulerDialog;

// A line drawn with the mouse or by code: the measuring path and line of the
// map, and temporary outlines such as a search radius. Not a layer: nothing
// is saved. It keeps each vertex in map coordinates for drawing and in
// geographic coordinates (longitude x, latitude y) for its ground length.
class VPolyline : public VObject
{
public:
    VPolyline();
    ~VPolyline() override;

    void addPoint(double x, double y, double lon, double lat);
    void setVertex(int i, double x, double y, double lon, double lat);
    void removeLastPoint();
    // Empties both vertex lists; the actors stay until the next build.
    void clear();
    // Takes the actors off the main renderer without rendering.
    void removeActors();
    // Ground length in metres; Vincenty's method per segment unless
    // haversineOnly, with the haversine distance where it does not converge.
    double length(bool haversineOnly);
    // Draws the line only, in the given style.
    bool Draw(double red, double green, double blue, double lineWidth, double opacityPercent);

    bool Build() override;
    bool Rebuild(bool render, bool) override;
    QString pickedFeatureId(vtkProp* prop, vtkIdType cellId) override;
    QString className() override;
    bool moveVertex(int vertex, double* position) override;

    double m_Color[3] = { 1.0, 1.0, 1.0 };
    QString m_Name;
    bool m_Finished = false;                // a two-point line is complete
    QVector<ZPoint2D> m_MapPoints;
    QVector<ZPoint2D> m_GeoPoints;
    RulerDialog* m_RulerDialog = nullptr;   // the measure tool's dialog, set by the view menu

private:
    void addLine(double r, double g, double b, double lineWidth, double opacityPercent);
};
