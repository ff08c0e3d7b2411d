/*
 * Builds VTK actors for map labels and icons out of flat textured quads. QuadMesh gathers points,
 * texture coordinates and the four point ids of every quad. Each public function fills one mesh
 * through appendText or appendSquare, then calls addActor once, which wraps the mesh in poly data,
 * a mapper and an actor inside the caller's prop collection. addLabelMesh is the loop shared by
 * plain and rotated labels, which differ only in the function giving each anchor's angle. Every
 * entry point first turns off VTK warning display, a process-wide setting.
 */
#include "framework/labelQuads.h"

#include "app/BitmapFont.h"

#include <QtMath>

#include <vtkActor.h>
#include <vtkDoubleArray.h>
#include <vtkCellArray.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyDataMapper.h>
#include <vtkCellType.h>
#include <vtkPropCollection.h>
#include <vtkProperty.h>
#include <vtkTexture.h>
#include <vtkPolyData.h>

#include <cmath>
#include <vector>

namespace {
// The quads of one call: double-precision points, two-component texture
// coordinates, one four-point polygon cell per quad.
class QuadMesh
{
public:
    // The array layout must be fixed before the first insertion: double-precision coordinates and
    // two components per texture tuple.
    QuadMesh()
    {
        m_Points->SetDataTypeToDouble();
        m_TextureCoordinates->SetNumberOfComponents(2);
    }

    // Corners in the order of their texture coordinates.
    void appendQuad(const double corners[4][3], const double textureCoordinates[4][2])
    {
        for (int i = 0; i < 4; ++i) {
            // Points and texture tuples are appended in lockstep, so the point id returned here is
            // also the index of its texture coordinate.
            m_Quads.push_back(m_Points->InsertNextPoint(corners[i]));
            m_TextureCoordinates->InsertNextTuple(textureCoordinates[i]);
        }
    }

    // An axis-aligned square in the x-y plane at the centre's height; centre (10, 20, 5) with half
    // size 2 gives corners (8, 18), (12, 18), (12, 22), (8, 22), each mapped to one corner of the
    // whole texture.
    void appendSquare(const double center[3], double halfSize)
    {
        const double x = center[0];
        const double y = center[1];
        const double z = center[2];
        const double corners[4][3] = {
            { x - halfSize, y - halfSize, z },
            { x + halfSize, y - halfSize, z },
            { x + halfSize, y + halfSize, z },
            { x - halfSize, y + halfSize, z },
        };
        static const double textureCoordinates[4][2] = { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } };
        appendQuad(corners, textureCoordinates);
    }

    // The quads of one laid-out label at its anchor, turned by angle degrees
    // about the vertical axis through the anchor.
    void appendText(const QList<GlyphVertex>& vertices, double anchorX, double anchorY, double anchorZ,
                    double scale, double angle)
    {
        const double radians = qDegreesToRadians(angle);
        const double cosine = std::cos(radians);
        const double sine = std::sin(radians);
        // Vertices are taken four at a time; a trailing group of fewer than four is dropped.
        for (int quad = 0; quad + 3 < vertices.size(); quad += 4) {
            double corners[4][3];
            double textureCoordinates[4][2];
            for (int i = 0; i < 4; ++i) {
                const GlyphVertex& vertex = vertices.at(quad + i);
                const double dx = scale * vertex.x;
                // Font layout grows y downward and world y grows upward, so the minus sign makes
                // the text hang below the anchor.
                const double dy = -scale * vertex.y;
                if (angle == 0.0) {
                    corners[i][0] = anchorX + dx;
                    corners[i][1] = anchorY + dy;
                } else {
                    // Counter-clockwise rotation in the x-y plane; at 90 degrees an offset of (10,
                    // 0) becomes (0, 10).
                    corners[i][0] = anchorX + dx * cosine - dy * sine;
                    corners[i][1] = anchorY + dx * sine + dy * cosine;
                }
                corners[i][2] = anchorZ;
                textureCoordinates[i][0] = vertex.u;
                textureCoordinates[i][1] = vertex.v;
            }
            appendQuad(corners, textureCoordinates);
        }
    }

    // One actor over the mesh, configured alike for every quad call, added
    // to the collection; the collection keeps it alive.
    void addActor(vtkPropCollection* props, vtkTexture* texture, const double color[3], double opacity)
    {
        // The quads go straight into poly data: a geometry filter over an
        // unstructured grid would cost a pass and may reorder the cells.
        vtkNew<vtkCellArray> polygons;
        // appendQuad always pushes four ids, so this division is exact.
        const vtkIdType quads = vtkIdType(m_Quads.size() / 4);
        polygons->AllocateExact(quads, 4 * quads);
        for (vtkIdType quad = 0; quad < quads; ++quad)
            polygons->InsertNextCell(4, m_Quads.data() + 4 * quad);
        vtkNew<vtkPolyData> data;
        // The poly data takes references to the mesh's arrays, the mapper takes one to the poly
        // data and the actor one to the mapper. Once the collection holds the actor, the local
        // vtkNew handles and the QuadMesh can go without freeing anything the actor uses.
        data->SetPoints(m_Points);
        data->SetPolys(polygons);
        data->GetPointData()->SetTCoords(m_TextureCoordinates);

        vtkNew<vtkPolyDataMapper> mapper;
        mapper->SetInputData(data);

        vtkNew<vtkActor> actor;
        actor->SetMapper(mapper);
        actor->SetVisibility(true);
        actor->SetPickable(false);
        actor->GetProperty()->SetOpacity(opacity);
        actor->GetProperty()->SetInterpolationToPhong();
        actor->GetProperty()->SetColor(color[0], color[1], color[2]);
        // Without a texture the quads show only the plain colour.
        if (texture)
            actor->SetTexture(texture);
        props->AddItem(actor);
    }

private:
    vtkNew<vtkPoints> m_Points;
    vtkNew<vtkDoubleArray> m_TextureCoordinates;
    std::vector<vtkIdType> m_Quads;     // four point ids per quad
};
} // namespace

namespace {
// A quad mesh of every non-blank label at its anchor, turned by angleOf(anchor), as one actor.
template <typename Anchor, typename AngleOf>
void addLabelMesh(vtkPropCollection* props, const QStringList& labels, const QList<Anchor>& anchors, double scale,
                  BitmapFont* font, vtkTexture* texture, double color[3], double opacity, AngleOf angleOf)
{
    // Turned off before the checks, so even a rejected call changes the global setting.
    vtkObject::GlobalWarningDisplayOff();
    // Label i needs anchor i; lists of different lengths produce no actor at all.
    if (!props || !font || labels.isEmpty() || labels.size() != anchors.size())
        return;
    QuadMesh mesh;
    for (int i = 0; i < labels.size(); ++i) {
        // Whitespace-only labels are skipped, but i still advances, so later labels keep their own
        // anchors.
        if (labels.at(i).simplified().isEmpty())
            continue;
        const Anchor& anchor = anchors.at(i);
        mesh.appendText(font->layoutText(labels.at(i)), anchor.x, anchor.y, anchor.z, scale, angleOf(anchor));
    }
    // Reached even when every label was blank, which gives an actor with empty geometry.
    mesh.addActor(props, texture, color, opacity);
}
} // namespace

void addTextLabels(vtkPropCollection* props, QStringList labels, QList<ZPoint3D> anchors, double scale,
                   BitmapFont* font, vtkTexture* texture, double color[3], double opacity)
{
    addLabelMesh(props, labels, anchors, scale, font, texture, color, opacity, [](const ZPoint3D&) { return 0.0; });
}

void addRotatedTextLabels(vtkPropCollection* props, QStringList labels, QList<ZPoint4D> anchors, double scale,
                          BitmapFont* font, vtkTexture* texture, double color[3], double opacity)
{
    addLabelMesh(props, labels, anchors, scale, font, texture, color, opacity,
                 [](const ZPoint4D& anchor) { return anchor.angle; });
}

void addTextLabel(vtkPropCollection* props, QString text, double point[3], double scale, BitmapFont* font,
                  vtkTexture* texture, double color[3], double opacity)
{
    vtkObject::GlobalWarningDisplayOff();
    if (!props || !font || text.simplified().isEmpty())
        return;
    const QList<GlyphVertex> vertices = font->layoutText(text);
    // Unlike the list version, a text that the font lays out as no vertices adds no actor.
    if (vertices.isEmpty())
        return;
    QuadMesh mesh;
    mesh.appendText(vertices, point[0], point[1], point[2], scale, 0.0);
    mesh.addActor(props, texture, color, opacity);
}

void addIcon(vtkPropCollection* props, double center[3], double halfSize, vtkTexture* texture, double color[3],
             double opacity)
{
    vtkObject::GlobalWarningDisplayOff();
    // Written as a negated comparison so that a NaN half size is rejected too.
    if (!props || !(halfSize > 0.0))
        return;
    QuadMesh mesh;
    mesh.appendSquare(center, halfSize);
    mesh.addActor(props, texture, color, opacity);
}

void addIcons(vtkPropCollection* props, QList<ZPoint3D> centers, double halfSize, vtkTexture* texture,
              double color[3], double opacity)
{
    vtkObject::GlobalWarningDisplayOff();
    if (!props || centers.isEmpty())
        return;
    QuadMesh mesh;
    // qAsConst keeps the range loop from detaching the list copy.
    for (const ZPoint3D& point : qAsConst(centers)) {
        const double center[3] = { point.x, point.y, point.z };
        mesh.appendSquare(center, halfSize);
    }
    mesh.addActor(props, texture, color, opacity);
}
