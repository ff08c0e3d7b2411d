/*
 * Tests the label-quad builders, which add a single non-pickable actor per successful call to a
 * prop collection. The actor holds one four-point quad per icon or placed glyph, in one shared
 * poly data. Helpers take an actor, run its mapper input and read back polygons, point coordinates
 * and texture coordinates. LabelFont writes a two-glyph bitmap font into a temporary program-data
 * folder and points XUtility at that folder only while the BitmapFont is built. Guard tests check
 * that invalid arguments add no actor.
 */
#include "app/BitmapFont.h"
#include "app/XUtility.h"
#include "app/ZPoint3D.h"
#include "app/ZPoint4D.h"
#include "framework/labelQuads.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <vtkActor.h>
#include <vtkAlgorithm.h>
#include <vtkCellArray.h>
#include <vtkDataArray.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkPropCollection.h>
#include <vtkProperty.h>
#include <vtkSmartPointer.h>
#include <vtkTexture.h>

namespace {
vtkActor* actorAt(vtkPropCollection* props, int index)
{
    return vtkActor::SafeDownCast(props->GetItemAsObject(index));
}

// The poly data the actor draws.
vtkPolyData* geometryOf(vtkActor* actor)
{
    vtkMapper* mapper = actor->GetMapper();
    // The upstream algorithm is updated first, so the geometry is read after the pipeline has
    // produced it.
    mapper->GetInputAlgorithm()->Update();
    return vtkPolyData::SafeDownCast(mapper->GetInputDataObject(0, 0));
}

// Point ids of every polygon, four per quad.
QList<QList<vtkIdType>> quadsOf(vtkPolyData* data)
{
    QList<QList<vtkIdType>> quads;
    vtkCellArray* polys = data->GetPolys();
    polys->InitTraversal();
    vtkIdType count = 0;
    const vtkIdType* ids = nullptr;
    // Cells are collected in traversal order with all their ids, so a cell that is not a quad
    // would show up as a list of the wrong length.
    while (polys->GetNextCell(count, ids)) {
        QList<vtkIdType> quad;
        for (vtkIdType i = 0; i < count; ++i)
            quad << ids[i];
        quads << quad;
    }
    return quads;
}

QList<double> pointOf(vtkPolyData* data, vtkIdType id)
{
    double p[3];
    data->GetPoint(id, p);
    return { p[0], p[1], p[2] };
}

QList<double> textureOf(vtkPolyData* data, vtkIdType id)
{
    double t[2];
    // Reads the two texture components stored for the point.
    data->GetPointData()->GetTCoords()->GetTuple(id, t);
    return { t[0], t[1] };
}

// A bitmap font of two glyphs on a 128 x 64 page: A at offset (1, 3),
// 12 x 15, advance 13; the blank advances 6.
class LabelFont
{
public:
    LabelFont()
    {
        QDir(m_Folder.path()).mkpath(QStringLiteral("Fonts"));
        {
            QFile file(m_Folder.filePath(QStringLiteral("Fonts/label20.fnt")));
            if (file.open(QIODevice::WriteOnly)) {
                // Glyph A sits at page pixel (10, 4), is 12 x 15, and is drawn at offset (1, 3)
                // with advance 13. The blank has an advance of 6 and no size.
                file.write(R"(<font><common lineHeight="24" base="19" scaleW="128" scaleH="64" pages="1"/><chars>
<char id="32" xadvance="6"/>
<char id="65" x="10" y="4" width="12" height="15" xoffset="1" yoffset="3" xadvance="13"/>
</chars></font>)");
            }
        }
        // The data folder is set only around the BitmapFont construction, whose name and size
        // match the file written above, and is then reset so other tests do not read from the
        // temporary folder.
        XUtility::setProgramDataFolder(m_Folder.path());
        font = std::make_unique<BitmapFont>(QStringLiteral("label"), 20);
        XUtility::setProgramDataFolder(QString());
    }

    std::unique_ptr<BitmapFont> font;

private:
    QTemporaryDir m_Folder;
};
} // namespace

class TestLabelQuads : public QObject
{
    Q_OBJECT
private slots:
    void pointRecords();
    void oneIcon();
    void iconGuards();
    void iconsInOneActor();
    void textLabelsInOneActor();
    void textLabelGuards();
    void unplaceableCharactersLeaveNoQuads();
    void rotatedTextLabels();
};

void TestLabelQuads::pointRecords()
{
    const QList<ZPoint3D> anchors { ZPoint3D(1, 2, 3), ZPoint3D() };
    QList<ZPoint3D> copy = anchors;
    // Changing the copy must leave the original list alone, so the points are held by value.
    copy[0].x = 9;
    QCOMPARE(anchors.at(0).x, 1.0);
    QCOMPARE(anchors.at(1).z, 0.0);
    const ZPoint4D turned(4, 5, 6, 90);
    QCOMPARE(turned.angle, 90.0);
    // A default ZPoint4D has angle 0, as a default ZPoint3D has zero z.
    QCOMPARE(ZPoint4D().angle, 0.0);
}

void TestLabelQuads::oneIcon()
{
    vtkNew<vtkPropCollection> props;
    vtkNew<vtkTexture> texture;
    double center[3] = { 100, 200, -5 };
    double color[3] = { 1.0, 0.5, 0.0 };
    // Size 4 is the half-width, so centre (100, 200) gives corners from 96 to 104 in x and 196 to
    // 204 in y, with z kept at -5.
    addIcon(props, center, 4.0, texture, color, 0.75);
    QCOMPARE(props->GetNumberOfItems(), 1);

    vtkActor* actor = actorAt(props, 0);
    QVERIFY(actor);
    QVERIFY(!actor->GetPickable());
    QVERIFY(actor->GetVisibility());
    QCOMPARE(actor->GetTexture(), texture.Get());
    QCOMPARE(actor->GetProperty()->GetOpacity(), 0.75);
    QCOMPARE(actor->GetProperty()->GetInterpolation(), VTK_PHONG);
    double rgb[3];
    actor->GetProperty()->GetColor(rgb);
    QCOMPARE(QList<double>({ rgb[0], rgb[1], rgb[2] }), QList<double>({ 1.0, 0.5, 0.0 }));

    vtkPolyData* data = geometryOf(actor);
    QCOMPARE(data->GetNumberOfPoints(), vtkIdType(4));
    QCOMPARE(data->GetPoints()->GetDataType(), VTK_DOUBLE);
    const QList<QList<vtkIdType>> quads = quadsOf(data);
    QCOMPARE(quads.size(), 1);
    const QList<QList<double>> corners { { 96, 196, -5 }, { 104, 196, -5 }, { 104, 204, -5 }, { 96, 204, -5 } };
    const QList<QList<double>> textures { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } };
    for (int i = 0; i < 4; ++i) {
        // The corners run counter-clockwise from the lower left, with texture coordinates (0,0),
        // (1,0), (1,1), (0,1).
        QCOMPARE(pointOf(data, quads[0][i]), corners[i]);
        QCOMPARE(textureOf(data, quads[0][i]), textures[i]);
    }
}

void TestLabelQuads::iconGuards()
{
    vtkNew<vtkPropCollection> props;
    double center[3] = { 0, 0, 0 };
    double color[3] = { 1, 1, 1 };
    // A size of zero or below, a null collection, an empty point list and a null collection with
    // points each add nothing.
    addIcon(props, center, 0.0, nullptr, color, 1.0);
    addIcon(props, center, -1.0, nullptr, color, 1.0);
    addIcon(nullptr, center, 1.0, nullptr, color, 1.0);
    addIcons(props, {}, 1.0, nullptr, color, 1.0);
    addIcons(nullptr, { ZPoint3D() }, 1.0, nullptr, color, 1.0);
    QCOMPARE(props->GetNumberOfItems(), 0);

    // Without a texture the square is drawn in its colour alone.
    addIcon(props, center, 1.0, nullptr, color, 1.0);
    QCOMPARE(props->GetNumberOfItems(), 1);
    QVERIFY(!actorAt(props, 0)->GetTexture());
}

void TestLabelQuads::iconsInOneActor()
{
    vtkNew<vtkPropCollection> props;
    double color[3] = { 0, 0, 1 };
    // Both squares go into one actor, with ids 0-3 and 4-7. Half-size 2 moves the lower-left
    // corner of (10, 20) to (8, 18).
    addIcons(props, { ZPoint3D(0, 0, 1), ZPoint3D(10, 20, 1) }, 2.0, nullptr, color, 1.0);
    QCOMPARE(props->GetNumberOfItems(), 1);
    vtkPolyData* data = geometryOf(actorAt(props, 0));
    const QList<QList<vtkIdType>> quads = quadsOf(data);
    QCOMPARE(quads.size(), 2);
    QCOMPARE(quads[0], (QList<vtkIdType> { 0, 1, 2, 3 }));
    QCOMPARE(quads[1], (QList<vtkIdType> { 4, 5, 6, 7 }));
    // The lower-left corner of each square carries the texture origin.
    QCOMPARE(pointOf(data, quads[0][0]), (QList<double> { -2, -2, 1 }));
    QCOMPARE(pointOf(data, quads[1][0]), (QList<double> { 8, 18, 1 }));
    QCOMPARE(textureOf(data, quads[1][0]), (QList<double> { 0, 0 }));
    QCOMPARE(textureOf(data, quads[1][2]), (QList<double> { 1, 1 }));
    QVERIFY(!actorAt(props, 0)->GetPickable());
}

void TestLabelQuads::textLabelsInOneActor()
{
    LabelFont label;
    vtkNew<vtkPropCollection> props;
    vtkNew<vtkTexture> texture;
    double color[3] = { 1.0, 1.0, 0.0 };
    // At scale 2 the first label is A, the second is blank, and the third is A, blank, A. That
    // gives four quads in all, the third label's blank included.
    addTextLabels(props, { "A", " ", "A A" }, { ZPoint3D(100, 200, 0), ZPoint3D(), ZPoint3D(0, 0, 5) }, 2.0,
                  label.font.get(), texture, color, 0.5);
    QCOMPARE(props->GetNumberOfItems(), 1);
    vtkActor* actor = actorAt(props, 0);
    QVERIFY(!actor->GetPickable());
    QCOMPARE(actor->GetTexture(), texture.Get());
    QCOMPARE(actor->GetProperty()->GetOpacity(), 0.5);
    QCOMPARE(actor->GetProperty()->GetInterpolation(), VTK_PHONG);

    // The blank label leaves no points; the ids run on across labels. The
    // blank inside the third label is a quad of no size that moves the pen.
    vtkPolyData* data = geometryOf(actor);
    const QList<QList<vtkIdType>> quads = quadsOf(data);
    QCOMPARE(quads.size(), 4);
    for (int q = 0; q < 4; ++q)
        QCOMPARE(quads[q], (QList<vtkIdType> { 4 * q, 4 * q + 1, 4 * q + 2, 4 * q + 3 }));

    // Anchor at the text's top-left corner: x grows right, font y hangs down.
    QCOMPARE(pointOf(data, 0), (QList<double> { 102, 194, 0 }));
    // The opposite corner of the first A lies 12 and 15 glyph pixels away at scale 2: 102 + 24 =
    // 126 in x and 194 - 30 = 164 in y.
    QCOMPARE(pointOf(data, 2), (QList<double> { 126, 164, 0 }));
    // U is page x over width 128 and v is 1 minus page y over height 64, so the glyph's rows 4 to
    // 19 map from v near 1 downward.
    QCOMPARE(textureOf(data, 0), (QList<double> { 10.0 / 128, 1.0 - 4.0 / 64 }));
    QCOMPARE(textureOf(data, 2), (QList<double> { 22.0 / 128, 1.0 - 19.0 / 64 }));
    QCOMPARE(pointOf(data, 4), (QList<double> { 2, -6, 5 }));
    // The third label's second A starts after the first A's advance of 13 and the blank's 6, plus
    // its own offset of 1, all doubled: 2 * 20 = 40.
    QCOMPARE(pointOf(data, 12), (QList<double> { 2 * (1 + 13 + 6), -6, 5 }));
}

void TestLabelQuads::textLabelGuards()
{
    LabelFont label;
    BitmapFont* font = label.font.get();
    vtkNew<vtkPropCollection> props;
    double color[3] = { 1, 1, 1 };
    double point[3] = { 0, 0, 0 };
    const QList<ZPoint3D> two { ZPoint3D(), ZPoint3D() };
    // Three texts for two points, empty lists, a null collection, a null font, mismatched rotated
    // lists, a blank-only text, a character the font lacks, and a single label with a null
    // collection or null font each add nothing.
    addTextLabels(props, { "A", "A", "A" }, two, 1.0, font, nullptr, color, 1.0);
    addTextLabels(props, {}, {}, 1.0, font, nullptr, color, 1.0);
    addTextLabels(nullptr, { "A", "A" }, two, 1.0, font, nullptr, color, 1.0);
    addTextLabels(props, { "A", "A" }, two, 1.0, nullptr, nullptr, color, 1.0);
    addRotatedTextLabels(props, { "A" }, { ZPoint4D(), ZPoint4D() }, 1.0, font, nullptr, color, 1.0);
    addTextLabel(props, QStringLiteral(" \t"), point, 1.0, font, nullptr, color, 1.0);
    addTextLabel(props, QStringLiteral("\u4e2d"), point, 1.0, font, nullptr, color, 1.0);
    addTextLabel(nullptr, QStringLiteral("A"), point, 1.0, font, nullptr, color, 1.0);
    addTextLabel(props, QStringLiteral("A"), point, 1.0, nullptr, nullptr, color, 1.0);
    QCOMPARE(props->GetNumberOfItems(), 0);

    // Blank labels only: the actor is still made, without cells.
    addTextLabels(props, { "", "  " }, two, 1.0, font, nullptr, color, 1.0);
    QCOMPARE(props->GetNumberOfItems(), 1);
    QCOMPARE(geometryOf(actorAt(props, 0))->GetNumberOfCells(), vtkIdType(0));

    addTextLabel(props, QStringLiteral("A"), point, 1.0, font, nullptr, color, 1.0);
    // A second call adds a second actor rather than extending the first.
    QCOMPARE(props->GetNumberOfItems(), 2);
    QCOMPARE(quadsOf(geometryOf(actorAt(props, 1))).size(), 1);
}

void TestLabelQuads::unplaceableCharactersLeaveNoQuads()
{
    LabelFont label;
    vtkNew<vtkPropCollection> props;
    double color[3] = { 1, 1, 1 };
    // The character missing from the font and the NUL are skipped without a quad. That leaves
    // three A quads and 12 points, all ids in range.
    addTextLabels(props, { QStringLiteral("A\u4e2dA"), QString("A") + QChar(0) }, { ZPoint3D(), ZPoint3D() }, 1.0,
                  label.font.get(), nullptr, color, 1.0);
    vtkPolyData* data = geometryOf(actorAt(props, 0));
    const QList<QList<vtkIdType>> quads = quadsOf(data);
    QCOMPARE(quads.size(), 3);
    QCOMPARE(data->GetNumberOfPoints(), vtkIdType(12));
    for (const QList<vtkIdType>& quad : quads) {
        for (vtkIdType id : quad)
            QVERIFY(id >= 0 && id < data->GetNumberOfPoints());
    }
    // The second A follows the first at one advance.
    QCOMPARE(pointOf(data, 4), (QList<double> { 14, -3, 0 }));
}

void TestLabelQuads::rotatedTextLabels()
{
    LabelFont label;
    double color[3] = { 1, 1, 1 };
    vtkNew<vtkPropCollection> props;
    addRotatedTextLabels(props, { "A", "A" }, { ZPoint4D(10, 20, 1, 0), ZPoint4D(10, 20, 1, 90) }, 1.0,
                         label.font.get(), nullptr, color, 1.0);
    vtkNew<vtkPropCollection> plain;
    addTextLabels(plain, { "A" }, { ZPoint3D(10, 20, 1) }, 1.0, label.font.get(), nullptr, color, 1.0);

    vtkPolyData* data = geometryOf(actorAt(props, 0));
    vtkPolyData* unturned = geometryOf(actorAt(plain, 0));
    // The angle-0 label must match the unrotated label point for point, and the 90-degree label
    // adds four more points.
    QCOMPARE(data->GetNumberOfPoints(), vtkIdType(8));
    for (vtkIdType id = 0; id < 4; ++id) {
        QCOMPARE(pointOf(data, id), pointOf(unturned, id));
        QCOMPARE(textureOf(data, id), textureOf(unturned, id));
    }

    // Turned a quarter counter-clockwise about the anchor, the text runs
    // toward +y: the glyph's offset (1, 3) goes from (+1, -3) to (+3, +1).
    const QList<QList<double>> turned { { 13, 21, 1 }, { 13, 33, 1 }, { 28, 33, 1 }, { 28, 21, 1 } };
    // The opposite corner's offset of (13, -18) turns to (18, 13), giving (28, 33). The tolerance
    // absorbs rounding in the quarter-turn sine and cosine.
    for (int i = 0; i < 4; ++i) {
        const QList<double> p = pointOf(data, 4 + i);
        for (int axis = 0; axis < 3; ++axis)
            QVERIFY2(qAbs(p[axis] - turned[i][axis]) < 1e-9, qPrintable(QString::number(i)));
        QCOMPARE(textureOf(data, 4 + i), textureOf(unturned, i));
    }
}

// No GUI application object is needed here, since only VTK objects and a font file are built.
QTEST_GUILESS_MAIN(TestLabelQuads)
#include "tst_labelquads.moc"
