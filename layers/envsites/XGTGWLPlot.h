#pragma once

#include "charts/XTimeSeriesPlot.h"

class XGTGWLZoomer;
class XGTWellItem;

// The GeoTracker groundwater-level viewer's chart: the levels of the collection's wells against
// dates, set up from the collection's level chart options. Its zoomer (owned) picks wells on the
// map and rescales on a right click.
class XGTGWLPlot : public XTimeSeriesPlot
{
    Q_OBJECT
public:
    // The item must own its data object. The options' y title takes the user's length unit.
    XGTGWLPlot(QWidget* parent, XGTWellItem* item);
    ~XGTGWLPlot() override;

    // The title with every "[ft]" made "[m]" under unit system 2, otherwise every "[m]" made
    // "[ft]"; case is ignored.
    static QString titleInUserUnit(const QString& title);

    XGTWellItem* m_Item;
    XGTGWLZoomer* m_GTZoomer = nullptr;     // owned; also m_Zoomer
};
