// A recording paint device for tests that compare drawn geometry exactly.
#include "support/RecordingPaintDevice.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <QTextItem>
#include <QTransform>

// Paint engine behind RecordingPaintDevice: each draw call appends Shapes to the device's shapes,
// with points and rectangles mapped through the painter's world transform and the pen, brush and
// font current at the call. Pixmaps and state changes are accepted and dropped, and begin and end
// always succeed.
class RecordingPaintEngine : public QPaintEngine
{
public:
    // Claiming every feature lets QPainter hand its drawing calls straight to this engine rather
    // than emulating features on its own side first.
    explicit RecordingPaintEngine(RecordingPaintDevice* device)
        : QPaintEngine(QPaintEngine::AllFeatures)
        , m_Device(device)
    {
    }

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    Type type() const override { return QPaintEngine::User; }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}

    void drawLines(const QLineF* lines, int count) override
    {
        for (int n = 0; n < count; ++n)
            record(RecordingPaintDevice::Shape::Line, { lines[n].p1(), lines[n].p2() });
    }
    // Integer lines are widened to QPointF, so both overloads record alike.
    void drawLines(const QLine* lines, int count) override
    {
        for (int n = 0; n < count; ++n)
            record(RecordingPaintDevice::Shape::Line, { QPointF(lines[n].p1()), QPointF(lines[n].p2()) });
    }
    // The draw mode is not recorded; only the corners are, in the order given.
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override
    {
        record(RecordingPaintDevice::Shape::Polygon, QVector<QPointF>(points, points + count));
    }
    void drawPolygon(const QPoint* points, int count, PolygonDrawMode) override
    {
        QVector<QPointF> corners;
        for (int n = 0; n < count; ++n)
            corners << QPointF(points[n]);
        record(RecordingPaintDevice::Shape::Polygon, corners);
    }
    void drawEllipse(const QRectF& rect) override { recordRect(RecordingPaintDevice::Shape::Ellipse, rect); }
    void drawEllipse(const QRect& rect) override { recordRect(RecordingPaintDevice::Shape::Ellipse, QRectF(rect)); }
    void drawRects(const QRectF* rects, int count) override
    {
        for (int n = 0; n < count; ++n)
            recordRect(RecordingPaintDevice::Shape::Rect, rects[n]);
    }
    void drawRects(const QRect* rects, int count) override
    {
        for (int n = 0; n < count; ++n)
            recordRect(RecordingPaintDevice::Shape::Rect, QRectF(rects[n]));
    }
    // A path keeps only its transformed bounding rectangle, so two paths with equal bounds record
    // the same.
    void drawPath(const QPainterPath& path) override
    {
        recordRect(RecordingPaintDevice::Shape::Path, path.boundingRect());
    }
    // The origin is mapped as a point, and the item's own font replaces the painter's font that
    // shapeOf took.
    void drawTextItem(const QPointF& origin, const QTextItem& item) override
    {
        RecordingPaintDevice::Shape shape = shapeOf(RecordingPaintDevice::Shape::Text);
        shape.points << world().map(origin);
        shape.text = item.text();
        shape.font = item.font();
        m_Device->shapes << shape;
    }

private:
    // Without an active painter the identity leaves coordinates as given.
    QTransform world() const { return painter() ? painter()->worldTransform() : QTransform(); }

    // Without a painter the shape keeps the default pen, brush and font.
    RecordingPaintDevice::Shape shapeOf(RecordingPaintDevice::Shape::Kind kind) const
    {
        RecordingPaintDevice::Shape shape;
        shape.kind = kind;
        if (painter()) {
            shape.pen = painter()->pen();
            shape.brush = painter()->brush();
            shape.font = painter()->font();
        }
        return shape;
    }

    void record(RecordingPaintDevice::Shape::Kind kind, const QVector<QPointF>& points)
    {
        RecordingPaintDevice::Shape shape = shapeOf(kind);
        const QTransform transform = world();
        for (const QPointF& point : points)
            shape.points << transform.map(point);
        m_Device->shapes << shape;
    }

    void recordRect(RecordingPaintDevice::Shape::Kind kind, const QRectF& rect)
    {
        RecordingPaintDevice::Shape shape = shapeOf(kind);
        // mapRect yields the bounds of the mapped rectangle, so under a rotation an ellipse or
        // rectangle records its axis-aligned bounds, not its corners.
        shape.rect = world().mapRect(rect);
        m_Device->shapes << shape;
    }

    RecordingPaintDevice* m_Device;
};

RecordingPaintDevice::RecordingPaintDevice(int width, int height)
    : m_Width(width)
    , m_Height(height)
    , m_Engine(std::make_unique<RecordingPaintEngine>(this))
{
}

// The copy builds an engine that points at the copy; the other's engine would record into the
// other device.
RecordingPaintDevice::RecordingPaintDevice(const RecordingPaintDevice& other)
    : QPaintDevice()
    , shapes(other.shapes)
    , m_Width(other.m_Width)
    , m_Height(other.m_Height)
    , m_Engine(std::make_unique<RecordingPaintEngine>(this))
{
}

RecordingPaintDevice::~RecordingPaintDevice() = default;

QPaintEngine* RecordingPaintDevice::paintEngine() const
{
    return m_Engine.get();
}

QVector<RecordingPaintDevice::Shape> RecordingPaintDevice::ofKind(Shape::Kind kind) const
{
    QVector<Shape> found;
    for (const Shape& shape : shapes)
        if (shape.kind == kind)
            found << shape;
    return found;
}

QStringList RecordingPaintDevice::texts() const
{
    QStringList found;
    for (const Shape& shape : shapes)
        if (shape.kind == Shape::Text)
            found << shape.text;
    return found;
}

// The pointer points into shapes, so it no longer holds once shapes grows or is cleared.
const RecordingPaintDevice::Shape* RecordingPaintDevice::textShape(const QString& text) const
{
    for (const Shape& shape : shapes)
        if (shape.kind == Shape::Text && shape.text == text)
            return &shape;
    return nullptr;
}

// Reports a 96 dpi, 32-bit device of the given pixel size. Millimetres are pixels × 25.4 / 96,
// written as × 254 / 960 in integers: the default 2200 pixels gives 558800 / 960 = 582, the
// fraction dropped.
int RecordingPaintDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return m_Width;
    case PdmHeight:
        return m_Height;
    case PdmWidthMM:
        return m_Width * 254 / 960;
    case PdmHeightMM:
        return m_Height * 254 / 960;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return 96;
    case PdmDepth:
        return 32;
    case PdmNumColors:
        return 0x7fffffff;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        // The scaled ratio is the ratio of 1 times Qt's scale factor.
        return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
    }
    // Any other metric reads as 0.
    return 0;
}
