#pragma once

#include "framework/XObjectItem.h"

#include <QColor>
#include <QPixmap>

class QDataStream;
class ShapePoly;
class ShapeRecord;
class ShapefileData;
class VShapefile;
class XShapeFolder;
class ZPolygon2D;
class ZShapeData;

// The tree item of one shapefile layer (type 106) in the "Shapefiles"
// folder, made from a shapefile on disk, from a shapefile of the project on
// the data service (downloaded into the user's folder) or from a project
// stream. It owns the layer's data object and visual and its two dock
// tables, builds its legend rows (one per class of the symbology), shows,
// hides and redraws the layer, fills the property table with a picked
// record, zooms to the layer, and turns a picked polygon into a saved view.
// m_Created is set once the visual was built.
class XShapeItem : public XObjectItem
{
    Q_OBJECT
public:
    static constexpr int TypeId = 106;

    // A layer from a shapefile the user chooses on disk.
    explicit XShapeItem(XShapeFolder* folder);
    // A layer read from a project stream positioned after its type key; a
    // layer of the service is downloaded again when its copy is missing or
    // older, and one whose project shapefile is gone is left without data.
    XShapeItem(XShapeFolder* folder, QDataStream& in, const QString& key);
    // A layer of a project shapefile of the service, with its defaults.
    XShapeItem(XShapeFolder* folder, ShapefileData* record);
    // Frees the project shapefile linked to it.
    ~XShapeItem() override;

    void setVisible(bool checked) override;
    void Show(bool render) override;
    void Hide(bool render) override;
    int type() const override;
    void contextMenu() override;
    // The menu of a picked polygon: a new saved view from it, or appended
    // to a checked view.
    void mapFeatureMenu(const QString& featureId) override;
    void OnClicked() override;
    void Redraw(bool render) override;
    // One row per class of the symbology, with its colour and shown flag.
    void legendPixmap() override;
    ZObjectData* data() override;

    // One legend row's picture: a square in the outline and fill colours
    // for points and polygons, a thick line in the fill colour for lines.
    QPixmap SymbolPixmap(const QColor& outline, const QColor& fill) const;
    // Shows or hides every class of the current style and redraws.
    void SetAllShapeTypesVisible(bool visible);
    // The outline of a polygon shape in map coordinates, its rings without
    // their closing points, rings of more than 30 points thinned to what
    // the current view can show.
    ZPolygon2D ShapeToPolygon(const ShapePoly* shape) const;

    XShapeFolder* m_Folder;
    ZShapeData* m_ShapeData = nullptr;      // owned; also m_Data
    VShapefile* m_ShapeVisual = nullptr;    // owned; also m_Visual
    QString m_PickedFeature;                // the record index last picked
    ShapeRecord* m_PickedShape = nullptr;   // the record of the last feature menu (not owned)

public slots:
    void CreateView();
    void AppendView();
    void showAllShapeTypes();
    void hideAllShapeTypes();
    void ZoomToShapefile();
    // The record was picked: the property table shows it and it is highlighted.
    void FeaturePicked(const QString& recordNumber, int callerId) override;
    void FeaturePicked(const QString& recordNumber);

private:
    // The file chosen on disk, its ".dbf" and ".prj" checked, loaded into
    // the data object; false when refused or cancelled.
    bool openFromDisk();
    // Downloads and loads the service's file; on failure tells the user
    // (unless cancelled) and removes the local copies.
    bool downloadAndLoad();
    // The visual built, the tables and legend rows made; newLayer checks
    // the item and sets the data object's flags.
    void finishLayer(bool newLayer);
    // Whether a polygon shape with points was picked for a view.
    ShapePoly* pickedPolygon() const;
};
