#pragma once

#include "charts/XTimeSeriesPlot.h"

#include <QString>

class XNWISItem;
class XNWISSeriesZoomer;

// The chart of an NWIS series viewer: the values of the layer's sites
// against dates, set up from the layer's chart options, whose y title is
// first brought to the user's unit system. The chart of each viewer gives
// it its zoomer (owned), which picks sites on the map and asks the viewer
// to rescale on a right click.
class XNWISSeriesPlot : public XTimeSeriesPlot
{
    Q_OBJECT
public:
    // A title with its unit label in the user's unit system.
    using TitleInUserUnit = QString (*)(const QString& title);

    ~XNWISSeriesPlot() override;

    // The title with the unit label of this chart's values in the user's
    // unit system.
    QString titleInUserUnit(const QString& title) const { return m_TitleInUserUnit(title); }

    XNWISItem* m_Item;
    XNWISSeriesZoomer* m_NWISZoomer = nullptr;  // owned; also m_Zoomer

protected:
    // The item must own its data object.
    XNWISSeriesPlot(QWidget* parent, XNWISItem* item, TitleInUserUnit titleInUserUnit);
    // Takes the zoomer made on this chart's canvas.
    void installNWISZoomer(XNWISSeriesZoomer* zoomer);

private:
    TitleInUserUnit m_TitleInUserUnit;
};
