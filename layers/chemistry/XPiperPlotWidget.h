#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QWidget>

class PiperOptions;
class QPainter;

// What the multi-site and single-site Piper plots share: the paint through a
// pixmap in the options' background, the press-drag-release cycle that
// draws the pick feedback while the button is held (over the diagram drawn
// at the press) and announces the pick on release, the resize signal, and
// the image for saving and printing.
class XPiperPlotWidget : public QWidget
{
    Q_OBJECT
public:
    explicit XPiperPlotWidget(QWidget* parent);

    // The diagram without mouse feedback on an image whose short side is
    // 2000 pixels, in the options' background.
    QImage RenderImage();
    // Renders the image and asks where to save it.
    void SaveImage();

    // The options the plot draws with; null draws nothing.
    virtual const PiperOptions* plotOptions() const = 0;
    // Frame, symbols and legend.
    virtual void drawDiagram(QPainter& painter) = 0;
    // The pick feedback, run while the button is held; updates the pick.
    virtual void DrawPickedSample(QPainter& painter) = 0;
    // What the release announces; nothing when empty.
    virtual QString releasedID() const = 0;

    int m_Pressed = 0;      // 1 between a press and the next release
    int m_MouseX = 0;       // the last press or move, widget pixels
    int m_MouseY = 0;

signals:
    void Resized(QSize size);
    void MouseReleased(QString id);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPixmap m_HeldDiagram;  // the diagram drawn at the press, while the button is held
};
