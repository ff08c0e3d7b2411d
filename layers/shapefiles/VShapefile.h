#pragma once

#include "app/ZPoint4D.h"
#include "framework/VObject.h"

#include <QList>
#include <QPointF>
#include <QVector>

#include <functional>
#include <vector>

class ShapeClassifier;
class ShapePoly;
class XShapeItem;
class ZShapeData;
class vtkFloatArray;
class vtkLookupTable;
class vtkPolyData;
class vtkPoints;
class vtkPolyDataMapper;
class vtkTexture;

// The map visual of one shapefile layer. Point records become textured
// squares of the layer's point symbol, line records polylines, polygon
// records filled rings with outlines, each coloured by its class in the
// layer's symbology; records of a hidden class are left out, and labels come
// from one attribute field. It is rebuilt for every view: only records whose
// box meets the view are drawn, long rings and line parts are thinned to
// what a pixel can show, and a layer outside the view or too small in it
// costs one box test.
//
// All records drawn by a rebuild share one point set, one geometry actor
// (first collection) and at most one label actor (fourth collection). Each
// drawn record owns a contiguous run of point ids; the range table maps a
// picked cell's first point back to its record. The visual reads the data
// object's shapes and keeps a little display state in them (outside the
// view, drawn or labelled, label size).
class VShapefile : public VObject
{
public:
    static constexpr int SymbolTextureCount = 11;

    // One drawn record: its first and last point id and its record index.
    struct RecordRange
    {
        int first;
        int last;
        int record;
    };

    // The item (null for none) becomes the owning tree item.
    VShapefile(XShapeItem* item, ZShapeData* data);
    ~VShapefile() override;

    // Rebuild (false, true).
    bool Build() override;
    // Redraws the layer for the current view; the first argument is the
    // render flag of the highlight refresh at its end. True when nothing
    // had to be drawn (layer outside the view or too small in it) or the
    // geometry pass succeeded; false for a layer without records or of a
    // type that is not drawn.
    bool Rebuild(bool renderHighlight, bool render) override;
    // The record index under a picked cell of the geometry actor, as
    // decimal text; empty when nothing is drawn or no record holds the cell.
    QString pickedFeatureId(vtkProp* prop, vtkIdType cellId) override;
    // The picked record in white above the records that share its "Identify
    // By" value in grey, as the two highlight actors of the application state.
    void highlightFeature(const QString& featureId, bool render) override;
    // The yellow label of the record under the resting mouse, at the
    // mouse's map position; true when one was shown.
    bool onFeaturePicked(const QString& featureId) override;

    // The eleven point-symbol textures, made once.
    virtual void createSymbolTextures();
    // Rebuild (false, true).
    virtual bool rebuildAll();

    // The record's class in the symbology; -1 when it is not drawn.
    float classIndex(int record) const;
    // One colour per class (unique entries, graduated breaks, or the two
    // symbol colours), over the range 0 .. entries - 1. The caller releases it.
    vtkLookupTable* createLookupTable() const;

    // Line labels along one part P(from) .. P(to - 1): the first early, the
    // next spacing after the end of the one before, each where the next
    // labelWidth map units of the part run straight (within 10 degrees) and
    // its start lies in the view (xmin, ymin, xmax, ymax); a label pointing
    // left starts at its other end, turned by 180 degrees, so that it never
    // reads upside down. Anchors carry z and the angle.
    static QList<ZPoint4D> lineLabelAnchors(const QVector<QPointF>& points, int from, int to, double labelWidth,
        double spacing, const double view[4], double z);
    // Where a label that starts at distance g along the walk (q, on the
    // segment that ends at P(j), the walk's distance at P(j) being d) ends
    // after labelWidth: the end point and the index of the vertex that ends
    // its segment; false when the part ends first or, for a label over
    // several segments, when its direction differs from that of the segment
    // it starts on by 10 degrees or more.
    static bool findLabelEnd(const QVector<QPointF>& points, double d, double labelWidth, double g, const QPointF& q,
        int j, int to, QPointF* end, int* endIndex);
    // The label position of a polygon: the centroid of its first clockwise
    // ring (an outer ring), else of the last ring with an area; false when
    // every ring has an area of 0.
    static bool polygonLabelCentre(const QVector<QPointF>& points, const QVector<int>& parts, QPointF* centre);

    ZShapeData* m_Data;
    int m_LineCount = 0;
    int m_PolygonCount = 0;
    int m_PointCount = 0;
    std::vector<RecordRange> m_RecordRanges;    // in drawing order, sorted by first point id
    vtkPolyDataMapper* m_Mapper = nullptr;      // of the geometry actor; null when nothing is drawn
    vtkTexture* m_SymbolTextures[SymbolTextureCount];
    double m_LayerDiagonal = 0.0;

private:
    // The plane of the layer and of its labels; map units per pixel at a height.
    double layerHeight() const;
    double labelHeight() const;
    double unitsPerPixel(double height) const;
    bool pointOutside(double x, double y) const;
    bool boxOutside(const double box[4]) const;
    // The scale of labels in map units per font pixel, 0 when the layer
    // draws no map labels at this zoom (the threshold in map units per pixel).
    double labelScale(double threshold) const;
    QString labelText(int record) const;
    QString identifyText(int record) const;
    // The geometry actor of the poly data, its mapper kept for picks.
    void addGeometryActor(vtkPolyData* data, double lineWidth, vtkTexture* texture, bool axisScale);
    // The colour of the labels, red, green and blue 0..1.
    void labelColour(double colour[3]) const;

    // The first pass shared by lines and polygons: each record of the kind
    // in view (the first always) and in a shown class adds its points at z
    // with its class as scalar, then the cells of its parts (cells, with
    // the id of its first point), and its range. The number drawn.
    int addPolyRecords(bool polygons, const ShapeClassifier& classes, float z, vtkPoints* points,
        vtkFloatArray* scalars, const std::function<void(const ShapePoly&, vtkIdType)>& cells);
    bool buildPoints(const ShapeClassifier& classes);
    bool buildPolylines(const ShapeClassifier& classes);
    bool buildPolygons(const ShapeClassifier& classes);
    void labelPoints();
    void labelPolylines(const ShapeClassifier& classes);
    void labelPolygons(const ShapeClassifier& classes);

    // The line or polygon records with points whose "Identify By" value is
    // the group's, whatever their class.
    QList<const ShapePoly*> polyGroup(const QString& group) const;
    void highlightPoint(int record, double z);
    void highlightPointGroup(const QString& group, double z);
    void highlightPolyline(int record, double z);
    void highlightPolylineGroup(const QString& group, double z);
    void highlightPolygon(int record, double z);
    void highlightPolygonGroup(const QString& group, double z);
    // One highlight actor from the poly data, stored in the slot and added
    // to the main renderer.
    void storeHighlight(vtkPolyData* data, double grey, double lineWidth, vtkTexture* texture, int slot,
        bool render);

    double m_View[4] = { 0, 0, 0, 0 };  // xmin, ymin, xmax, ymax of the last rebuild
};
