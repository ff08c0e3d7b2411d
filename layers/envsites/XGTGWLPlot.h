#pragma once

#include "charts/OptionsTimeSeriesPlot.h"

class XGTGWLZoomer;
class XGTWellItem;

// The GeoTracker groundwater-level viewer's chart: the levels of the collection's wells against
// dates, set up from the collection's level chart options. Its zoomer (owned) picks wells on the
// map and rescales on a right click.
class XGTGWLPlot : public OptionsTimeSeriesPlot
{
    Q_OBJECT
public:
    // The item must own its data object. The options' y title takes the user's length unit
    // (titleInUserUnit).
    XGTGWLPlot(QWidget* parent, XGTWellItem* item);

    XGTWellItem* m_Item;
    XGTGWLZoomer* m_GTZoomer = nullptr;     // owned; also m_Zoomer
};
