#pragma once

#include "layers/nwis/XNWISSeriesPlot.h"

class XNWISItem;

// The NWIS stream-flow viewer's chart: flows in cubic feet or cubic metres
// per second; the options' y title swaps "[cfs]" and "[m^3/sec]" to the
// user's unit system.
class XNWISWFPlot : public XNWISSeriesPlot
{
    Q_OBJECT
public:
    // The item must own its data object.
    XNWISWFPlot(QWidget* parent, XNWISItem* item);

    // "[m^3/sec]" becomes "[cfs]" for a user of US units, "[cfs]" becomes
    // "[m^3/sec]" under unit system 2. A title in "[m^3/s]" stays for a metric
    // user and becomes "[cfs]" otherwise, so that the label always names the
    // unit the values are drawn in.
    static QString titleInUserUnit(const QString& title);
};
