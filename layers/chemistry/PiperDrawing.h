#pragma once

#include "layers/chemistry/PiperGeometry.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include <vector>

class PiperOptions;
class QPainter;

// The painting steps of the Piper diagram that every plot shares: the frame
// (grid, figures, tick labels, captions, arrows and an optional title), the
// eight symbols, the legend block and the pick feedback with its value box.
// Each step saves the painter, sets the diagram's window and viewport, and
// restores the painter when it ends (ViewScope), so steps run in any order.
class PiperDrawing
{
public:
    // Saves the painter and sets the diagram view for the scope's life.
    class ViewScope
    {
    public:
        explicit ViewScope(QPainter& painter);
        ~ViewScope();
        ViewScope(const ViewScope&) = delete;
        ViewScope& operator=(const ViewScope&) = delete;
        float scale() const { return m_Scale; }

    private:
        QPainter& m_Painter;
        float m_Scale;
    };

    // One legend row: the symbol's colour and kind, whether it is
    // highlighted, and the texts of the three columns.
    struct LegendRow
    {
        QColor color;
        int kind = 0;
        bool highlighted = false;
        QString texts[3];
    };

    // What differs between the plots' legends: the column titles, the x of
    // the second and third columns when the first is shown, the header font.
    struct LegendLayout
    {
        QString titles[3];
        int second = 1000;
        int thirdAfterSecond = 1200;
        QFont headerFont;
    };

    // The 25-point "arial" font of the tick labels and the legend.
    static QFont baseFont();
    // "arial" bold at the pixel size.
    static QFont boldPixelFont(int pixels);

    // The frame of the options; title lines (at most two) are drawn after
    // the grid, from (-1050, -920), 50 units apart.
    static void drawFrame(QPainter& painter, const PiperOptions& options, const QStringList& title = {});
    // A sample's symbol at its three points, inside a ViewScope. A pen
    // width of 0 is one device pixel; an unknown kind draws nothing.
    static void drawSymbol(QPainter& painter, const PiperGeometry::Points& points, const QColor& fill,
        const QColor& outline, int size, int penWidth, int kind);
    // The legend block of the rows that the options let through: 30 rows at
    // most, then three dots; the header above once a row was drawn.
    static void drawLegend(QPainter& painter, const PiperOptions& options, const std::vector<LegendRow>& rows,
        const LegendLayout& layout);
    // The picked sample's circles, its dashed lines to the diamond, the
    // leader from the picked point and the rounded box of text lines; the
    // widest of the first widthLines lines sets the box width, and the box
    // is lines x line height + 10 tall.
    static void drawPickFeedback(QPainter& painter, const PiperGeometry::Points& points, int field, int size,
        const QStringList& lines, int widthLines);

    // The value texts of the box: 3 significant digits ("g"), and the
    // alkalinity line from the sample's mg/L (its meq written "0" when
    // negative or not a number; without alkalinity, CO3 + HCO3).
    static QString g3(double value);
    static QString alkalinityLine(const PiperGeometry::Ions& mg);
    // "S04 = ", "Cl = ", "Ca = ", "Mg = ", "Na = ", "K = ", each with its
    // mg value (in the given significant digits) and its meq value.
    static QStringList elementLines(const PiperGeometry::Ions& mg, int mgDigits);
};
