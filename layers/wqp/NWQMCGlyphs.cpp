// The shared drawing pieces of the Water Quality Portal layers: shape
// textures, site-type colours, the squares of all sites and legend icons.
#include "layers/wqp/NWQMCGlyphs.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "layers/wqp/NWQMCLookup.h"
#include "layers/wqp/ZNWQMCData.h"

#include <QBitmap>
#include <QPainter>

#include <vtkCellArray.h>
#include <vtkFloatArray.h>
#include <vtkImageData.h>
#include <vtkLookupTable.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkTexture.h>

#include <algorithm>

vtkSmartPointer<vtkTexture> NWQMCGlyphs::shapeTexture(int shape)
{
    return imageTexture(ZNWQMCData::symbolImage(shape));
}

vtkSmartPointer<vtkTexture> NWQMCGlyphs::imageTexture(const QImage& picture)
{
    auto image = vtkSmartPointer<vtkImageData>::New();
    // The trailing arguments are passed as given, with no key colour in use.
    XUtility::imageToVtkImageDataKeyed(picture, image, false, QColor(), 0);
    auto texture = vtkSmartPointer<vtkTexture>::New();
    texture->SetInputData(image);
    // Linear filtering, so a symbol drawn larger or smaller than its image keeps smooth edges.
    texture->InterpolateOn();
    return texture;
}

vtkSmartPointer<vtkLookupTable> NWQMCGlyphs::siteTypeTable()
{
    // Without application data or code lists, colours is empty. The table then has one white entry
    // with range 0 to 0.
    const NWQMCLookup* lookup = g_AppData ? g_AppData->m_NWQMCLookup : nullptr;
    const QList<QColor> colours = lookup ? lookup->m_SiteTypeColors : QList<QColor>();
    const int count = std::max(1, int(colours.size()));
    auto table = vtkSmartPointer<vtkLookupTable>::New();
    table->SetNumberOfTableValues(count);
    for (int i = 0; i < count; ++i) {
        const QColor c = colours.value(i, Qt::white);
        table->SetTableValue(i, c.redF(), c.greenF(), c.blueF(), 1.0);
    }
    // With count entries spread over 0 to count - 1, a scalar equal to a site-type index lands on
    // its own entry: with 5 types the range is 0 to 4, and 3 picks entry 3.
    table->SetRange(0.0, count - 1);
    return table;
}

vtkSmartPointer<vtkPolyData> NWQMCGlyphs::squares(const QVector<double>& centres, const QVector<float>& scalars,
    double half, double z)
{
    // Every square gets the same half size, one entry per scalar.
    return squares(centres, scalars, QVector<double>(scalars.size(), half), z);
}

vtkSmartPointer<vtkPolyData> NWQMCGlyphs::squares(const QVector<double>& centres, const QVector<float>& scalars,
    const QVector<double>& halves, double z)
{
    // The scalars set the count. Centres must hold two values and halves one value per scalar.
    const vtkIdType count = scalars.size();
    // Every array takes its size once: growing them square by square costs more than the squares.
    auto points = vtkSmartPointer<vtkPoints>::New();
    points->SetDataTypeToDouble();
    points->SetNumberOfPoints(4 * count);
    auto coords = vtkSmartPointer<vtkFloatArray>::New();
    coords->SetNumberOfComponents(2);
    coords->SetNumberOfTuples(4 * count);
    auto values = vtkSmartPointer<vtkFloatArray>::New();
    values->SetNumberOfValues(4 * count);
    auto connectivity = vtkSmartPointer<vtkIdTypeArray>::New();
    connectivity->SetNumberOfValues(4 * count);
    auto offsets = vtkSmartPointer<vtkIdTypeArray>::New();
    offsets->SetNumberOfValues(count + 1);
    // Corner c sits at signs[c] times half from the centre and takes texture coordinate
    // corners[c]. With centre (10, 20) and half 2, the points are (8, 22), (12, 22), (12, 18), (8,
    // 18), with the image upright.
    static const float corners[4][2] = { { 0, 1 }, { 1, 1 }, { 1, 0 }, { 0, 0 } };
    static const int signs[4][2] = { { -1, 1 }, { 1, 1 }, { 1, -1 }, { -1, -1 } };
    for (vtkIdType i = 0; i < count; ++i) {
        const double x = centres.at(2 * i), y = centres.at(2 * i + 1), half = halves.at(i);
        for (int c = 0; c < 4; ++c) {
            const vtkIdType id = 4 * i + c;
            points->SetPoint(id, x + signs[c][0] * half, y + signs[c][1] * half, z);
            coords->SetTypedTuple(id, corners[c]);
            values->SetValue(id, scalars.at(i));
            // Each square owns its four points, so the connectivity is the identity and no point
            // is shared.
            connectivity->SetValue(id, id);
        }
        // Square i starts at point 4i. The closing offset 4 * count ends the last cell: two
        // squares give offsets 0, 4, 8.
        offsets->SetValue(i, 4 * i);
    }
    offsets->SetValue(count, 4 * count);
    auto cells = vtkSmartPointer<vtkCellArray>::New();
    cells->SetData(offsets, connectivity);
    auto data = vtkSmartPointer<vtkPolyData>::New();
    data->SetPoints(points);
    data->SetPolys(cells);
    data->GetPointData()->SetTCoords(coords);
    // All four corners carry the same scalar, so each square takes one table colour as a whole.
    data->GetPointData()->SetScalars(values);
    return data;
}

QPixmap NWQMCGlyphs::tintedShape(int shape, const QColor& colour, int height)
{
    QPixmap pixmap = QPixmap::fromImage(ZNWQMCData::symbolImage(shape));
    // A missing image gives a null pixmap, returned without scaling.
    if (pixmap.isNull())
        return pixmap;
    // The bitmap is set only where a pixel is exactly white.
    const QBitmap white = pixmap.createMaskFromColor(Qt::white, Qt::MaskOutColor);
    {
        QPainter painter(&pixmap);
        painter.setPen(colour);
        // A bitmap is drawn in the pen colour on its set bits only, so the pixels that are not
        // white stay as they were.
        painter.drawPixmap(0, 0, white);
    }
    // The painter's scope ends before this line, so painting is finished before the pixmap is
    // scaled; the scaling keeps the aspect ratio.
    return pixmap.scaledToHeight(height, Qt::SmoothTransformation);
}
