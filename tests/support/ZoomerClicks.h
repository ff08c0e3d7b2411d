#pragma once

#include <functional>

class QSignalSpy;
class QString;
class QwtPlot;
class XPickingZoomer;
class chartOptions;

// The clicks a picking zoomer answers on its plot's canvas (the plot shown): a right click resets a
// zoomed chart to the x range of the viewer's options and picks nothing; a left click that ends a
// drag picks nothing; a plain one picks the nearest station's curve, one that listed answers true for.
// picks records the item's feature-picked signal. Reports failures as the calling test's.
void verifyZoomerClicks(QwtPlot* plot, XPickingZoomer* zoomer, const chartOptions& options, QSignalSpy& picks,
                        const std::function<bool(const QString& stationID)>& listed);
