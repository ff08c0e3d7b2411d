#pragma once

#include "charts/OptionsTimeSeriesPlot.h"

class XNWQMCSiteItem;
class XNWQMC_Zoomer;

// The chart of the Water Quality Portal viewer: the results of the listed
// sites against dates, set up from the collection's chart options. Its
// zoomer (owned) picks sites through the site item.
class XNWQMC_Plot : public OptionsTimeSeriesPlot
{
    Q_OBJECT
public:
    // The item must own its collection. The options' y title takes the
    // user's length unit.
    XNWQMC_Plot(QWidget* parent, XNWQMCSiteItem* item, const char* name);

    XNWQMCSiteItem* m_Item;
    XNWQMC_Zoomer* m_NWQMCZoomer = nullptr;     // owned; also m_Zoomer
};
