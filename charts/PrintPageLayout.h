#pragma once

#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>

// Where the parts of a printed page go: the image, its frame, the caption
// band's text and logo. All lengths are the printer's device pixels, with
// the origin at the top-left corner of the printable page. The image
// rectangle lies one margin from every paper edge and gives up the caption
// band and a gap of 0.1 inch at its bottom; the band sits under it.
class PrintPageLayout
{
public:
    enum PrintMode { ResizeImage = 0, CropImage = 1 };

    struct Input
    {
        QRect paper;                // the whole sheet
        QRect page;                 // its printable part
        double dpiX = 96.0;         // logical resolution of the printer
        double dpiY = 96.0;
        int marginIndex = 0;        // 0, 1, 2: 0.5, 1.0, 1.5 inch on every side
        double captionHeight = 0.5; // in inches, or millimetres when millimetres is set
        bool millimetres = false;
        QString caption;            // the caption text as typed
        bool logoOn = false;
        QSize logoSize;             // empty while no logo is loaded
        QSize imageSize;
        int printMode = ResizeImage;
    };

    static PrintPageLayout compute(const Input& input);

    bool hasBand = false;       // caption text or the logo option
    double bandHeight = 0.0;    // B
    double logoWidth = 0.0;     // L: the logo scaled to the band's height
    QRect imageRect;            // I: the viewport of the image
    QRectF captionRect;         // where the caption text is drawn
    bool drawLogo = false;
    QRect logoRect;
    // The image is drawn at the window origin with the painter's window set
    // to imageWindow on the viewport imageRect; imageSource is the part of
    // the image drawn. Nothing is drawn without room or without an image.
    bool drawImage = false;
    QRect imageWindow;
    QRect imageSource;
    QRect frameRect;            // F, drawn only with the image
};
