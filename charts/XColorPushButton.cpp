/*
 * Builds the ramp cell, a bordered swatch beside a square "..." button, and paints colour bands
 * into the swatch's background as an image. The static helpers are shared with the shapefile-layer
 * swatch.
 */
#include "charts/XColorPushButton.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPushButton>

XColorPushButton::XColorPushButton(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
    , m_Frame(nullptr)
{
    m_Button = buildRampCell(this, &m_Frame);
    connect(m_Button, &QPushButton::clicked, this, &XColorPushButton::changeColorClicked);
}

QPushButton* XColorPushButton::buildRampCell(QWidget* owner, QFrame** swatch)
{
    auto* layout = new QHBoxLayout(owner);
    layout->setSpacing(3);
    layout->setContentsMargins(1, 1, 1, 1);
    // h is the height of one line of text, so the swatch and the button are h + 8 high; for
    // example, h = 16 gives a 24-pixel square button.
    const int h = owner->fontMetrics().size(Qt::TextSingleLine, QStringLiteral("X")).height();

    auto* frame = new QFrame(owner);
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Plain);
    frame->setLineWidth(1);
    frame->setMidLineWidth(0);
    // Needed so that the palette background set by paintRamp is actually filled in.
    frame->setAutoFillBackground(true);
    frame->setFixedHeight(h + 8);

    auto* button = new QPushButton(QStringLiteral("..."), owner);
    button->setFixedSize(h + 8, h + 8);

    layout->addWidget(frame, 0, Qt::AlignVCenter);
    layout->addWidget(button, 0, Qt::AlignVCenter);
    *swatch = frame;
    return button;
}

void XColorPushButton::setColorRamp(const QMap<double, QColor>& classBreaks)
{
    if (classBreaks.isEmpty())
        return;
    QVector<QColor> bands;
    for (auto it = classBreaks.cbegin(); it != classBreaks.cend(); ++it) {
        // The last break only closes the top class. For example, breaks 0 red, 10 green, 20 blue
        // give the bands red and green; a one-break map gives no bands and so a white swatch.
        if (std::next(it) != classBreaks.cend())
            bands << it.value();
    }
    paintRamp(m_Frame, bands);
}

void XColorPushButton::paintRamp(QFrame* swatch, const QVector<QColor>& bands)
{
    const int height = swatch->height();
    QPalette palette;
    if (bands.isEmpty()) {
        // No class to show: the white ground alone.
        palette.setBrush(swatch->backgroundRole(), Qt::white);
        swatch->setPalette(palette);
        return;
    }
    // Each band is 20 pixels wide before scaling: three bands make a 60-pixel image, which is then
    // stretched to the swatch's width with its aspect ratio ignored.
    QImage image(20 * bands.size(), height, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        for (int i = 0; i < bands.size(); ++i) {
            painter.setPen(QPen(bands.at(i), 1, Qt::SolidLine));
            for (int x = 20 * i; x < 20 * i + 20; ++x)
                painter.drawLine(x, 1, x, height);
        }
    }
    palette.setBrush(swatch->backgroundRole(),
        QBrush(image.scaled(swatch->width(), height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    swatch->setPalette(palette);
}
