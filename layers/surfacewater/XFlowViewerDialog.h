#pragma once

#include "layers/surfacewater/XSWStationViewerDialog.h"

#include <optional>

class DBSWFlowData;
class QVFlowModel;
class XFlowPlot;
class XQVFlowProxyModel;
class XSWStationItem;
class chartOptions;

// The flow viewer of one surface-water station collection for one flow type (1 stream flow,
// 2 effluent or water supply): a control table of the collection's selected and displayed stations,
// one curve per switched-on station, the black curve of a current station that is not selected, and
// the current station's flows in an editable table. Rows chosen in the table become picks of the
// station layer (caller id 13 or 14); picks from the layer and the other viewers make a station
// current here.
//
// The control table, picks and navigation are XSWStationViewerDialog's. XFlowViewerDialog.cpp holds
// the dialog and its hooks, XFlowViewerDialogChart.cpp the curves and the axis scaling,
// XFlowViewerDialogData.cpp the data page and the export.
class XFlowViewerDialog : public XSWStationViewerDialog
{
    Q_OBJECT
public:
    // Without an item only the bare form is built.
    XFlowViewerDialog(QWidget* parent, XSWStationItem* item, int flowType, Qt::WindowFlags flags);
    ~XFlowViewerDialog() override;

    // The settings group of a flow type's viewer.
    static QString settingsGroup(int flowType);
    // The window title of a flow type's viewer on the named collection.
    static QString titleFor(int flowType, const QString& collectionName);

    // --- Curves and axis scaling (XFlowViewerDialogChart.cpp) ---
    // The switched-on station's curve; null when it has no value to draw.
    XPlotCurve* PlotWell(QString id) override;
    void PlotAllCurves(bool replot);
    // The black curve of a current station that is not selected; data null: fetched.
    void PlotCurrentCurve(QString id, DBSWFlowData* data);
    XPlotCurve* FindCurve(QString id) const;
    bool HighlightCurve(QString id);
    void UpdateAxisScales() override;
    void RefreshChart() override;
    // Symbol sizes of the options' size value: of new curves, and after the options dialog.
    static int newSymbolSize(int sizeValue);
    static int optionsSymbolSize(int sizeValue);

    // The collection's chart options of the viewer's flow type.
    chartOptions& options() const;
    // The unit factor of the station's stored unit of the flow type; 1 for a station the collection
    // does not hold, none for a missing unit pair.
    std::optional<double> unitFactor(const QString& id) const;

    int m_FlowType = 1;
    XFlowPlot* m_FlowPlot = nullptr;            // also m_Plot
    QVFlowModel* m_Model = nullptr;
    XQVFlowProxyModel* m_ProxyModel = nullptr;

public slots:
    void PopulateData(QString SWStationID, bool enforce) override;
    void PopulateData(QString SWStationID);
    virtual void TimePeriodChanged();
    void ShowDubiousDataClicked() override;
    void Options_Clicked() override;
    void Export_Clicked() override;
    void ReplotCurve(int StationID);

protected:
    void resizeEvent(QResizeEvent* event) override;
    QString geometryGroup() const override;
    void buildDataPage(QWidget* page) override;
    void clearDataModel() override;
    void plotAddedStation(const QString& id) override;
    void dropCachedSeries(const QString& id) override;
    QString addingStationsMessage() const override;
    XPlotCurve* symbolCurve(const QString& id) const override;
    void rescaleAfterSwitch() override;
    void redrawRecoloredCurve(const QString& id) override;
    bool makeCurveCurrent(const QString& id) override;

private:
    void SetupViewer(XSWStationItem* item);
    // The samples of the records of the viewer's flow type that pass the "Dubious Data" box, in the
    // user's unit; the no-data mark as stored.
    QVector<QPointF> flowSamples(const DBSWFlowData& data, double factor) const;
    // Curve style shared by station and current curves: samples, lines, the weeding fitter, attached.
    void finishCurve(XPlotCurve* curve, const QVector<QPointF>& samples);
};
