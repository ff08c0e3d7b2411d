#pragma once

// The bounding box of the map positions of a layer's sites, grown one site
// at a time, for the layers' "Zoom to ..." commands.
class SiteExtent
{
public:
    void add(double x, double y);
    bool isEmpty() const { return m_Empty; }
    // xmin, xmax, ymin, ymax; all 0 until a site was added.
    const double* bounds() const { return m_Bounds; }
    // Copies the bounds out; false when no site was added.
    bool copyTo(double extent[4]) const;
    // Flies the camera to the box (XObjectItem::flyToSiteExtent); false,
    // without a move, when no site was added.
    bool flyTo() const;

private:
    bool m_Empty = true;
    double m_Bounds[4] = { 0.0, 0.0, 0.0, 0.0 };
};
