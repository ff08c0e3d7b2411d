// Draws the lithology symbols of the cross sections: one picture of 100 x 100
// pixel tiles, five to a row, and the definitions file that names each tile's
// material code, rectangle and description. Every pattern repeats in 100
// pixels, so a tile stacked on itself continues without a seam.
//
// Usage: make-lithology-symbols <picture.png> <definitions.txt>
// Run it through scripts/make-lithology-symbols.sh, which builds it first.

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

#include <functional>
#include <vector>

namespace {
// Width and height of every tile in pixels; the row steps used in the symbol table (5, 10, 20, 25
// and 50) each divide it, so the rows of a pattern end exactly at the tile's bottom edge.
constexpr int Tile = 100;
// main rounds the row count up from this: the 30 symbols give (30 + 4) / 5 = 6 rows, a picture of
// 500 x 600 pixels.
constexpr int Columns = 5;

// The one colour of all strokes and fills; symbols differ only in pattern and background.
const QColor Ink(60, 45, 30);

// Pattern strokes, each drawn over the whole tile.
void circles(QPainter& p, int step, double radius, bool staggered)
{
    // Odd rows of a staggered grid shift by step / 2 in integer halves: for step 25 the shift is
    // 12, so odd-row centres fall at -0.5, 24.5, …, 99.5, 124.5; x starts at -step so circles cut
    // by the left edge are drawn too, and main's clip trims them.
    p.setPen(QPen(Ink, 1.6));
    p.setBrush(Qt::NoBrush);
    for (int row = 0; row * step < Tile; ++row) {
        const int shift = staggered && row % 2 ? step / 2 : 0;
        for (int x = -step; x < Tile + step; x += step)
            p.drawEllipse(QPointF(x + shift + step / 2.0, row * step + step / 2.0), radius, radius);
    }
}

void dots(QPainter& p, int step, double radius)
{
    // Dots are filled discs with no outline, so the radius alone sets their size.
    p.setPen(Qt::NoPen);
    p.setBrush(Ink);
    for (int row = 0; row * step < Tile; ++row) {
        // Centres sit a quarter step in and odd rows shift half a step: for step 10, even rows at
        // 2.5, 12.5, … and odd rows at 7.5, 17.5, ….
        const int shift = row % 2 ? step / 2 : 0;
        for (int x = 0; x < Tile + step; x += step)
            p.drawEllipse(QPointF(x + shift + step / 4.0, row * step + step / 2.0), radius, radius);
    }
}

void dashes(QPainter& p, int step, int length, int gap, double width)
{
    // Flat caps keep each dash exactly length pixels long; the first dash starts one period left
    // of the tile so shifted rows begin cut at the edge (clay: period 18, odd rows shifted 9).
    p.setPen(QPen(Ink, width, Qt::SolidLine, Qt::FlatCap));
    for (int row = 0; row * step < Tile; ++row) {
        const int shift = row % 2 ? (length + gap) / 2 : 0;
        const double y = row * step + step / 2.0;
        for (int x = -length - gap; x < Tile; x += length + gap)
            p.drawLine(QPointF(x + shift, y), QPointF(x + shift + length, y));
    }
}

void lines(QPainter& p, int step, double width)
{
    p.setPen(QPen(Ink, width));
    // Lines sit half a step down each row: step 10 gives y = 5, 15, …, 95.
    for (int y = step / 2; y < Tile; y += step)
        p.drawLine(QPointF(0, y), QPointF(Tile, y));
}

void ticks(QPainter& p, int step, int length)
{
    p.setPen(QPen(Ink, 1.4));
    for (int row = 0; row * step < Tile; ++row) {
        const int shift = row % 2 ? step / 2 : 0;
        // Each tick is a vertical stroke centred in its row: length 5 in a row of 10 runs from 2.5
        // to 7.5 below the row's top.
        for (int x = shift + step / 4; x < Tile; x += step)
            p.drawLine(QPointF(x, row * step + (step - length) / 2.0),
                       QPointF(x, row * step + (step + length) / 2.0));
    }
}

void bricks(QPainter& p, int height, int width)
{
    p.setPen(QPen(Ink, 1.4));
    for (int row = 0; row * height < Tile; ++row) {
        const int y = row * height;
        p.drawLine(0, y, Tile, y);
        // Each row draws its top edge and its joints, odd rows offset by half a brick: rows of 20
        // with width 40 put joints at 0, 40, 80 and then 20, 60.
        for (int x = row % 2 ? width / 2 : 0; x < Tile; x += width)
            p.drawLine(x, y, x, y + height);
    }
}

void crosses(QPainter& p, int step, int arm)
{
    p.setPen(QPen(Ink, 1.6));
    for (int row = 0; row * step < Tile; ++row) {
        const int shift = row % 2 ? step / 2 : 0;
        for (int x = shift + step / 4; x < Tile + step; x += step) {
            const QPointF c(x, row * step + step / 2.0);
            // Each cross is two strokes of 2 x arm through the centre, placed like the dots.
            p.drawLine(c + QPointF(-arm, 0), c + QPointF(arm, 0));
            p.drawLine(c + QPointF(0, -arm), c + QPointF(0, arm));
        }
    }
}

void vees(QPainter& p, int step, int size)
{
    p.setPen(QPen(Ink, 1.6));
    for (int row = 0; row * step < Tile; ++row) {
        const int shift = row % 2 ? step / 2 : 0;
        for (int x = shift + step / 4; x < Tile + step; x += step) {
            const double top = row * step + (step - size) / 2.0;
            // The two strokes meet at the bottom point, making a V size wide and size tall centred
            // in its row.
            p.drawLine(QPointF(x - size / 2.0, top), QPointF(x, top + size));
            p.drawLine(QPointF(x, top + size), QPointF(x + size / 2.0, top));
        }
    }
}

void hatch(QPainter& p, int step, bool both)
{
    p.setPen(QPen(Ink, 1.2));
    // Starting a tile to the left lets the diagonals that enter through the left edge cover the
    // lower-left corner; step 20 starts them at x = -100, -80, …, 180.
    for (int x = -Tile; x < 2 * Tile; x += step) {
        p.drawLine(x, 0, x + Tile, Tile);
        // The mirrored diagonals turn the hatch into a cross-hatch.
        if (both)
            p.drawLine(x + Tile, 0, x, Tile);
    }
}

void tufts(QPainter& p, int step)
{
    p.setPen(QPen(Ink, 1.4));
    for (int row = 0; row * step < Tile; ++row) {
        const int shift = row % 2 ? step / 2 : 0;
        for (int x = shift + step / 4; x < Tile + step; x += step) {
            // The base sits at 0.7 of the row height (17.5 for step 25), leaving room for the
            // 8-pixel upright and two slanted strokes above a 12-pixel base line.
            const QPointF base(x, row * step + step * 0.7);
            p.drawLine(base + QPointF(-6, 0), base + QPointF(6, 0));
            p.drawLine(base, base + QPointF(0, -8));
            p.drawLine(base, base + QPointF(-5, -6));
            p.drawLine(base, base + QPointF(5, -6));
        }
    }
}

// code and description go to the definitions file; background fills the tile before draw paints on
// it.
struct Symbol
{
    const char* code;
    const char* description;
    QColor background;
    std::function<void(QPainter&)> draw;
};

// Each soil or rock family shares one background, so all gravel codes, for instance, differ only
// in pattern.
const QColor Gravel(236, 200, 140), Sand(250, 230, 150), Silt(215, 225, 170), Clay(190, 210, 225),
    Organic(170, 190, 140), Rock(215, 205, 195), Fill(230, 230, 230);

// The list order fixes each tile's place: index i goes to column i % 5 and row i / 5, so FILL at
// index 19 gets the rectangle at (400, 300).
std::vector<Symbol> symbols()
{
    using P = QPainter;
    return {
        { "G", "Gravel", Gravel, [](P& p) { circles(p, 25, 7, true); } },
        { "S", "Sand", Sand, [](P& p) { dots(p, 10, 1.5); } },
        { "M", "Silt", Silt, [](P& p) { ticks(p, 10, 5); } },
        { "C", "Clay", Clay, [](P& p) { dashes(p, 10, 12, 6, 1.6); } },
        { "GW", "Well-graded gravel", Gravel, [](P& p) { circles(p, 20, 6, true); circles(p, 50, 14, false); } },
        { "GP", "Poorly graded gravel", Gravel, [](P& p) { circles(p, 20, 7, true); } },
        { "GM", "Silty gravel", Gravel, [](P& p) { circles(p, 25, 8, true); ticks(p, 25, 5); } },
        { "GC", "Clayey gravel", Gravel, [](P& p) { circles(p, 25, 8, true); lines(p, 25, 1.2); } },
        { "SW", "Well-graded sand", Sand, [](P& p) { dots(p, 10, 1.5); dots(p, 20, 2.6); } },
        { "SP", "Poorly graded sand", Sand, [](P& p) { dots(p, 10, 1.8); } },
        { "SM", "Silty sand", Sand, [](P& p) { dots(p, 10, 1.5); ticks(p, 20, 6); } },
        { "SC", "Clayey sand", Sand, [](P& p) { dots(p, 10, 1.5); lines(p, 20, 1.2); } },
        { "ML", "Silt of low plasticity", Silt, [](P& p) { ticks(p, 10, 5); } },
        { "CL", "Lean clay", Clay, [](P& p) { lines(p, 10, 1.4); } },
        { "OL", "Organic silt or clay", Organic, [](P& p) { lines(p, 20, 1.4); tufts(p, 25); } },
        { "MH", "Elastic silt", Silt, [](P& p) { ticks(p, 10, 8); lines(p, 20, 0.8); } },
        { "CH", "Fat clay", Clay, [](P& p) { lines(p, 5, 1.2); } },
        { "OH", "Organic clay of high plasticity", Organic, [](P& p) { lines(p, 10, 1.2); tufts(p, 25); } },
        { "PT", "Peat", Organic, [](P& p) { tufts(p, 20); } },
        { "FILL", "Fill", Fill, [](P& p) { hatch(p, 20, true); } },
        { "LS", "Limestone", Rock, [](P& p) { bricks(p, 20, 40); } },
        { "SS", "Sandstone", Rock, [](P& p) { dots(p, 10, 1.5); lines(p, 25, 1.2); } },
        { "SH", "Shale", Rock, [](P& p) { dashes(p, 5, 14, 4, 1.2); } },
        { "GR", "Granite, crystalline rock", Rock, [](P& p) { crosses(p, 20, 5); } },
        { "BS", "Basalt", Rock, [](P& p) { vees(p, 20, 8); } },
        { "GW-GM", "Well-graded gravel with silt", Gravel,
          [](P& p) { circles(p, 20, 6, true); circles(p, 50, 14, false); ticks(p, 25, 5); } },
        { "GP-GM", "Poorly graded gravel with silt", Gravel, [](P& p) { circles(p, 20, 7, true); ticks(p, 25, 5); } },
        { "SW-SM", "Well-graded sand with silt", Sand, [](P& p) { dots(p, 10, 1.5); dots(p, 20, 2.6); ticks(p, 25, 6); } },
        { "SP-SM", "Poorly graded sand with silt", Sand, [](P& p) { dots(p, 10, 1.8); ticks(p, 25, 6); } },
        { "CL-ML", "Silty clay", Clay, [](P& p) { lines(p, 10, 1.4); ticks(p, 20, 5); } },
    };
}
} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // arguments() holds the program name plus the two paths, hence exactly three.
    if (args.size() != 3) {
        QTextStream(stderr) << "usage: make-lithology-symbols <picture.png> <definitions.txt>\n";
        // Exit code 2 marks a usage error, 1 a file that could not be written.
        return 2;
    }
    const std::vector<Symbol> list = symbols();
    const int rows = int(list.size() + Columns - 1) / Columns;
    QImage picture(Columns * Tile, rows * Tile, QImage::Format_RGB32);
    // Cells after the last symbol in the last row stay white.
    picture.fill(Qt::white);

    // The definitions file is opened before any drawing, so an unwritable path stops the run with
    // nothing painted.
    QFile file(args[2]);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        QTextStream(stderr) << "cannot write " << args[2] << "\n";
        return 1;
    }
    QTextStream out(&file);
    // Header lines start with '#' and name the field order of the rows below.
    out << "# Lithology symbols of the cross sections: code;x;y;width;height;description\n"
        << "# Rectangles are in pixels of material_symbols_100c.png. Codes with \"-\" name dual\n"
        << "# classes: they have a symbol but are not listed as materials of their own.\n";

    for (size_t i = 0; i < list.size(); ++i) {
        const Symbol& symbol = list[i];
        const QRect rect(int(i % Columns) * Tile, int(i / Columns) * Tile, Tile, Tile);
        // A fresh painter per tile keeps the clip and translation to this tile; it ends when the
        // iteration closes, before the next tile begins.
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        // The clip keeps shapes drawn past the tile's edges, such as those started at -step, out
        // of the neighbouring tiles.
        painter.setClipRect(rect);
        painter.translate(rect.topLeft());
        painter.fillRect(0, 0, Tile, Tile, symbol.background);
        symbol.draw(painter);
        // The first row written is "G;0;0;100;100;Gravel".
        out << symbol.code << ';' << rect.x() << ';' << rect.y() << ';' << rect.width() << ';' << rect.height()
            << ';' << symbol.description << '\n';
    }
    // The picture is saved only after every tile is drawn; if saving fails, the definitions file
    // has already been written.
    if (!picture.save(args[1], "PNG")) {
        QTextStream(stderr) << "cannot write " << args[1] << "\n";
        return 1;
    }
    return 0;
}
