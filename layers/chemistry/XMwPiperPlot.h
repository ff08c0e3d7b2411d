#pragma once

#include "layers/chemistry/XPiperPlot.h"

class XStationItem;

// The multi-site Piper plot of a well collection: the collection's selected,
// displayed and shown wells in their Piper colours and symbols, named by
// their plain well numbers.
class XMwPiperPlot : public XPiperPlot
{
    Q_OBJECT
public:
    XMwPiperPlot(QWidget* parent, XStationItem* item);

    const PiperOptions* plotOptions() const override;

    XStationItem* m_StationItem;    // not owned

protected:
    bool collectionEmpty() const override;
    void eligibleSites(std::vector<Site>& sites) const override;
    QString idLine(const Site& site) const override;
    PiperDrawing::LegendLayout legendLayout() const override;
};
