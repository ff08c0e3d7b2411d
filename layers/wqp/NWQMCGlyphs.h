#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QVector>

#include <vtkSmartPointer.h>

class vtkLookupTable;
class vtkPolyData;
class vtkTexture;

// What the Water Quality Portal map layers draw alike: the ten symbol
// shapes as textures, the site-type colours as a lookup table, one textured
// square per site in a single poly data (tinted through the table by its
// scalar), and the shape painted in a colour for a legend row.
class NWQMCGlyphs
{
public:
    NWQMCGlyphs() = delete;

    static constexpr int ShapeCount = 10;

    // The texture of a symbol shape (its image's own alpha kept).
    static vtkSmartPointer<vtkTexture> shapeTexture(int shape);
    // The texture of a picture, upright, each pixel keeping its alpha.
    static vtkSmartPointer<vtkTexture> imageTexture(const QImage& image);
    // One entry per site type of the code lists (at least one), range 0 to
    // count - 1.
    static vtkSmartPointer<vtkLookupTable> siteTypeTable();
    // A square of half size half round each centre (x, y pairs) at height
    // z, corners clockwise from the top left with texture coordinates
    // (0,1), (1,1), (1,0), (0,0) and the centre's scalar on all four.
    static vtkSmartPointer<vtkPolyData> squares(const QVector<double>& centres, const QVector<float>& scalars,
        double half, double z);
    // As above, each square with its own half size.
    static vtkSmartPointer<vtkPolyData> squares(const QVector<double>& centres, const QVector<float>& scalars,
        const QVector<double>& halves, double z);
    // The shape with its white pixels painted in the colour, scaled
    // smoothly to the height.
    static QPixmap tintedShape(int shape, const QColor& colour, int height);
};
