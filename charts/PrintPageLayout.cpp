/*
 * Computes the geometry of one printed page from a plain Input, with no painter involved, so the
 * preview and the printer are painted from the same numbers. compute first turns the caption
 * height, margin and gap into device pixels and scales the logo to the band. It then places the
 * image rectangle, and the caption and logo under it. Last, it picks the image window, source and
 * frame for the print mode.
 */
#include "charts/PrintPageLayout.h"

#include <QtGlobal>

#include <cstdlib>

namespace {
// Truncates toward zero, so 2.9 gives 2 and -2.9 gives -2.
int truncated(double value)
{
    return static_cast<int>(value);
}

// Any index other than 1 or 2 falls back to the narrow 0.5 inch margin.
double marginInches(int index)
{
    switch (index) {
    case 1:
        return 1.0;
    case 2:
        return 1.5;
    default:
        return 0.5;
    }
}
} // namespace

PrintPageLayout PrintPageLayout::compute(const Input& input)
{
    PrintPageLayout layout;
    const double rx = input.dpiX;
    const double ry = input.dpiY;
    // Millimetres become inches: 12 mm gives 12 / 25.4 = 0.472 inch.
    const double bandInches = input.millimetres ? input.captionHeight / 25.4 : input.captionHeight;

    // simplified() removes whitespace, so a caption of only spaces or newlines gives no band
    // unless the logo option is on.
    layout.hasBand = !input.caption.simplified().isEmpty() || input.logoOn;
    if (layout.hasBand) {
        layout.bandHeight = ry * bandInches;
        // The logo keeps its aspect ratio at the band's height: a 200x100 logo in a 48 px band is
        // 96 px wide. Checking both sides avoids a division by zero when no logo is loaded.
        if (input.logoSize.width() > 0 && input.logoSize.height() > 0)
            layout.logoWidth = input.logoSize.width() * layout.bandHeight / input.logoSize.height();
    }
    const double b = layout.bandHeight;
    const double l = layout.logoWidth;
    // At 96 dpi, index 1 gives a margin of 96 px.
    const double m = rx * marginInches(input.marginIndex);
    const double g = 0.1 * ry;

    // dl and dt are how far the printable page is inset in the paper; subtracting them moves
    // margins measured from the paper edge into page coordinates, so a 48 px margin with a 20 px
    // inset starts at 28.
    const int dl = std::abs(input.paper.left() - input.page.left());
    const int dt = std::abs(input.paper.top() - input.page.top());
    const QRect i(truncated(m - dl), truncated(m - dt), truncated(input.paper.width() - 2 * m),
        truncated(input.paper.height() - 2 * m - b - g));
    layout.imageRect = i;

    // QRect::bottom() is top + height - 1, so the band starts g below the image's last row.
    const double bandTop = i.bottom() + g;
    // With the logo option on, the text gives up the logo's width plus 0.1 inch of space.
    const double textWidth = input.logoOn ? i.width() - l - 0.1 * rx : i.width();
    layout.captionRect = QRectF(i.left(), bandTop, textWidth, b);

    layout.drawLogo = input.logoOn && layout.logoWidth > 0.0;
    if (layout.drawLogo)
        layout.logoRect = QRect(truncated(i.left() + i.width() - l), truncated(bandTop), truncated(l), truncated(b));

    // Margins, band and gap may leave no room for the image, and the image
    // may be empty: then neither image nor frame is drawn.
    const double iw = i.width();
    const double ih = i.height();
    const double w = input.imageSize.width();
    const double h = input.imageSize.height();
    if (iw <= 0 || ih <= 0 || w <= 0 || h <= 0)
        return layout;

    // Compares aspect ratios: a 100x200 image (ratio 2) in a 400x400 rectangle (ratio 1) counts as
    // taller.
    const bool taller = h / w > ih / iw;
    if (input.printMode == ResizeImage) {
        layout.imageSource = QRect(QPoint(0, 0), input.imageSize);
        layout.frameRect = i;
        if (taller) {
            // Resizing widens the window until the image's height fills the viewport, and narrows
            // the frame to the drawn width: with w=100, h=200 and iw=ih=400, the window is 200x200
            // and the frame 200 wide.
            layout.imageWindow = QRect(0, 0, truncated(iw * h / ih), truncated(h));
            layout.frameRect.setWidth(truncated(w * ih / h));
        } else {
            layout.imageWindow = QRect(0, 0, truncated(w), truncated(ih * w / iw));
            layout.frameRect.setHeight(truncated(h * iw / w));
        }
    } else if (input.printMode == CropImage) {
        if (taller) {
            // Cropping a taller image keeps a bottom strip with the viewport's aspect: with w=100,
            // h=200 and iw=ih=400, strip is 100 and the source is (0,100,100,100). A wider image
            // keeps its left part.
            const int strip = truncated(ih * w / iw);
            layout.imageSource = QRect(0, truncated(h) - strip, truncated(w), strip);
        } else {
            layout.imageSource = QRect(0, 0, truncated(iw * h / ih), truncated(h));
        }
        // The window equals the source's size, so the cut part fills the whole viewport.
        layout.imageWindow = QRect(QPoint(0, 0), layout.imageSource.size());
        layout.frameRect = i;
    } else {
        // An unknown print mode leaves drawImage false, so neither image nor frame is drawn.
        return layout;
    }
    // Truncation can leave an empty window or source for a very small rectangle; then the frame is
    // emptied too.
    layout.drawImage = !layout.imageWindow.isEmpty() && !layout.imageSource.isEmpty();
    if (!layout.drawImage)
        layout.frameRect = QRect();
    return layout;
}
