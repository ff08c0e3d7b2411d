#pragma once

#include "framework/VObject.h"

#include <QMap>
#include <QString>
#include <QVector>

#include <vtkSmartPointer.h>

class PiperSite;
class XObjectItem;
class ZPiper;

// The map visual of a Piper layer: one textured square per site (green
// wells, blue stations), one actor per kind holding all its squares, one
// label actor per kind, selection squares, the pick cross and the pick
// label. While a site of the layer is picked and the view is zoomed in, the
// cluster of sites overlapping it is fanned out round its centre with a
// line from each site's own position. Sizes are screen pixels turned into
// world units at the layer's depth.
class VPiper : public VObject
{
public:
    // Screen pixels per world unit below which the view counts as zoomed in.
    static constexpr double ZoomedInScale = 7.0;

    VPiper(XObjectItem* item, ZPiper* data);
    ~VPiper() override;

    // Rebuild without rendering.
    bool Build() override;
    // Builds both kinds and the selection squares; nothing while zoomed far
    // out (the pick is released then).
    bool Rebuild(bool render);
    bool Rebuild(bool option, bool render) override;
    // The site of the picked cell of a kind's actor; empty when none.
    QString pickedFeatureId(vtkProp* prop, vtkIdType cellId) override;
    void refreshActors() override;
    void refreshOverlay() override;
    void showFeatureProperties(const QString& id) override;
    void highlightFeature(const QString& id, bool render) override;
    bool onFeaturePicked(const QString& id) override;
    void drawOverlay() override;
    // The squares and labels of one kind (0 wells, 1 stations).
    void buildKind(int kind);

    // World units per screen pixel at the layer's depth, at least 0.1.
    double pixelScale() const;
    double depth() const;

    ZPiper* m_Data;
    QMap<int, vtkProp*> m_PropByKind;   // the squares' actor of each kind built

private:
    bool drawable(const PiperSite& site, int kind) const;
    // Puts every site at home, then fans out the cluster round the picked
    // site when there is one to fan; the lines go into the main collection.
    void placeSites(double s);

    double m_Extent[4] = { 0, 0, 0, 0 };        // xmin, xmax, ymin, ymax of the build
    QVector<QString> m_CellSites[2];            // per kind: the site of each square cell
    vtkSmartPointer<vtkTexture> m_Textures[2];  // per kind, made on first use
};
