#pragma once

#include "charts/XTimeSeriesPlot.h"

class chartOptions;

// A time-series chart set up from a site collection's chart options, with a zoomer of its own
// that picks the collection's sites: the frame the viewers' charts share. The derived chart
// names its options and its zoomer class; the zoomer is deleted with the chart.
class OptionsTimeSeriesPlot : public XTimeSeriesPlot
{
    Q_OBJECT
public:
    ~OptionsTimeSeriesPlot() override;

    // A length title in the user's unit: every "[ft]" made "[m]" under unit system 2, otherwise
    // every "[m]" made "[ft]"; case is ignored.
    static QString titleInUserUnit(const QString& title);

protected:
    // Which axes take their range and step from the options.
    enum ScaledAxes { NoScaledAxes, BottomAndLeftAxes, BottomAndBothYAxes };

    // The plot defaults applied.
    OptionsTimeSeriesPlot(QWidget* parent, XObjectItem* owner);

    // Title, grid and canvas colour, the bottom and left axis titles, the date scale with its
    // labels aligned as given, and the ranges of the scaled axes (bottom in days).
    void setupFromOptions(const chartOptions& options, Qt::Alignment labelAlignment, ScaledAxes scaledAxes);

    // A zoomer on the canvas that picks the item's sites, installed as this chart's zoomer.
    template <class Zoomer, class Item>
    Zoomer* installSiteZoomer(Item* item)
    {
        auto* zoomer = new Zoomer(canvas());
        zoomer->m_Item = item;
        installZoomer(zoomer);
        return zoomer;
    }
};
