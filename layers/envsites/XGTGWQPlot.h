#pragma once

#include "charts/XTimeSeriesPlot.h"

class XGTGWQZoomer;
class XGTWellItem;

// The GeoTracker water-quality viewer's chart: one analyte's results of the collection's wells
// against dates, set up from the collection's quality chart options. Its zoomer (owned) picks wells
// on the map and rescales on a right click.
class XGTGWQPlot : public XTimeSeriesPlot
{
    Q_OBJECT
public:
    XGTGWQPlot(QWidget* parent, XGTWellItem* item, const char* name);
    ~XGTGWQPlot() override;

    XGTWellItem* m_Item;
    XGTGWQZoomer* m_GTZoomer = nullptr;     // owned; also m_Zoomer
};
