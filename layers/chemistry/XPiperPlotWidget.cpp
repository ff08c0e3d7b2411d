// The paint, mouse and image handling common to the Piper plot widgets.
#include "layers/chemistry/XPiperPlotWidget.h"

#include "app/XUtility.h"
#include "charts/PiperOptions.h"
#include "layers/chemistry/PiperGeometry.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>

XPiperPlotWidget::XPiperPlotWidget(QWidget* parent)
    : QWidget(parent)
{
}

// The image is drawn on its own, without render hints and without DrawPickedSample, so a held pick
// never shows in it; without options it is only a white fill.
QImage XPiperPlotWidget::RenderImage()
{
    QImage image(PiperGeometry::imageSize(size()), QImage::Format_ARGB32);
    const PiperOptions* options = plotOptions();
    image.fill(options ? options->m_BackgroundColor : QColor(Qt::white));
    if (options) {
        QPainter painter(&image);
        drawDiagram(painter);
    }
    return image;
}

void XPiperPlotWidget::SaveImage()
{
    XUtility::saveImageAs(RenderImage());
}

void XPiperPlotWidget::mousePressEvent(QMouseEvent* event)
{
    // The repaint runs at once: m_HeldDiagram is null after the last unpressed paint, so this
    // paint draws the diagram afresh and keeps it for the moves that follow.
    m_Pressed = 1;
    m_MouseX = event->pos().x();
    m_MouseY = event->pos().y();
    repaint();
    QWidget::mousePressEvent(event);
}

void XPiperPlotWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // Cleared before the repaint so that paint draws no pick feedback and drops the held diagram;
    // releasedID then reads the pick made by the last press or move.
    m_Pressed = 0;
    repaint();
    const QString id = releasedID();
    if (!id.isEmpty())
        emit MouseReleased(id);
    QWidget::mouseReleaseEvent(event);
}

void XPiperPlotWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (m_Pressed == 1) {
        m_MouseX = event->pos().x();
        m_MouseY = event->pos().y();
        repaint();
    }
    QWidget::mouseMoveEvent(event);
}

void XPiperPlotWidget::paintEvent(QPaintEvent* event)
{
    const PiperOptions* options = plotOptions();
    // While the button is held only the pick moves: the diagram drawn at the
    // press is reused, and each move draws the feedback over a copy of it.
    const bool reuse = m_Pressed == 1 && !m_HeldDiagram.isNull() && m_HeldDiagram.size() == size();
    if (!reuse) {
        m_HeldDiagram = QPixmap(size());
        m_HeldDiagram.fill(options ? options->m_BackgroundColor : QColor(Qt::white));
        if (options) {
            QPainter painter(&m_HeldDiagram);
            painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
            drawDiagram(painter);
        }
    }
    QPixmap pixmap = m_HeldDiagram;
    if (options && m_Pressed == 1) {
        QPainter painter(&pixmap);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        DrawPickedSample(painter);
    }
    // Drops the held diagram outside a press, so the next press draws from the current data.
    if (m_Pressed != 1)
        m_HeldDiagram = QPixmap();
    QPainter widgetPainter(this);
    widgetPainter.drawPixmap(0, 0, pixmap);
    QWidget::paintEvent(event);
}

void XPiperPlotWidget::resizeEvent(QResizeEvent* event)
{
    // Repaints before emitting Resized, so listeners see the plot already redrawn at the new size.
    repaint();
    emit Resized(event->size());
    QWidget::resizeEvent(event);
}
