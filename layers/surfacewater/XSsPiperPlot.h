#pragma once

#include "layers/chemistry/XIndividualSitePiperPlot.h"

class XSWStationItem;
class XSsPiperDiagramDialog;

// The single-site Piper plot of one station of a surface-water station
// collection: titled with the station's ID; the collection's single-station
// options and sample settings; the rows to draw counted by the dialog.
class XSsPiperPlot : public XIndividualSitePiperPlot
{
    Q_OBJECT
public:
    XSsPiperPlot(QWidget* parent, XSWStationItem* item, XSsPiperDiagramDialog* dialog);

    const PiperOptions* plotOptions() const override;

    XSWStationItem* m_StationItem;      // not owned
    XSsPiperDiagramDialog* m_Dialog;    // not owned

protected:
    QMap<QString, PiperSampleSetting>* sampleSettings() const override;
    QStringList titleLines() const override;
    int drawnRowCount() const override;
    PiperDrawing::LegendLayout legendLayout() const override;
};
