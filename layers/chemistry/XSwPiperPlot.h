#pragma once

#include "layers/chemistry/XIndividualSitePiperPlot.h"

class XStationItem;
class XSwPiperDiagramDialog;

// The single-site Piper plot of one well of a well collection: titled with
// the well's ID and, below it, its alias; the collection's single-well
// options and sample settings; the rows to draw counted by the dialog.
class XSwPiperPlot : public XIndividualSitePiperPlot
{
    Q_OBJECT
public:
    XSwPiperPlot(QWidget* parent, XStationItem* item, XSwPiperDiagramDialog* dialog);

    const PiperOptions* plotOptions() const override;
    // Without sample rows the last pick stands (the release announces it again).
    void DrawPickedSample(QPainter& painter) override;

    XStationItem* m_StationItem;        // not owned
    XSwPiperDiagramDialog* m_Dialog;    // not owned

protected:
    QMap<QString, PiperSampleSetting>* sampleSettings() const override;
    QStringList titleLines() const override;
    int drawnRowCount() const override;
    PiperDrawing::LegendLayout legendLayout() const override;
};
