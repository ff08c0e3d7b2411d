// Painting of the Piper diagram shared by every plot: frame, symbols, legend
// and pick feedback, all in the fixed diagram units of PiperGeometry.
#include "layers/chemistry/PiperDrawing.h"

#include "app/XUtility.h"
#include "charts/PiperOptions.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QPolygon>

#include <algorithm>
#include <cmath>

namespace {

// A tick label or caption: text, baseline origin, turn in degrees (or none).
struct PiperFrameLabel
{
    // Text drawn as given, starting its baseline at (x, y) in diagram units.
    const char* text;
    int x;
    int y;
    // Degrees handed to QPainter::rotate, turning the text about (x, y); read only when turned is
    // true.
    int turn;
    // When false, the text is drawn straight at (x, y) and turn is ignored; the captions with a
    // turn of 0 still take the rotated path, which draws them the same way.
    bool turned;
};

// The "20" to "80" labels of one edge and their turn.
struct PiperTickGroup
{
    // Index n of x and y places texts[n] of drawPiperFigure, so the four entries go in the order
    // "20", "40", "60", "80".
    int x[4];
    int y[4];
    int turn;
    bool turned;
};

// Drawn with PiperCationTriangle by drawFrame, one group per labelled edge.
const PiperTickGroup PiperCationTicks[] = {
    { { -250, -450, -650, -850 }, { 980, 980, 980, 980 }, 60, true },
    { { -1000, -900, -800, -700 }, { 787, 614, 441, 268 }, 0, false },
};
// Drawn with PiperAnionTriangle; the groups mirror the cation ones across x = 0 with opposite
// turns.
const PiperTickGroup PiperAnionTicks[] = {
    { { 235, 435, 635, 835 }, { 1005, 1005, 1005, 1005 }, -60, true },
    { { 970, 870, 770, 670 }, { 787, 614, 441, 268 }, 0, false },
};
// Drawn with PiperDiamond, one group for each of its four edges.
const PiperTickGroup PiperDiamondTicks[] = {
    { { 425, 325, 225, 125 }, { -178, -351, -524, -697 }, -60, true },
    { { -440, -340, -240, -140 }, { -203, -376, -549, -722 }, 60, true },
    { { -420, -320, -220, -120 }, { 240, 413, 586, 759 }, -60, true },
    { { 410, 310, 210, 110 }, { 200, 373, 556, 729 }, 60, true },
};

// Drawn by drawFrame at a 35-pixel font, after the figures and before the bold CATIONS and ANIONS
// words.
const PiperFrameLabel PiperCaptions[] = {
    { "Mg", -870, 530, -60, true },
    { "SO4 + Cl", -340, -393, -60, true },
    { "Na + K", -310, 430, 60, true },
    { "alkalinity", 250, 540, -60, true },
    { "SO4", 835, 460, 60, true },
    { "Ca + Mg", 285, -515, 60, true },
    { "Ca", -562, 1040, 0, true },
    { "Cl", 540, 1040, 0, true },
};

// Arrow heads (three corners) and shafts (two ends).
const int PiperArrows[6][10] = {
    { -590, 985, -560, 995, -560, 975, -590, 985, -470, 985 },
    { 590, 985, 560, 995, 560, 975, 590, 985, 470, 985 },
    { -795, 461, -801, 492, -819, 482, -855, 565, -795, 461 },
    { -240, -502, -246, -471, -264, -481, -300, -398, -240, -502 },
    { 795, 461, 801, 492, 819, 482, 855, 565, 795, 461 },
    { 240, -502, 246, -471, 264, -481, 300, -398, 240, -502 },
};

// The three figures are outlined with drawConvexPolygon, so each corner list must trace its
// outline in order.
const QPoint PiperCationTriangle[3] = { QPoint(-1050, 952), QPoint(-50, 952), QPoint(-550, 86) };
const QPoint PiperAnionTriangle[3] = { QPoint(50, 952), QPoint(1050, 952), QPoint(550, 86) };
const QPoint PiperDiamond[4] = { QPoint(0, 866), QPoint(500, 0), QPoint(0, -866), QPoint(-500, 0) };

// A turned label is drawn at the origin after translating to (x, y) and rotating, so it turns
// about its own start; save and restore undo only that transform and leave pen and font as set.
void drawPiperLabel(QPainter& painter, const QString& text, int x, int y, int turn, bool turned)
{
    if (!turned) {
        painter.drawText(QPoint(x, y), text);
        return;
    }
    painter.save();
    painter.translate(x, y);
    painter.rotate(turn);
    painter.drawText(QPoint(0, 0), text);
    painter.restore();
}

// The pen of the grid: one device pixel, the colour, and the dash pattern
// of the style; a style other than dash, dot, dash-dot and dash-dot-dot is solid.
QPen piperGridPen(const QColor& color, int style, float scale)
{
    // Width 0 makes a cosmetic pen, one device pixel whatever scale the view applies.
    QPen pen(QBrush(color), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    // The int style is compared against Qt::PenStyle values, so only the four dashed styles get
    // XUtility's scaled pattern and every other value keeps the solid line.
    if (style >= Qt::DashLine && style <= Qt::DashDotDotLine)
        pen.setDashPattern(XUtility::dashPattern(style, scale));
    return pen;
}

// The eight segments of grid line i (single precision, truncated).
void drawPiperGridLines(QPainter& painter, int i)
{
    // Each coordinate is computed in float and truncated toward zero, so negative results round
    // up; for i = 1 the first segment runs from (-100, -691) to (400, 173), since -691.5 truncates
    // to -691.
    const float f = static_cast<float>(i);
    const auto t = [](float v) { return static_cast<int>(v); };
    const QLine lines[8] = {
        QLine(-(i + 1) * 50, t(f * 86.5f - 778.0f), t(450.0f - f * 50.0f), t((i + 1) * 86.5f)),
        QLine(-(i + 1) * 50, t(778.0f - f * 86.5f), t(450.0f - f * 50.0f), t(-(i + 1) * 86.5f)),
        QLine(t(f * 50.0f + 100.0f), t(866.0f - f * 86.5f), t(1000.0f - f * 50.0f), t(866.0f - f * 86.5f)),
        QLine(t(2.0f * f * 50.0f + 150.0f), 952, t(f * 50.0f + 600.0f), t(f * 86.5f + 173.0f)),
        QLine(t(2.0f * f * 50.0f + 150.0f), 952, t(f * 50.0f + 100.0f), t(866.0f - f * 86.5f)),
        QLine(t(f * 50.0f - 1000.0f), t(866.0f - f * 86.5f), t(-100.0f - f * 50.0f), t(866.0f - f * 86.5f)),
        QLine(t(2.0f * f * 50.0f - 950.0f), 952, t(f * 50.0f - 500.0f), t(f * 86.5f + 173.0f)),
        QLine(t(2.0f * f * 50.0f - 950.0f), 952, t(f * 50.0f - 1000.0f), t(866.0f - f * 86.5f)),
    };
    // All eight segments share the painter's current pen, which drawFrame sets to the major or
    // minor grid pen.
    painter.drawLines(lines, 8);
}

// A figure outline in the frame colour and weight, then its tick labels.
template <int Corners, int Groups>
void drawPiperFigure(QPainter& painter, const PiperOptions& options, float scale, const QPoint (&corners)[Corners],
    const PiperTickGroup (&ticks)[Groups])
{
    // One text for each of the four tick positions of a group.
    static const char* const texts[4] = { "20", "40", "60", "80" };
    QPen pen = painter.pen();
    pen.setColor(options.m_FrameColor);
    // The frame width is scaled to the view and truncated; a product below 1 becomes width 0, a
    // cosmetic one-pixel pen.
    pen.setWidth(static_cast<int>(options.m_FrameLineWidth * scale));
    painter.setPen(pen);
    // No brush, so the outline stays hollow and the grid drawn before it shows through.
    painter.setBrush(Qt::NoBrush);
    painter.drawConvexPolygon(corners, Corners);
    pen.setColor(options.m_TextColor);
    // The tick labels take the text colour with a cosmetic pen, whatever the frame width was.
    pen.setWidth(0);
    painter.setPen(pen);
    for (const PiperTickGroup& group : ticks)
        for (int n = 0; n < 4; ++n)
            drawPiperLabel(painter, QString::fromLatin1(texts[n]), group.x[n], group.y[n], group.turn, group.turned);
}

// Symbol shapes drawn at one point (x, y); coordinates truncated after the arithmetic.
void drawPiperShape(QPainter& painter, double x, double y, int size, int kind)
{
    // The caller sets the pen and brush; the shape only decides the geometry around (x, y).
    const double s = size;
    const double h = s / 2.0;
    const auto t = [](double v) { return static_cast<int>(v); };
    switch (kind) {
    case 0: {
        const QLine lines[2] = { QLine(t(x - h), t(y), t(x + h), t(y)), QLine(t(x), t(y - h), t(x), t(y + h)) };
        painter.drawLines(lines, 2);
        break;
    }
    case 1: {
        // The X arms reach s/2.5 each way from the centre on both axes, shorter than the half size
        // h used by the cross.
        const double d = s / 2.5;
        const QPoint centre(t(x), t(y));
        const QLine lines[4] = { QLine(QPoint(t(x - d), t(y - d)), centre), QLine(QPoint(t(x + d), t(y - d)), centre),
            QLine(centre, QPoint(t(x + d), t(y + d))), QLine(centre, QPoint(t(x - d), t(y + d))) };
        painter.drawLines(lines, 4);
        break;
    }
    // Kinds pair up by shape (2 and 3, 4 and 5, 6 and 7); the brush chosen by the caller is the
    // only difference within a pair.
    case 2:
    case 3:
        painter.drawEllipse(QRect(t(x - h), t(y - h), size, size));
        break;
    case 4:
    case 5:
        painter.drawRect(QRect(t(x - h), t(y - h), size, size));
        break;
    case 6:
    case 7: {
        // With size 20, h is 10, so the apex sits 11.55 above y and the base 5.77 below it.
        const QPoint corners[3] = { QPoint(t(x), t(y - h * 1.155)), QPoint(t(x - h), t(y + h * 0.577)),
            QPoint(t(x + h), t(y + h * 0.577)) };
        painter.drawPolygon(corners, 3);
        break;
    }
    default:
        break;
    }
}

// The legend's small symbol of a row whose centre line is y.
void drawPiperLegendSymbol(QPainter& painter, int y, int kind)
{
    // The legend symbol has a fixed size of 20 units between x 800 and 820; the cross, circle and
    // square centre on (810, y - 3), while the X and the triangle centre on (810, y).
    switch (kind) {
    case 0: {
        const QLine lines[2] = { QLine(800, y - 3, 820, y - 3), QLine(810, y - 13, 810, y + 7) };
        painter.drawLines(lines, 2);
        break;
    }
    case 1: {
        const QLine lines[4] = { QLine(802, y - 8, 810, y), QLine(818, y - 8, 810, y), QLine(810, y, 818, y + 8),
            QLine(810, y, 802, y + 8) };
        painter.drawLines(lines, 4);
        break;
    }
    case 2:
    case 3:
        painter.drawEllipse(QRect(800, y - 13, 20, 20));
        break;
    case 4:
    case 5:
        painter.drawRect(QRect(800, y - 13, 20, 20));
        break;
    case 6:
    case 7: {
        const QPoint corners[3] = { QPoint(810, static_cast<int>(y - 11.55)), QPoint(800, static_cast<int>(y + 5.77)),
            QPoint(820, static_cast<int>(y + 5.77)) };
        painter.drawPolygon(corners, 3);
        break;
    }
    default:
        break;
    }
}

// The x of each legend column, or -1 when the column is not shown.
void piperLegendColumns(const PiperOptions& options, const PiperDrawing::LegendLayout& layout, int x[3])
{
    // Shown columns pack to the left: with only the date and comments, x is {-1, 830, 1030}; with
    // all three and the default layout, it is {830, 1000, 1200}.
    const bool first = options.m_ShowSampleID;
    const bool second = options.m_ShowSampleDate;
    const bool third = options.m_ShowComments;
    x[0] = first ? 830 : -1;
    x[1] = second ? (first ? layout.second : 830) : -1;
    if (!third)
        x[2] = -1;
    else if (first && second)
        x[2] = layout.thirdAfterSecond;
    else if (first)
        x[2] = layout.second;
    else if (second)
        x[2] = 1030;
    else
        x[2] = 830;
}

// A meq value of the alkalinity line: "0" when negative or not a number.
QString piperMeqText(double meq)
{
    // A NaN fails the comparison just as a negative value does, so both give "0".
    return meq >= 0.0 ? PiperDrawing::g3(meq) : QStringLiteral("0");
}

} // namespace

PiperDrawing::ViewScope::ViewScope(QPainter& painter)
    : m_Painter(painter)
{
    // The save comes before applyView so that the destructor's restore also undoes the window and
    // viewport.
    m_Painter.save();
    // The scale is whatever applyView returns; steps multiply their pen widths by it.
    m_Scale = PiperGeometry::applyView(m_Painter);
}

PiperDrawing::ViewScope::~ViewScope()
{
    m_Painter.restore();
}

QFont PiperDrawing::baseFont()
{
    // Point size 25 and weight 50; callers that need pixel sizes call setPixelSize, which replaces
    // the point size.
    return QFont(QStringLiteral("arial"), 25, 50);
}

QFont PiperDrawing::boldPixelFont(int pixels)
{
    QFont font = baseFont();
    font.setBold(true);
    // The size is clamped to at least 1 because setPixelSize needs a positive size.
    font.setPixelSize(std::max(pixels, 1));
    return font;
}

void PiperDrawing::drawFrame(QPainter& painter, const PiperOptions& options, const QStringList& title)
{
    ViewScope view(painter);
    const float scale = view.scale();
    // This pen stays in use only when neither grid is visible; its width then carries over to the
    // pen copied below.
    painter.setPen(QPen(QBrush(Qt::black), 3.0 * scale, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));

    if (options.m_MajorGridVisible) {
        painter.setPen(piperGridPen(options.m_MajorGridColor, options.m_MajorGridStyle, scale));
        // Major lines use the odd indices 1, 3, 5 and 7, minor lines the even ones 0 to 8; the
        // minor lines are drawn last, so they lie on top.
        for (int i = 1; i <= 7; i += 2)
            drawPiperGridLines(painter, i);
    }
    if (options.m_MinorGridVisible) {
        painter.setPen(piperGridPen(options.m_MinorGridColor, options.m_MinorGridStyle, scale));
        for (int i = 0; i <= 8; i += 2)
            drawPiperGridLines(painter, i);
    }

    // The current pen is copied, so its width comes from the black pen or the last grid pen;
    // setting SolidLine also drops a grid dash pattern.
    QPen pen = painter.pen();
    pen.setStyle(Qt::SolidLine);
    pen.setColor(options.m_TextColor);
    painter.setPen(pen);
    QFont font = baseFont();
    font.setPixelSize(25);

    if (!title.isEmpty()) {
        painter.setFont(boldPixelFont(45));
        // Only the first two title lines are drawn; the rest are ignored.
        for (int n = 0; n < std::min(int(title.size()), 2); ++n)
            painter.drawText(QPoint(-1050, -920 + 50 * n), title.at(n));
    }

    // The 25-pixel font is set before the figures so their tick labels use it.
    painter.setFont(font);
    drawPiperFigure(painter, options, scale, PiperCationTriangle, PiperCationTicks);
    drawPiperFigure(painter, options, scale, PiperAnionTriangle, PiperAnionTicks);
    drawPiperFigure(painter, options, scale, PiperDiamond, PiperDiamondTicks);

    font.setPixelSize(35);
    painter.setFont(font);
    for (const PiperFrameLabel& caption : PiperCaptions)
        drawPiperLabel(painter, QString::fromLatin1(caption.text), caption.x, caption.y, caption.turn, caption.turned);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QPoint(-610, 1100), QStringLiteral("CATIONS"));
    painter.drawText(QPoint(500, 1100), QStringLiteral("ANIONS"));

    // The arrows take a text-coloured pen and brush, so each three-corner head is filled and the
    // shaft is drawn as a line from the last four numbers of its row.
    painter.setPen(QPen(QBrush(options.m_TextColor), static_cast<int>(2.0f * scale), Qt::SolidLine, Qt::SquareCap,
        Qt::BevelJoin));
    painter.setBrush(QBrush(options.m_TextColor));
    for (const auto& arrow : PiperArrows) {
        const QPoint head[3] = { QPoint(arrow[0], arrow[1]), QPoint(arrow[2], arrow[3]), QPoint(arrow[4], arrow[5]) };
        painter.drawPolygon(head, 3);
        painter.drawLine(arrow[6], arrow[7], arrow[8], arrow[9]);
    }
}

void PiperDrawing::drawSymbol(QPainter& painter, const PiperGeometry::Points& points, const QColor& fill,
    const QColor& outline, int size, int penWidth, int kind)
{
    // Only kinds 0 to 7 have shapes; any other kind leaves the painter's pen and brush untouched.
    if (kind < 0 || kind > 7)
        return;
    painter.setPen(QPen(QBrush(outline), penWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    // PiperGeometry::isFilledKind decides which member of each shape pair gets the fill colour.
    painter.setBrush(PiperGeometry::isFilledKind(kind) ? QBrush(fill) : QBrush(Qt::NoBrush));
    for (const QPointF& point : points.at)
        drawPiperShape(painter, point.x(), point.y(), size, kind);
}

void PiperDrawing::drawLegend(QPainter& painter, const PiperOptions& options, const std::vector<LegendRow>& rows,
    const LegendLayout& layout)
{
    // Nothing is drawn, not even the header, when there are no rows or when all three columns are
    // switched off.
    if (rows.empty() || !(options.m_ShowSampleID || options.m_ShowSampleDate || options.m_ShowComments))
        return;
    ViewScope view(painter);
    int x[3];
    piperLegendColumns(options, layout, x);
    painter.setFont(baseFont());
    // The row height is measured after the view is set, so it is in diagram units.
    const int rowHeight = painter.fontMetrics().height();
    const QPen textPen(options.m_TextColor);

    int drawn = 0;
    int y = -927;
    for (const LegendRow& row : rows) {
        // Rows skipped here do not count toward the 30-row limit.
        if (options.m_ShowHighlightedOnly && !row.highlighted)
            continue;
        // On a 31st row that would be shown, three black dots are drawn instead and the loop
        // stops; with a row height of 30 they sit at y = -40.
        if (drawn == 30) {
            painter.setPen(QPen(QBrush(Qt::black), 0));
            painter.setBrush(QBrush(Qt::black));
            const int dotsY = 30 * rowHeight - 940;
            for (int dotX : { 800, 820, 840 })
                painter.drawEllipse(QRect(dotX, dotsY, 10, 10));
            break;
        }
        // The highlight outline colour is used only for filled kinds and only when the options
        // give it a width of at least 1, although the legend pen itself stays cosmetic.
        const bool highlightOutline = row.highlighted && PiperGeometry::isFilledKind(row.kind)
            && options.m_HighlightOutlineWidth >= 1;
        painter.setPen(QPen(QBrush(highlightOutline ? options.m_HighlightOutlineColor : row.color), 0));
        painter.setBrush(PiperGeometry::isFilledKind(row.kind) ? QBrush(row.color) : QBrush(Qt::NoBrush));
        drawPiperLegendSymbol(painter, y, row.kind);
        painter.setPen(textPen);
        for (int column = 0; column < 3; ++column)
            if (x[column] >= 0)
                painter.drawText(QPoint(x[column], y + 11), row.texts[column]);
        ++drawn;
        y += rowHeight;
    }
    // The header is drawn last, only when at least one row was shown, at y = -960 above the first
    // row at -927.
    if (drawn == 0)
        return;
    painter.setFont(layout.headerFont);
    painter.setPen(textPen);
    for (int column = 0; column < 3; ++column)
        if (x[column] >= 0)
            painter.drawText(QPoint(x[column], -960), layout.titles[column]);
}

void PiperDrawing::drawPickFeedback(QPainter& painter, const PiperGeometry::Points& points, int field, int size,
    const QStringList& lines, int widthLines)
{
    // The device size, in device pixels, is taken before the view is set and later scales the box
    // font.
    const QRect device(0, 0, painter.device()->width(), painter.device()->height());
    ViewScope view(painter);
    const float scale = view.scale();

    painter.setPen(QPen(QBrush(Qt::blue), 2.0 * scale, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    for (const QPointF& point : points.at)
        painter.drawEllipse(QRectF(point.x() - size / 2.0, point.y() - size / 2.0, size, size));
    QPen dashed(QBrush(Qt::black), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    dashed.setDashPattern(XUtility::dashPattern(Qt::DashLine, scale));
    painter.setPen(dashed);
    // Dashed lines join the diamond point to the cation and anion points, so Points must hold all
    // three.
    const QPointF& diamond = points.at[PiperGeometry::Diamond];
    painter.drawLine(diamond, points.at[PiperGeometry::Cation]);
    painter.drawLine(diamond, points.at[PiperGeometry::Anion]);

    // For a 400 by 600 device, f is 800 / 400 = 2 and the font is 60 pixels; any device of at
    // least 800 on its short side keeps f at 1 and the font at 30 pixels. The inner max avoids
    // dividing by zero.
    const double f = std::max(800.0 / std::max(std::min(device.width(), device.height()), 1), 1.0);
    painter.setFont(boldPixelFont(static_cast<int>(30 * f)));
    const int h = painter.fontMetrics().height();
    painter.setPen(QPen(QBrush(Qt::black), static_cast<int>(2.0f * scale), Qt::SolidLine));
    painter.setBrush(QBrush(Qt::white));
    int w = 0;
    // Only the first widthLines lines are measured for the box width.
    for (int n = 0; n < std::min(widthLines, int(lines.size())); ++n)
        w = std::max(w, painter.fontMetrics().horizontalAdvance(lines.at(n)));
    // With three lines and a line height of 40, the box is 130 tall.
    const int boxHeight = int(lines.size()) * h + 10;

    const double s = size;
    const QPointF picked = points.at[field];
    QPointF leaderEnd;
    QPointF boxTopLeft;
    // A cation pick puts the box up and to the left, its right edge at the leader's end; an anion
    // pick puts it up and to the right; any other field puts its top-left corner at the leader's
    // end, below and to the right.
    if (field == PiperGeometry::Cation) {
        leaderEnd = QPointF(picked.x() - s, picked.y() - s);
        boxTopLeft = QPointF(picked.x() - s - (w + 40), picked.y() - s - boxHeight);
    } else if (field == PiperGeometry::Anion) {
        leaderEnd = QPointF(picked.x() + s, picked.y() - s);
        boxTopLeft = QPointF(picked.x() + s, picked.y() - s - boxHeight);
    } else {
        leaderEnd = QPointF(picked.x() + s, picked.y() + s);
        boxTopLeft = QPointF(picked.x() + s, picked.y() + s);
    }
    painter.drawLine(picked, leaderEnd);
    // The corner radius grows with the box: 130 tall gives 6.5.
    const double radius = boxHeight / 20.0;
    painter.drawRoundedRect(QRectF(boxTopLeft, QSizeF(w + 40, boxHeight)), radius, radius);
    // The text is inset 15 units, and each baseline sits 5 units above the bottom of its line.
    const int left = static_cast<int>(boxTopLeft.x() + 15);
    const int top = static_cast<int>(boxTopLeft.y());
    for (int n = 0; n < lines.size(); ++n)
        painter.drawText(QPoint(left, top + h - 5 + n * h), lines.at(n));
}

QString PiperDrawing::g3(double value)
{
    // Three significant digits in 'g' form: 0.012345 becomes "0.0123" and 1234.5 becomes
    // "1.23e+03".
    return QString::number(value, 'g', 3);
}

QString PiperDrawing::alkalinityLine(const PiperGeometry::Ions& mg)
{
    const PiperGeometry::Ions meq = PiperGeometry::toMeq(mg);
    // A value is written "0" when its meq is negative or not a number.
    const auto mgText = [](double value, double meqValue) {
        return meqValue >= 0.0 ? g3(value) : QStringLiteral("0");
    };
    // A non-negative alkalinity in meq is written alone; otherwise the line falls back to CO3 plus
    // HCO3 in both mg and meq.
    if (meq.alkalinity >= 0.0)
        return QStringLiteral("Alkalinity = ") + g3(mg.alkalinity) + QStringLiteral(" (") + g3(meq.alkalinity)
            + QStringLiteral(")");
    return QStringLiteral("Alkalinity = ") + mgText(mg.co3, meq.co3) + QStringLiteral(" + ")
        + mgText(mg.hco3, meq.hco3) + QStringLiteral(" (") + piperMeqText(meq.co3) + QStringLiteral(" + ")
        + piperMeqText(meq.hco3) + QStringLiteral(")");
}

QStringList PiperDrawing::elementLines(const PiperGeometry::Ions& mg, int mgDigits)
{
    const PiperGeometry::Ions meq = PiperGeometry::toMeq(mg);
    const auto line = [mgDigits](const char* name, double mgValue, double meqValue) {
        return QString::fromLatin1(name) + QString::number(mgValue, 'g', mgDigits) + QStringLiteral(" (")
            + g3(meqValue) + QStringLiteral(")");
    };
    // The labels are kept exactly as written; the mg values follow mgDigits, while the meq values
    // always use three significant digits.
    return { line("S04 = ", mg.so4, meq.so4), line("Cl = ", mg.cl, meq.cl), line("Ca = ", mg.ca, meq.ca),
        line("Mg = ", mg.mg, meq.mg), line("Na = ", mg.na, meq.na), line("K = ", mg.k, meq.k) };
}
