#include "framework/ZPoint3D.h"
#include "framework/ZPoint4D.h"
#include "framework/labelQuads.h"

#include <QtTest>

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
    data->GetPointData()->GetTCoords()->GetTuple(id, t);
    return { t[0], t[1] };
}
} // namespace

class TestLabelQuads : public QObject
{
    Q_OBJECT
private slots:
    void pointRecords();
    void oneIcon();
    void iconGuards();
    void iconsInOneActor();
};

void TestLabelQuads::pointRecords()
{
    const QList<ZPoint3D> anchors { ZPoint3D(1, 2, 3), ZPoint3D() };
    QList<ZPoint3D> copy = anchors;
    copy[0].x = 9;
    QCOMPARE(anchors.at(0).x, 1.0);
    QCOMPARE(anchors.at(1).z, 0.0);
    const ZPoint4D turned(4, 5, 6, 90);
    QCOMPARE(turned.angle, 90.0);
    QCOMPARE(ZPoint4D().angle, 0.0);
}

void TestLabelQuads::oneIcon()
{
    vtkNew<vtkPropCollection> props;
    vtkNew<vtkTexture> texture;
    double center[3] = { 100, 200, -5 };
    double color[3] = { 1.0, 0.5, 0.0 };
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
        QCOMPARE(pointOf(data, quads[0][i]), corners[i]);
        QCOMPARE(textureOf(data, quads[0][i]), textures[i]);
    }
}

void TestLabelQuads::iconGuards()
{
    vtkNew<vtkPropCollection> props;
    double center[3] = { 0, 0, 0 };
    double color[3] = { 1, 1, 1 };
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

QTEST_GUILESS_MAIN(TestLabelQuads)
#include "tst_labelquads.moc"
