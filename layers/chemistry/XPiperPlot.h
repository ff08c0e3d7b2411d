#pragma once

#include "layers/chemistry/PiperDrawing.h"
#include "layers/chemistry/XPiperPlotWidget.h"

#include <QColor>
#include <QString>

#include <functional>
#include <vector>

class DBPiperDiagramData;
class XPiperItem;

// The multi-site Piper diagram of a Piper layer: every sample of the current
// time period of each site that is selected, displayed and shown, in the
// site's colour and symbol, highlighted sites outlined again, a legend of the
// sites, and while the button is held the nearest sample marked with its
// values; the release announces that sample's site. The collection and the
// texts that name its sites are virtual, so the well and station forms only
// say how to read their own collection.
class XPiperPlot : public XPiperPlotWidget
{
    Q_OBJECT
public:
    // What the plot reads of one site.
    struct Site
    {
        QString id;
        QString name;
        QString comment;
        QColor color;
        int symbolKind = 2;
        int kind = 0;           // 0 well, 1 surface-water station
        bool highlighted = false;
    };

    // The samples of a site; null when there are none to read.
    using SiteDataLookup = std::function<const DBPiperDiagramData*(const QString& siteID)>;

    XPiperPlot(QWidget* parent, XPiperItem* item);

    // The dialog's sample lookup (it fetches and keeps each site's samples).
    void setSiteDataLookup(SiteDataLookup lookup);

    const PiperOptions* plotOptions() const override;
    void drawDiagram(QPainter& painter) override;
    void DrawPickedSample(QPainter& painter) override;
    QString releasedID() const override;

    void DrawFrame(QPainter& painter);
    // First every eligible site, then the highlighted ones again.
    void DrawSites(QPainter& painter);
    // The site's samples of the current time period (both ends included);
    // nothing without a current period or without samples.
    void DrawSiteSamples(QPainter& painter, const QString& siteID, const QColor& fill, const QColor& outline,
        int size, int penWidth, int kind);
    void DrawLegend(QPainter& painter);

    QString m_CurrentSiteID;    // the site of the last pick; set by the dialog too
    XPiperItem* m_Item;         // not owned

protected:
    // Whether the collection holds no site at all.
    virtual bool collectionEmpty() const;
    // The sites whose selected, displayed and shown flags are set, in key order.
    virtual void eligibleSites(std::vector<Site>& sites) const;
    virtual const DBPiperDiagramData* siteSamples(const QString& siteID) const;
    // The first line of the value box.
    virtual QString idLine(const Site& site) const;
    virtual PiperDrawing::LegendLayout legendLayout() const;
    // The legend of a well or station collection: its titles, the second
    // column at 975 and the third at 1175, the header in bold 30 px.
    static PiperDrawing::LegendLayout collectionLegendLayout(const QString& idTitle, const QString& nameTitle);

private:
    SiteDataLookup m_SiteData;
    std::vector<Site> m_Sites;                      // reused by every paint
    std::vector<PiperDrawing::LegendRow> m_Rows;    // reused by every paint
};
