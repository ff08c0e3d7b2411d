#pragma once

#include <QBrush>
#include <QFont>
#include <QPaintDevice>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVector>

#include <memory>

class RecordingPaintEngine;

// A paint device that records what is drawn on it instead of rasterising:
// lines, polygons, ellipses, rectangles, paths and texts, each with the pen,
// brush and font of the moment, its coordinates mapped through the
// painter's world transform only, so that they stay in the painter's
// window units (the Piper diagram's units) and compare exactly.
class RecordingPaintDevice : public QPaintDevice
{
public:
    struct Shape
    {
        enum Kind { Line, Polygon, Ellipse, Rect, Path, Text };
        Kind kind;
        QVector<QPointF> points;    // line ends, polygon corners, or the text's baseline origin
        QRectF rect;                // ellipse, rectangle or path bounds
        QString text;
        QPen pen;
        QBrush brush;
        QFont font;
    };

    explicit RecordingPaintDevice(int width = 2200, int height = 2200);
    // A copy holds the recording and the size, with an engine of its own.
    RecordingPaintDevice(const RecordingPaintDevice& other);
    RecordingPaintDevice& operator=(const RecordingPaintDevice&) = delete;
    ~RecordingPaintDevice() override;

    QPaintEngine* paintEngine() const override;

    QVector<Shape> shapes;

    // The recorded shapes of one kind, and the texts in drawing order.
    QVector<Shape> ofKind(Shape::Kind kind) const;
    QStringList texts() const;
    // The first text shape with exactly this text; null when none.
    const Shape* textShape(const QString& text) const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    int m_Width;
    int m_Height;
    std::unique_ptr<RecordingPaintEngine> m_Engine;
};
