// The rules of the shapefile visual that need no map: the class of a record
// under each symbology style, where line labels go along a part (early
// first label, spacing, straight stretches, never upside down, only in the
// view) and where a polygon's label is centred.
#include "support/ShapeAttributeTable.h"
#include "support/ShapeTestLayer.h"

#include "layers/shapefiles/ShapeClassifier.h"
#include "layers/shapefiles/VShapefile.h"
#include "layers/shapefiles/ZShapeData.h"
#include "layers/shapefiles/ZSymbolData.h"

#include <QTest>

using Anchors = QList<QVector<double>>;
using Points = QVector<QPointF>;

namespace {
// Each anchor as x, y and angle; a z other than the labels' height as NaN.
Anchors anchorValues(const QList<ZPoint4D>& anchors)
{
    Anchors values;
    for (const ZPoint4D& a : anchors) {
        // Rounding to thousandths lets the rows write values such as 429.997 exactly. A z other
        // than the height passed in, -1960, makes x NaN, which equals nothing, so the whole row
        // fails.
        const double x = a.z == -1960.0 ? std::round(a.x * 1000.0) / 1000.0 : std::nan("");
        values << QVector<double> { x, std::round(a.y * 1000.0) / 1000.0, std::round(a.angle * 1000.0) / 1000.0 };
    }
    return values;
}
} // namespace

class TestShapefileLabels : public QObject
{
    Q_OBJECT
private slots:
    void classes_data();
    void classes();
    void lineLabels_data();
    void lineLabels();
    void polygonCentre_data();
    void polygonCentre();
};

// Style 0 is single symbol, 1 unique values, 2 graduated and 3 unknown. The setup word switches
// symbology settings in classes(), and -1 means record 0 is not drawn.
void TestShapefileLabels::classes_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QStringList>("values");    // NAME, VALUE, AREA of record 0
    QTest::addColumn<float>("expected");

    QTest::newRow("single symbol") << 0 << "" << QStringList { "a", "1", "1" } << 0.0f;
    QTest::newRow("single symbol hidden") << 0 << "hidden" << QStringList { "a", "1", "1" } << -1.0f;
    // The cell matches "Upper Valley" only after leading, trailing and repeated blanks are
    // collapsed, giving class 1.
    QTest::newRow("unique: blanks collapsed before matching")
        << 1 << "" << QStringList { "  Upper   Valley ", "1", "1" } << 1.0f;
    // "Delta" stands at entries 2 and 3; the first, 2, wins.
    QTest::newRow("unique: the first of two equal entries") << 1 << "" << QStringList { "Delta", "1", "1" } << 2.0f;
    QTest::newRow("unique: hidden entry") << 1 << "hidden" << QStringList { "Upper Valley", "1", "1" } << -1.0f;
    QTest::newRow("unique: no entry") << 1 << "" << QStringList { "Hills", "1", "1" } << -1.0f;
    QTest::newRow("unique: no value field") << 1 << "no field" << QStringList { "Delta", "1", "1" } << -1.0f;
    // With breaks 0, 10 and 20, the value 10 sits on the break shared by classes 0 and 1 and goes
    // to the lower one, 0.
    QTest::newRow("graduated: on a shared break, the lower class")
        << 2 << "" << QStringList { "a", "10", "1" } << 0.0f;
    QTest::newRow("graduated: upper class") << 2 << "" << QStringList { "a", "15", "1" } << 1.0f;
    QTest::newRow("graduated: beyond the last break") << 2 << "" << QStringList { "a", "25", "1" } << -1.0f;
    QTest::newRow("graduated: text counts 0") << 2 << "" << QStringList { "a", "n/a", "1" } << 0.0f;
    // 30 divided by the AREA cell 2 is 15, inside class 1 (10 to 20).
    QTest::newRow("graduated: normalized") << 2 << "normalize" << QStringList { "a", "30", "2" } << 1.0f;
    // A normalization cell of 0 would divide by zero, so 15 is used as it is.
    QTest::newRow("graduated: normalization 0 leaves the value")
        << 2 << "normalize" << QStringList { "a", "15", "0" } << 1.0f;
    QTest::newRow("graduated: hidden class") << 2 << "hidden" << QStringList { "a", "15", "1" } << -1.0f;
    // A single break bounds no interval, so even 0 finds no class.
    QTest::newRow("graduated: one break") << 2 << "one break" << QStringList { "a", "0", "1" } << -1.0f;
    QTest::newRow("graduated: no value field") << 2 << "no field" << QStringList { "a", "5", "1" } << -1.0f;
    QTest::newRow("unknown style") << 3 << "" << QStringList { "a", "5", "1" } << -1.0f;
}

void TestShapefileLabels::classes()
{
    QFETCH(int, style);
    QFETCH(QString, setup);
    QFETCH(QStringList, values);
    QFETCH(float, expected);

    ZShapeData data;
    ShapeAttributeTable::fill(data, { "NAME", "VALUE", "AREA" },
        { { values.at(0) }, { values.at(1) }, { values.at(2) } }, "CNN");
    ZSymbolData& s = *data.m_Symbology;
    s.m_ShowType = style;
    s.m_SingleSymbolVisible = setup == "hidden" ? 0 : 1;
    // A value field of 0 stands for no field in these rows, and then neither unique nor graduated
    // styles give a class.
    s.m_ValueField = setup == "no field" ? 0 : 1;
    s.m_UniqueValues = { "Lower Valley", "Upper Valley", "Delta", "Delta" };
    s.m_UniqueValueCount = 4;
    s.m_UniqueColors = { Qt::red, Qt::green, Qt::blue, Qt::black };
    // The hidden setup hides only entry 1, "Upper Valley", the one the hidden unique row matches.
    s.m_UniqueVisible = { 1, setup == "hidden" ? 0 : 1, 1, 1 };
    s.m_GraduateValueField = setup == "no field" ? 0 : 1;
    s.m_GraduateValueFieldName = "VALUE";
    s.m_NormalizationField = setup == "normalize" ? 2 : 0;
    s.m_NormalizationFieldName = "AREA";
    s.m_GraduateValues = setup == "one break" ? QVector<QString> { "0" } : QVector<QString> { "0", "10", "20" };
    s.m_ClassCount = quint32(s.m_GraduateValues.size());
    s.m_GraduateColors = { Qt::red, Qt::green, Qt::blue };
    // Only class 1 is hidden, the class that 15 falls in.
    s.m_GraduateVisible = { 1, setup == "hidden" ? 0 : 1, 1 };

    // The classifier and the visual must give the same class for every row.
    QCOMPARE(ShapeClassifier(data).classOf(0), expected);
    VShapefile visual(nullptr, &data);
    QCOMPARE(visual.classIndex(0), expected);
}

void TestShapefileLabels::lineLabels_data()
{
    QTest::addColumn<Points>("points");
    QTest::addColumn<QVector<double>>("view");     // xmin, ymin, xmax, ymax
    QTest::addColumn<Anchors>("expected");          // x, y, angle

    // Traced for the first row: the anchor at 30 ends at 130, the next at 430 ends at 530, then
    // 830 ends at 930, and 1230 would pass the end at 1000.
    const QVector<double> wide { -5000, -5000, 5000, 5000 };
    // Label width 100, spacing 300: the first at 30, then 300 after each end.
    QTest::newRow("to the right: early first label, then the spacing")
        << Points { { 0, 0 }, { 1000, 0 } } << wide << Anchors { { 30, 0, 0 }, { 430, 0, 0 }, { 830, 0, 0 } };
    // Running left at 180 degrees, 180 is added, giving 360. The first label covers x 970 down to
    // 870 and is anchored at 870, then 470 and 70.
    QTest::newRow("to the left: from the other end, turned round")
        << Points { { 1000, 0 }, { 0, 0 } } << wide << Anchors { { 870, 0, 360 }, { 470, 0, 360 }, { 70, 0, 360 } };
    // A second label at 430 would end at 530, past the length 500, so only one is laid.
    QTest::newRow("straight up (90 degrees): as it runs")
        << Points { { 0, 0 }, { 0, 500 } } << wide << Anchors { { 0, 30, 90 } };
    // 270 degrees is turned round to 450; the label covering y 470 down to 370 is anchored at 370.
    QTest::newRow("straight down (270 degrees): turned round")
        << Points { { 0, 500 }, { 0, 0 } } << wide << Anchors { { 0, 370, 450 } };
    // The first label crosses the vertices at 60 and 100, so its angle is that of the line to its
    // end near (129.997, 0.5): atan(0.5 / 100) ≈ 0.286. The rising segment is 40.003 long, which
    // puts later anchors at 429.997 and 829.997.
    QTest::newRow("over several straight segments")
        << Points { { 0, 0 }, { 60, 0 }, { 100, 0.5 }, { 1000, 0.5 } } << wide
        << Anchors { { 30, 0, 0.286 }, { 429.997, 0.5, 0 }, { 829.997, 0.5, 0 } };
    // A label at 30 would cross the corner at 50, so it starts there running up. Path distances
    // 50, 450 and 850 give y 0, 400 and 800.
    QTest::newRow("a bend under the label moves it past the bend")
        << Points { { 0, 0 }, { 50, 0 }, { 50, 1000 } } << wide
        << Anchors { { 50, 0, 90 }, { 50, 400, 90 }, { 50, 800, 90 } };
    // 270 and -89.97 degrees are the same way, down.
    QTest::newRow("straight down across a vertex, the directions compared round the circle")
        << Points { { 0, 1000 }, { 0, 960 }, { 0.5, 0 } } << wide
        << Anchors { { 0, 970, -89.973 }, { 0.203, 570, -89.97 }, { 0.411, 170, -89.97 } };
    // The view begins at x 100, so the first anchor sits at 100 and the next 300 after its end, at
    // 500.
    QTest::newRow("a start outside the view is skipped")
        << ShapeTestLayer::straightLine(0, 0, 50, 21) << QVector<double> { 100, -10, 5000, 10 }
        << Anchors { { 100, 0, 0 }, { 500, 0, 0 } };
    // The first label would run from 30 to 130, beyond the part's length of 120.
    QTest::newRow("too short for one label") << Points { { 0, 0 }, { 120, 0 } } << wide << Anchors {};
    // The zero-length step has no direction. A second label at 430 would pass 200.
    QTest::newRow("repeated points are stepped over")
        << Points { { 0, 0 }, { 0, 0 }, { 200, 0 } } << wide << Anchors { { 30, 0, 0 } };
}

void TestShapefileLabels::lineLabels()
{
    QFETCH(Points, points);
    QFETCH(QVector<double>, view);
    QFETCH(Anchors, expected);
    const double box[4] = { view[0], view[1], view[2], view[3] };
    // The arguments after the points are the first and end point index, width 100, spacing 300,
    // the view and the height each anchor's z must carry.
    QCOMPARE(anchorValues(VShapefile::lineLabelAnchors(points, 0, points.size(), 100.0, 300.0, box, -1960.0)),
        expected);
    // A label of no width is never laid.
    QVERIFY(VShapefile::lineLabelAnchors(points, 0, points.size(), 0.0, 300.0, box, -1960.0).isEmpty());
}

void TestShapefileLabels::polygonCentre_data()
{
    QTest::addColumn<QList<Points>>("rings");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QPointF>("centre");

    const Points outer = ShapeTestLayer::squareRing(0, 0, 100, 9);      // clockwise
    Points anticlockwise = outer;
    std::reverse(anticlockwise.begin(), anticlockwise.end());
    const Points hole = [] {
        Points ring = ShapeTestLayer::squareRing(10, 10, 20, 5);
        std::reverse(ring.begin(), ring.end());
        return ring;
    }();
    QTest::newRow("an outer ring: its centroid") << QList<Points> { outer } << true << QPointF(50, 50);
    QTest::newRow("a hole after the outer ring counts nothing")
        << QList<Points> { outer, hole } << true << QPointF(50, 50);
    // The hole is first but anticlockwise, so the square of side 40 at x 200 is the first
    // clockwise ring, and its centroid (220, 20) wins over the later outer ring.
    QTest::newRow("the first clockwise ring wins")
        << QList<Points> { hole, ShapeTestLayer::squareRing(200, 0, 40, 5), outer } << true << QPointF(220, 20);
    // With both rings anticlockwise, the last one, the hole from (10, 10) with side 20, gives (20,
    // 20).
    QTest::newRow("no clockwise ring: the last ring")
        << QList<Points> { anticlockwise, hole } << true << QPointF(20, 20);
    // A ring that doubles back along a line and a ring of two equal points both have zero area.
    QTest::newRow("every ring without area: no label")
        << QList<Points> { Points { { 0, 0 }, { 10, 10 }, { 0, 0 } }, Points { { 5, 5 }, { 5, 5 } } } << false
        << QPointF();
}

void TestShapefileLabels::polygonCentre()
{
    QFETCH(QList<Points>, rings);
    QFETCH(bool, found);
    QFETCH(QPointF, centre);
    Points points;
    QVector<int> parts;
    // The rings are joined into one point list, with each ring's start index in parts; the first
    // row gets parts 0 alone.
    for (const Points& ring : rings) {
        parts << points.size();
        points += ring;
    }
    QPointF c;
    QCOMPARE(VShapefile::polygonLabelCentre(points, parts, &c), found);
    if (found) {
        // Centroids come from floating-point sums, so they are compared within 1e-9, and the
        // actual centre is printed on a miss.
        QVERIFY2(std::abs(c.x() - centre.x()) < 1e-9 && std::abs(c.y() - centre.y()) < 1e-9,
            qPrintable(QStringLiteral("%1 %2").arg(c.x()).arg(c.y())));
    }
}

QTEST_MAIN(TestShapefileLabels)
#include "tst_shapefilelabels.moc"
