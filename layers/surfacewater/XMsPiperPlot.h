#pragma once

#include "layers/chemistry/XPiperPlot.h"

class XSWStationItem;

// The multi-site Piper plot of a surface-water station collection: the
// collection's selected, displayed and shown stations in their Piper colours
// and symbols, named by their plain station numbers.
class XMsPiperPlot : public XPiperPlot
{
    Q_OBJECT
public:
    XMsPiperPlot(QWidget* parent, XSWStationItem* item);

    const PiperOptions* plotOptions() const override;

    XSWStationItem* m_StationItem;  // not owned

protected:
    bool collectionEmpty() const override;
    void eligibleSites(std::vector<Site>& sites) const override;
    QString idLine(const Site& site) const override;
    PiperDrawing::LegendLayout legendLayout() const override;
};
