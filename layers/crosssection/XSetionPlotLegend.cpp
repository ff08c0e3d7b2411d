// The legend band of the cross-section plot: one symbol box per lithology of
// the baseline (dual codes give their first part and the letters of their
// second), then the water-level, screen and log items.

#include "layers/crosssection/XSetionPlot.h"

#include "app/GAppData.h"
#include "app/ZLithologySymbol.h"
#include "layers/wells/CrossSectionBaseline.h"
#include "layers/wells/CrossSectionOption.h"

#include <QLineF>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>

// Rebuilds the two lists that drawLegend reads side by side: m_LegendCodes[k] and
// m_LegendDescriptions[k] describe the same box, in the order the codes first turn up in the
// baseline's lithology intervals.
void XSetionPlot::buildLegendEntries()
{
    m_LegendCodes.clear();
    m_LegendDescriptions.clear();
    // With no baseline or no symbol table both lists stay empty, so the legend then draws no
    // lithology boxes.
    if (!m_Baseline || !g_AppData || !g_AppData->m_LithologySymbols)
        return;
    // The description of a code is read at that code's index in codes(), so the two lists from the
    // symbol table must line up entry for entry.
    const QStringList codes = g_AppData->m_LithologySymbols->codes();
    const QStringList descriptions = g_AppData->m_LithologySymbols->descriptions();
    auto add = [&](const QString& code) {
        // A code unknown to the symbol table gets no box; both checks compare the text exactly,
        // case included.
        if (!codes.contains(code) || m_LegendCodes.contains(code))
            return;
        m_LegendCodes.append(code.toUpper());
        m_LegendDescriptions.append(descriptions.value(codes.indexOf(code)));
    };
    for (const ZLithology& interval : m_Baseline->m_Lithology) {
        const QString& code = interval.m_Code;
        // A plain code is added whole. For "SC-GS" the split gives ["SC", "GS"]: "SC" is added,
        // then "G" and "S" each get a box of their own if the table knows them.
        if (!code.contains(QLatin1Char('-'))) {
            add(code);
            continue;
        }
        const QStringList parts = code.split(QLatin1Char('-'), Qt::SkipEmptyParts);
        // "SC-" or "-GS" leave a single part once empty parts are dropped, so such a code adds
        // nothing.
        if (parts.size() < 2)
            continue;
        add(parts[0]);
        // The letters are tried in the fixed order G, S, M, C, so "SC-SG" adds G before S whatever
        // their order in the code.
        for (const QChar letter : QStringLiteral("GSMC")) {
            if (parts[1].contains(letter))
                add(QString(letter));
        }
    }
}

// Scales the symbol to the box width, keeps its aspect ratio, and stacks whole copies down the
// box. The last copy is cropped rather than squashed. For a 100x50 image and bw 20: f = 5 and
// tileHeight = 10. With bh 16 that gives one tile and a 6 px rest, which shows source rows 0 to 30
// (6 * 5).
void XSetionPlot::drawLegendSymbol(QPainter& painter, const QImage& symbol, int x, int y, int bw, int bh)
{
    // A zero or negative width would make f divide by zero, so nothing is drawn in that case.
    if (symbol.isNull() || bw <= 0)
        return;
    const double f = double(symbol.width()) / bw;
    const double tileHeight = symbol.height() / f;
    const int tiles = int(bh / tileHeight);
    for (int i = 0; i < tiles; ++i)
        painter.drawImage(QRectF(x, y + i * tileHeight, bw, tileHeight), symbol);
    const double rest = bh - tiles * tileHeight;
    if (rest > 0.0) {
        painter.drawImage(QRectF(x, y + tiles * tileHeight, bw, rest), symbol,
            QRectF(0, 0, symbol.width(), rest * f));
    }
}

// Fills a band of height m_LegendHeight at the bottom of the widget. Lithology boxes come first,
// in a grid of cw-wide columns starting at x = px(15). The water-level, screen and log items share
// one row below them.
void XSetionPlot::drawLegend(QPainter& painter, QSize size)
{
    if (!hasVisibleBaseline() || !options()->m_ShowLegend)
        return;
    const CrossSectionOption* o = options();
    const double s = m_Scale;
    painter.save();
    painter.setPen(QPen(Qt::black, 0));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(std::max(1, px(9)));
    painter.setFont(font);
    const QFontMetrics metrics = painter.fontMetrics();
    const int bw = int(20 * s);
    const int bh = int(16 * s);
    // The row pitch is the box height plus a 4*s gap.
    const int pitch = int(bh + 4 * s);
    const int cw = std::max(1, px(m_LegendColumnWidth));
    const int yL = int(size.height() - px(m_LegendHeight) + 5 * s);
    // For example, a width of 600 with px(15) = 15 and cw = 150 gives 585 / 150 = 3 columns; at
    // least one column is always used.
    const int columns = std::max(1, (size.width() - px(15)) / cw);

    int lithologyRows = 0;
    if (o->m_ShowLithologyLog) {
        int c = 0;
        int r = 0;
        for (int k = 0; k < m_LegendCodes.size(); ++k) {
            const int x = px(15) + c * cw;
            const int y = yL + r * pitch;
            drawLegendSymbol(painter, lithologySymbol(m_LegendCodes[k]), x, y, bw, bh);
            painter.drawLine(x, y, x + bw, y);
            painter.drawLine(x, y, x, y + bh);
            painter.drawLine(x, y + bh, x + bw, y + bh);
            painter.drawLine(x + bw, y, x + bw, y + bh);
            painter.drawText(QPointF(x + bw + 3 * s, y + bh / 2 + metrics.height() / 2), m_LegendDescriptions[k]);
            // The row advances only when another box follows, so the final box never opens an
            // empty row.
            if (++c == columns && k + 1 < m_LegendCodes.size()) {
                c = 0;
                ++r;
            }
        }
        // This is a ceiling division: 7 codes in 3 columns take 3 rows. It is 0 when the list is
        // empty, and then the item row moves up to yL.
        lithologyRows = (m_LegendCodes.size() + columns - 1) / columns;
    }

    const int y2 = yL + lithologyRows * pitch;
    const double textY = y2 + 8 * s + metrics.height() / 2;
    int item = 0;
    // Each item that is shown takes the next free column, so a hidden item leaves no gap.
    auto nextX = [&]() { return px(15) + item++ * cw; };
    if (o->m_ShowWaterLevel) {
        const int x = nextX();
        painter.drawImage(QRect(x, y2, bw, bh), QImage(QStringLiteral(":/images/waterlevel.png")));
        painter.drawText(QPointF(x + bw + 3 * s, textY), tr("Water Level"));
    }
    if (o->m_ShowWellScreen) {
        const int x = nextX();
        // The screen is a 4*s-wide bar centred in the symbol box.
        painter.fillRect(QRectF(x + (bw - 4 * s) / 2.0, y2, 4 * s, bh), o->m_WellScreenColor);
        painter.drawText(QPointF(x + bw + 3 * s, textY), tr("Well Screen Interval"));
    }
    const QList<ZGeophysics>& samples = m_Baseline->m_Geophysics;
    if (o->m_ShowGeophysicalLog && !samples.isEmpty()) {
        const int x = nextX();
        // Offsets in unscaled pixels from the item's top-left corner; each one is multiplied by s.
        static const int curve[][2] = { { 3, 0 }, { 3, 3 }, { 5, 5 }, { 13, 6 }, { 5, 9 }, { 5, 10 }, { 8, 12 },
            { 4, 14 }, { 4, 15 } };
        QPolygonF points;
        for (const auto& p : curve)
            points << QPointF(x + p[0] * s, y2 + p[1] * s);
        const QPen logPen(o->m_GeophysicalLogColor, 0);
        painter.setPen(logPen);
        painter.drawPolyline(points);

        double vmin = 0.0;
        double vmax = 0.0;
        // The range covers every sample of the baseline. The result is ignored because the
        // emptiness check above already guarantees that vmin and vmax are set.
        logValueRange(&vmin, &vmax);
        // Log type ids start at 1 in this lookup; an id outside the name list gives an empty name.
        const QString name = g_AppData ? g_AppData->m_DBGeophysicalLogTypeList.m_Names.value(
                                             o->m_GeophysicalLogType - 1)
                                       : QString();
        const QString low = QString::number(vmin, 'g', 6);
        double tx = x + bw + 3 * s;
        painter.setPen(QPen(Qt::black, 0));
        painter.drawText(QPointF(tx, textY), name);
        // The texts are placed left to right by measured width: name, low value, a bar as long as
        // logWidth() (the track width used in the plot), then the high value.
        tx += metrics.horizontalAdvance(name) + 5 * s;
        painter.drawText(QPointF(tx, textY), low);
        tx += metrics.horizontalAdvance(low) + 3 * s;
        const double barY = textY - 3 * s;
        const double barEnd = tx + logWidth();
        painter.setPen(logPen);
        painter.drawLine(QLineF(tx, barY, barEnd, barY));
        painter.drawLine(QLineF(tx, barY - 5 * s, tx, barY + 5 * s));
        painter.drawLine(QLineF(barEnd, barY - 5 * s, barEnd, barY + 5 * s));
        painter.setPen(QPen(Qt::black, 0));
        painter.drawText(QPointF(barEnd + 3 * s, textY), QString::number(vmax, 'g', 6));
    }
    painter.restore();
}
