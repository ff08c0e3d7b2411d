#pragma once

#include "app/ZPoint3D.h"
#include "framework/VObject.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <vtkSmartPointer.h>

class XObjectItem;
class ZEnvSiteData;

// What the three environmental-site visuals share: every site is a textured
// square of a fixed pixel size, one actor per drawn class (all its squares
// in one grid), one label actor per class with labels, a yellow hover label
// and the selection cross of the picked site. Each build rebuilds all, since
// the squares keep their pixel size; nothing is drawn from 300 map units per
// pixel on. A feature id is the record's index in the data object's list.
class VEnvSite : public VObject
{
public:
    static constexpr int MaxSymbolActors = 100;
    static constexpr double HiddenUnitsPerPixel = 300.0;
    static constexpr double ZoomedInScale = 7.0;

    VEnvSite(XObjectItem* item, ZEnvSiteData* data);
    ~VEnvSite() override;

    bool Build() override;
    // Always true; the first argument is ignored.
    bool Rebuild(bool option, bool render) override;
    bool Rebuild(bool render);
    void refreshActors() override;
    // The selection cross around the record; nothing for an id that is not a
    // record's index.
    void highlightFeature(const QString& featureId, bool render) override;
    // The yellow label of the record; true when a non-empty label was drawn.
    bool onFeaturePicked(const QString& featureId) override;

    // The families draw their classes; a class without a drawn site makes
    // no actor.
    virtual void buildSymbols() = 0;

    // z = -20 x layer, in single precision.
    double depth() const;
    // The map units of one pixel at the layer's depth (unclamped) and the
    // label and symbol scale s = max(0.1, that).
    double unitsPerPixel() const;
    double pixelScale() const;
    // Half a symbol's side in pixels: the size table's factor.
    virtual double symbolFactor() const = 0;
    // The record's index as an int; -1 when the id is no record's index.
    int recordIndex(const QString& featureId) const;
    // The map position of the record at the index.
    void sitePosition(int index, double& x, double& y) const { recordPosition(index, x, y); }
    virtual int recordCount() const = 0;

    int symbolActorCount = 0;
    vtkProp* symbolActors[MaxSymbolActors] = {};

protected:
    virtual void recordPosition(int index, double& x, double& y) const = 0;
    virtual QString labelText(int index) const = 0;
    // The half size of the selection cross for the scale.
    virtual double highlightHalfSize(double s) const;
    // The hover label's offset to the right of the site's centre.
    virtual double hoverOffset(double s) const;
    // Whether labels are drawn at this build's scale.
    bool labelsAtScale(double s) const;

    // One class of sites: the records that pass drawnIf (and lie in the
    // extent) become squares of half side h in one actor with the colour and
    // texture; their labels go into one label actor. The outOfView and drawn
    // flags of every record are rewritten. False when none was drawn.
    template <typename Record, typename DrawnIf>
    bool buildClass(QList<Record>& records, const double extent[4], double h, DrawnIf drawnIf, const double color[3],
        vtkTexture* texture, const double labelColor[3]);
    // The record under a pick of one class's actor, counting the actors of
    // the classes that drew something with k and the drawn sites before the
    // hit with n: the hit's index as text, or empty (walked on).
    template <typename Record, typename DrawnIf>
    QString pickInClass(QList<Record>& records, const double extent[4], DrawnIf drawnIf, vtkProp* prop,
        vtkIdType cellId, int& k);

    // The polygons of a grid of symbol squares as the surface an actor draws.
    static vtkSmartPointer<vtkPolyData> symbolSurface(vtkUnstructuredGrid* grid);

    ZEnvSiteData* m_SiteData;

private:
    // Adds the squares and labels of one class as its actors.
    void addClassActors(const QVector<double>& centres, double h, const QStringList& labels,
        const QList<ZPoint3D>& anchors, const double color[3], vtkTexture* texture, const double labelColor[3]);
    static bool outsideExtent(double x, double y, const double extent[4]);
};

template <typename Record, typename DrawnIf>
bool VEnvSite::buildClass(QList<Record>& records, const double extent[4], double h, DrawnIf drawnIf,
    const double color[3], vtkTexture* texture, const double labelColor[3])
{
    const double s = pixelScale();
    const bool labelled = labelsAtScale(s);
    QVector<double> centres;
    QStringList labels;
    QList<ZPoint3D> anchors;
    const float z = float(depth());
    for (int i = 0; i < records.size(); ++i) {
        Record& record = records[i];
        record.outOfView = outsideExtent(record.mapX, record.mapY, extent);
        record.drawn = !record.outOfView && drawnIf(record);
        if (!record.drawn)
            continue;
        centres << record.mapX << record.mapY;
        if (labelled) {
            labels << labelText(i);
            anchors << ZPoint3D(float(record.mapX + h), float(record.mapY), z);
        }
    }
    if (centres.isEmpty())
        return false;
    addClassActors(centres, h, labels, anchors, color, texture, labelColor);
    return true;
}

template <typename Record, typename DrawnIf>
QString VEnvSite::pickInClass(QList<Record>& records, const double extent[4], DrawnIf drawnIf, vtkProp* prop,
    vtkIdType cellId, int& k)
{
    bool any = false;
    for (Record& record : records) {
        record.outOfView = outsideExtent(record.mapX, record.mapY, extent);
        record.drawn = !record.outOfView && drawnIf(record);
        any = any || record.drawn;
    }
    if (!any)
        return QString();
    const bool hit = k < symbolActorCount && symbolActors[k] == prop;
    ++k;
    if (!hit)
        return QString();
    vtkIdType n = 0;
    for (int i = 0; i < records.size(); ++i) {
        if (!records.at(i).drawn)
            continue;
        if (n == cellId)
            return QString::number(i);
        ++n;
    }
    return QString();
}
