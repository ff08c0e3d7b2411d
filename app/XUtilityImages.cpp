/*
 * Moves pictures between Qt images and VTK image data, reversing row order in both directions so
 * the image's top row becomes the data's last row, and builds textures from images or files. The
 * keyed variant can clear the alpha of pixels near a colour key, and imageToTexture uses it with
 * no key. It also saves images or pixmaps through a file dialog, draws sample lines for pen
 * styles, gives dash patterns scaled to a line width, copies plot symbols and maps an index to a
 * fixed colour.
 */
#include "app/XUtility.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPixmap>

#include <qwt_symbol.h>

#include <vtkImageData.h>
#include <vtkOpenGLTexture.h>
#include <vtkPointData.h>
#include <vtkNew.h>
#include <vtkUnsignedCharArray.h>

namespace {
// Asks for the file of a picture and writes it with the writer; the format
// follows the chosen filter, whatever extension the name has.
template <typename Picture>
bool savePictureAs(const Picture& picture)
{
    const QString png = QStringLiteral("PNG Files (*.png)");
    const QString jpeg = QStringLiteral("JPEG Files (*.jpg)");
    const QString tiff = QStringLiteral("TIFF Files (*.tif)");
    QString filter;
    const QString fileName = XPrompt::getSaveFileName(GAppData::dialogParent(), QStringLiteral("Save Image"), QString(),
        png + QStringLiteral(";;") + jpeg + QStringLiteral(";;") + tiff, &filter);
    if (fileName.isEmpty())
        return false;
    // The format follows the chosen filter; an empty or unknown filter falls through to TIFF.
    const char* format = filter == png ? "PNG" : filter == jpeg ? "JPEG" : "TIFF";
    // A cancelled dialog has already returned false without a warning; only a failed write warns.
    if (!picture.save(fileName, format, 95)) {
        XPrompt::warning(GAppData::dialogParent(), GAppData::applicationName(), QStringLiteral("Failed to save the image."),
            QMessageBox::Ok);
        return false;
    }
    return true;
}

// The band is inclusive, e.g. key 200 with tolerance 10 accepts 190 through 210.
bool withinTolerance(int value, int key, int tolerance)
{
    return value >= key - tolerance && value <= key + tolerance;
}
}

void XUtility::imageToVtkImageData(const QImage& image, vtkImageData* out)
{
    if (!out)
        return;
    // ARGB32 lets every scanline be read as QRgb words whatever the source format.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const int w = argb.width();
    const int h = argb.height();
    // The pixel count is taken as vtkIdType so a large width times height is multiplied in that
    // wider type.
    const vtkIdType count = static_cast<vtkIdType>(w) * h;

    // The rows are turned over and every pixel written red, green, blue,
    // alpha, whatever the byte order of the machine.
    auto* buffer = new unsigned char[static_cast<size_t>(count) * 4];
    for (int row = 0; row < h; ++row) {
        const auto* source = reinterpret_cast<const QRgb*>(argb.constScanLine(row));
        // Source row 0 lands at the start of the buffer's last row.
        unsigned char* target = buffer + static_cast<size_t>(h - 1 - row) * w * 4;
        for (int x = 0; x < w; ++x) {
            const QRgb pixel = source[x];
            *target++ = static_cast<unsigned char>(qRed(pixel));
            *target++ = static_cast<unsigned char>(qGreen(pixel));
            *target++ = static_cast<unsigned char>(qBlue(pixel));
            *target++ = static_cast<unsigned char>(qAlpha(pixel));
        }
    }

    // Any scalars the output held before are replaced by this array.
    out->SetDimensions(w, h, 1);
    vtkNew<vtkUnsignedCharArray> scalars;
    scalars->SetNumberOfComponents(4);
    // The array takes the buffer and releases it with delete[].
    scalars->SetArray(buffer, count * 4, 0, vtkAbstractArray::VTK_DATA_ARRAY_DELETE);
    out->GetPointData()->SetScalars(scalars.Get());
}

// Writes straight into scalars VTK allocates; a pixel is keyed only when red, green and blue all
// lie within tolerance of the key, and then its alpha becomes 0 while its colour is kept. E.g. key
// white with tolerance 5 clears (252, 255, 250) but keeps (249, 255, 255).
void XUtility::imageToVtkImageDataKeyed(const QImage& image, vtkImageData* out, bool useColorKey,
                                        const QColor& key, int tolerance)
{
    if (!out)
        return;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const int w = argb.width();
    const int h = argb.height();
    out->SetDimensions(w, h, 1);
    out->AllocateScalars(VTK_UNSIGNED_CHAR, 4);
    auto* target = static_cast<unsigned char*>(out->GetScalarPointer());
    // With no scalar pointer the dimensions stay set but no pixel is written.
    if (!target)
        return;
    for (int y = 0; y < h; ++y) {
        // Source rows are read from the bottom, so data row 0 is the image's last row.
        const auto* source = reinterpret_cast<const QRgb*>(argb.constScanLine(h - 1 - y));
        for (int x = 0; x < w; ++x) {
            const QRgb pixel = source[x];
            const int red = qRed(pixel);
            const int green = qGreen(pixel);
            const int blue = qBlue(pixel);
            const bool keyed = useColorKey && withinTolerance(red, key.red(), tolerance)
                && withinTolerance(green, key.green(), tolerance) && withinTolerance(blue, key.blue(), tolerance);
            *target++ = static_cast<unsigned char>(red);
            *target++ = static_cast<unsigned char>(green);
            *target++ = static_cast<unsigned char>(blue);
            *target++ = static_cast<unsigned char>(keyed ? 0 : qAlpha(pixel));
        }
    }
}

// Only unsigned char scalars are read, and only the first w by h tuples, one slice; a null input,
// any zero dimension, missing scalars or another type give a null image.
QImage XUtility::vtkImageDataToImage(vtkImageData* data)
{
    if (!data)
        return QImage();
    int dims[3] = { 0, 0, 0 };
    data->GetDimensions(dims);
    vtkDataArray* scalars = data->GetPointData() ? data->GetPointData()->GetScalars() : nullptr;
    if (static_cast<qint64>(dims[0]) * dims[1] * dims[2] == 0 || !scalars
        || scalars->GetDataType() != VTK_UNSIGNED_CHAR)
        return QImage();

    const int w = dims[0];
    const int h = dims[1];
    const int components = scalars->GetNumberOfComponents();
    const auto* values = static_cast<const unsigned char*>(scalars->GetVoidPointer(0));
    QImage image(w, h, QImage::Format_ARGB32);
    // The fill makes an unsupported component count return a fully transparent image of the right
    // size.
    image.fill(Qt::transparent);
    if (components < 1 || components > 4)
        return image;
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(h - 1 - y));
        for (int x = 0; x < w; ++x) {
            // Tuples lie row after row, so pixel (x, y) starts at (y * w + x) * components.
            const unsigned char* tuple = values + (static_cast<size_t>(y) * w + x) * components;
            // One component is gray, two are gray and alpha, three are opaque RGB, four are RGBA.
            switch (components) {
            case 1:
                line[x] = qRgb(tuple[0], tuple[0], tuple[0]);
                break;
            case 2:
                line[x] = qRgba(tuple[0], tuple[0], tuple[0], tuple[1]);
                break;
            case 3:
                line[x] = qRgb(tuple[0], tuple[1], tuple[2]);
                break;
            default:
                line[x] = qRgba(tuple[0], tuple[1], tuple[2], tuple[3]);
                break;
            }
        }
    }
    return image;
}

// Returns a new texture the caller owns; the texture's input keeps the image data alive after data
// goes out of scope.
vtkTexture* XUtility::imageToTexture(const QImage& image)
{
    vtkNew<vtkImageData> data;
    imageToVtkImageDataKeyed(image, data.Get(), false, QColor(), 0);
    vtkOpenGLTexture* texture = vtkOpenGLTexture::New();
    texture->SetInputData(data.Get());
    // The settings every texture of the program gets: smooth scaling, and
    // no repetition of the picture beyond its edges.
    texture->InterpolateOn();
    texture->RepeatOff();
    return texture;
}

vtkTexture* XUtility::loadTexture(const QString& fileName)
{
    // An unreadable file gives a null QImage, so the texture gets image data of zero size.
    return imageToTexture(QImage(fileName));
}

bool XUtility::saveImageAs(const QImage& image)
{
    return savePictureAs(image);
}

bool XUtility::savePixmapAs(const QPixmap& pixmap)
{
    return savePictureAs(pixmap);
}

// The caller owns the returned pixmap. A cosmetic pen of width 0 draws one pixel wide; the line
// runs across the middle 80% at half height, e.g. 100 by 20 gives (10, 10) to (90, 10).
QPixmap* XUtility::penStylePixmap(Qt::PenStyle style, int width, int height)
{
    auto* pixmap = new QPixmap(width, height);
    pixmap->fill(Qt::white);
    QPainter painter(pixmap);
    QPen pen(Qt::black, 0, style);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.drawLine(width / 10, height / 2, width - width / 10, height / 2);
    return pixmap;
}

// Lengths are multiples of width: dash 3w, gap 2w, dot w, e.g. width 2 with DashDotLine gives {6,
// 4, 2, 4}; any other style gives {w, 0}, a line with no gaps.
QVector<qreal> XUtility::dashPattern(int penStyle, float width)
{
    const qreal w = static_cast<qreal>(width);
    const qreal dash = static_cast<qreal>(3.0f * width);
    const qreal gap = 2.0 * w;
    switch (penStyle) {
    case Qt::DashLine:
        return { dash, gap };
    case Qt::DotLine:
        return { w, w };
    case Qt::DashDotLine:
        return { dash, gap, w, gap };
    case Qt::DashDotDotLine:
        return { dash, gap, w, gap, w, gap };
    default:
        return { w, 0.0 };
    }
}

// Only style, pen, brush and size are copied; anything else the symbol holds keeps the new
// symbol's defaults. The caller owns the copy.
QwtSymbol* XUtility::cloneSymbol(const QwtSymbol* symbol)
{
    if (!symbol)
        return nullptr;
    auto* copy = new QwtSymbol(QwtSymbol::NoSymbol);
    copy->setStyle(symbol->style());
    copy->setPen(symbol->pen());
    copy->setBrush(symbol->brush());
    copy->setSize(symbol->size());
    return copy;
}

QColor XUtility::colorByIndex(int number, const QColor& fallback)
{
    static const Qt::GlobalColor colors[] = { Qt::black, Qt::red, Qt::darkRed, Qt::green, Qt::darkGreen,
        Qt::blue, Qt::darkBlue, Qt::cyan, Qt::darkCyan, Qt::magenta, Qt::darkMagenta, Qt::yellow,
        Qt::darkYellow, Qt::gray, Qt::darkGray, Qt::lightGray };
    // The index counts from 1: 1 is black and 16 light gray; 0, negatives and anything above 16
    // give the fallback.
    if (number < 1 || number > 16)
        return fallback;
    return QColor(colors[number - 1]);
}
