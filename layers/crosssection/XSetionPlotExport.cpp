// Exports of the cross-section plot: the screen drawing repeated at the
// output scale (resolution + 1) into an image or an SVG document of the
// paper size chosen in the collection's options, at 96 pixels per inch.

#include "layers/crosssection/XSetionPlot.h"

#include "layers/wells/CrossSectionOption.h"
#include "platform/LinkedSaveFile.h"

#include <QPainter>
#include <QSvgGenerator>

QSize XSetionPlot::outputSize(const CrossSectionOption& options)
{
    const double scale = options.m_Resolution + 1;
    double width = options.m_OutputWidth;
    double height = options.m_OutputHeight;
    // A4, A3 and B4 are entered in millimetres; every other size, an unknown
    // one included, in inches like Custom.
    if (options.m_OutputSize >= 4 && options.m_OutputSize <= 6) {
        width /= 25.4;
        height /= 25.4;
    }
    return QSize(int(96.0 * width * scale), int(96.0 * height * scale));
}

void XSetionPlot::renderExport(QPainter& painter, QSize size)
{
    // Antialiasing stays off, as on screen; HighQualityAntialiasing has no
    // effect on the raster and SVG engines.
    painter.setRenderHints(QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    drawSection(painter, size, false);
    m_Scale = 1.0;
}

QImage XSetionPlot::renderImage()
{
    const CrossSectionOption* o = options();
    if (!o)
        return QImage();
    m_Scale = o->m_Resolution + 1;
    const QSize size = outputSize(*o);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderExport(painter, size);
    painter.end();
    return image;
}

bool XSetionPlot::saveSvg(const QString& fileName)
{
    const CrossSectionOption* o = options();
    if (!o)
        return false;
    const int scale = o->m_Resolution + 1;
    const QSize size = outputSize(*o);
    // Written beside the old file and put in its place only when complete,
    // so a failed export neither reports success nor destroys what was there.
    LinkedSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QSvgGenerator generator;
    generator.setOutputDevice(&file);
    generator.setSize(size);
    generator.setViewBox(QRect(0, 0, size.width(), size.height()));
    generator.setResolution(int(m_NominalDpi) * scale);
    generator.setTitle(tr("Cross Section"));
    generator.setDescription(tr("Created by Quorvel Explorer"));
    QPainter painter;
    if (!painter.begin(&generator)) {
        file.cancelWriting();
        return false;
    }
    m_Scale = scale;
    renderExport(painter, size);
    painter.end();
    return file.commit();
}
