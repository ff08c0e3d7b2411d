#pragma once

#include "framework/CrowdSpread.h"
#include "framework/VObject.h"
#include "app/ZPoint3D.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

class XObjectItem;
class ZObjectData;

// The map visual shared by the site layers of the public data services:
// the site icons, the fan of the crowd round the picked site, the labels,
// squares round the selected sites, the cross on the picked site and the
// yellow hover label. Sizes are screen pixels; nothing is drawn from 1500
// map units per pixel on. How a family's sites are placed, drawn and
// picked stays with the family.
class PublicSiteVisual : public VObject
{
public:
    static constexpr double HiddenUnitsPerPixel = 1500.0;

    ~PublicSiteVisual() override;

    // Rebuild without rendering.
    bool Build() override;
    // Empties all four collections; below 1500 map units per pixel the
    // icons, fan, labels, pick cross and selection squares, else nothing and
    // the pick is released. Always true; the first argument is not used.
    bool Rebuild(bool option, bool render) override;
    // The icons, the fan and its lines, and the labels.
    virtual void rebuildGlyphs() = 0;
    // Squares round the selected, displayed sites.
    void drawOverlay() override;
    void refreshOverlay() override;
    void refreshActors() override;
    void highlightFeature(const QString& featureId, bool render) override;
    // The yellow label of the site; true when a non-empty label was drawn.
    bool onFeaturePicked(const QString& featureId) override;

    // z of the layer's sites.
    virtual double depth() const = 0;
    // The map units of one pixel at the layer's depth (unclamped), and the
    // pixel size px = max(0.1, that).
    double unitsPerPixel() const;
    double pixelScale() const;

protected:
    // Where a site is drawn, and its label.
    struct SiteMark
    {
        double x = 0.0;
        double y = 0.0;
        bool selected = false;
        QString label;
    };

    PublicSiteVisual(XObjectItem* item, ZObjectData* data);

    // A new build: the family's record of the last one emptied.
    virtual void resetBuild() = 0;
    // Before the glyphs of a build that draws.
    virtual void prepareGlyphs();
    // The site's mark; false for an id the layer does not hold.
    virtual bool siteMark(const QString& featureId, SiteMark& mark) const = 0;
    // The centres of the selected sites to square, at the layer's depth.
    virtual QList<ZPoint3D> selectionCentres() = 0;
    // The "Display Label" choice: 3 is never.
    virtual int labelDisplay() const = 0;

    // The label's offset from a site's centre, in pixels.
    static double labelGap(bool selected) { return selected ? 7.0 : 1.0; }
    // Whether this layer holds the pick while the map is zoomed in below
    // limit pixels: only then is the crowd round it fanned out.
    bool fansPick(double px, double limit) const;
    // Fans the crowd round (cx, cy) out and adds the leader lines; answers
    // the members' indexes among the candidates.
    QVector<int> fanOut(const QVector<CrowdSpread::Site>& candidates, double cx, double cy, double px);
    // The id of the site picked on the map.
    static QString pickedSiteId();
    // While this layer holds the pick below limit pixels, the crowd round
    // the picked site is fanned out: the candidates are the sites whose flag
    // is set, in map order, at their x and y members (moved in place). The
    // crowd's sites come back; none without such a pick.
    template <class Site>
    QVector<Site*> fanPickedCrowd(QMap<QString, Site>& sites, bool Site::*flag, double Site::*x, double Site::*y,
        double px, double limit)
    {
        QVector<Site*> crowd;
        if (!fansPick(px, limit))
            return crowd;
        const auto picked = sites.constFind(pickedSiteId());
        if (picked == sites.cend())
            return crowd;
        QVector<CrowdSpread::Site> candidates;
        QVector<Site*> members;
        for (Site& site : sites) {
            if (!(site.*flag))
                continue;
            candidates.append(CrowdSpread::Site { &(site.*x), &(site.*y) });
            members.append(&site);
        }
        for (int i : fanOut(candidates, (*picked).*x, (*picked).*y, px))
            crowd.append(members.at(i));
        return crowd;
    }
    // The mark of the site of the id, drawn at its x and y members and
    // labelled label(site); false for an id not among the sites.
    template <class Site, class Label>
    static bool markOf(const QMap<QString, Site>& sites, const QString& id, double Site::*x, double Site::*y,
        Label label, SiteMark& mark)
    {
        const auto found = sites.constFind(id);
        if (found == sites.cend())
            return false;
        mark.x = (*found).*x;
        mark.y = (*found).*y;
        mark.selected = found->m_Selected;
        mark.label = label(*found);
        return true;
    }
    // The id of the cellId-th site, in map order, whose flag is set; empty
    // when there are fewer.
    template <class Site>
    static QString idOfCell(const QMap<QString, Site>& sites, bool Site::*flag, vtkIdType cellId)
    {
        vtkIdType n = 0;
        for (const Site& site : sites) {
            if (!(site.*flag))
                continue;
            if (n == cellId)
                return site.m_SiteID;
            ++n;
        }
        return QString();
    }
    // The white site labels at their anchors.
    void addSiteLabels(const QStringList& labels, const QList<ZPoint3D>& anchors, double px);
    // The layer's opacity, a fraction.
    double opacityFraction() const;
};
