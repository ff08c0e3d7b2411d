// The NWIS stream-flow chart with its zoomer, and its flow unit labels.
#include "layers/nwis/XNWISWFPlot.h"

#include "charts/RecordTableModel.h"
#include "layers/nwis/XNWISWFZoomer.h"

XNWISWFPlot::XNWISWFPlot(QWidget* parent, XNWISItem* item)
    : XNWISSeriesPlot(parent, item, &XNWISWFPlot::titleInUserUnit)
{
    // The zoomer is made on the canvas only after the base chart exists.
    installNWISZoomer(new XNWISWFZoomer(canvas()));
}

QString XNWISWFPlot::titleInUserUnit(const QString& title)
{
    // Replacements ignore case, so for a metric user "Flow [CFS]" becomes "Flow [m^3/sec]"; for a
    // user of US units, "Flow [m^3/s]" becomes "Flow [cfs]".
    QString text = title;
    if (RecordTableModel::metricUser()) {
        text.replace(QStringLiteral("[cfs]"), QStringLiteral("[m^3/sec]"), Qt::CaseInsensitive);
    } else {
        text.replace(QStringLiteral("[m^3/sec]"), QStringLiteral("[cfs]"), Qt::CaseInsensitive);
        text.replace(QStringLiteral("[m^3/s]"), QStringLiteral("[cfs]"), Qt::CaseInsensitive);
    }
    return text;
}
