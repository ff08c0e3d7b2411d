#pragma once

#include "charts/XSiteViewerDialog.h"

#include <QStringList>

#include <optional>

class DBSWFlowData;
class FlowRecord;
class QLabel;
class QSplitter;
class QTimer;
class QVFlowModel;
class SWStationData;
class XFlowPlot;
class XQVFlowProxyModel;
class XSWStationItem;
class XTabWidget;
class XTableView;
class XTableWidget;
class ZSWStationData;
class chartOptions;

// The flow viewer of one surface-water station collection for one flow type (1 stream flow,
// 2 effluent or water supply): a control table of the collection's selected and displayed stations,
// one curve per switched-on station, the black curve of a current station that is not selected, and
// the current station's flows in an editable table. Rows chosen in the table become picks of the
// station layer (caller id 13 or 14); picks from the layer and the other viewers make a station
// current here.
//
// XFlowViewerDialog.cpp holds the dialog and its control table, XFlowViewerDialogChart.cpp the
// curves and the axis scaling, XFlowViewerDialogData.cpp the data page and the saved settings.
class XFlowViewerDialog : public XSiteViewerDialog
{
    Q_OBJECT
public:
    enum ControlColumn : int {
        OnColumn, LineColorColumn, SymbolColumn, SymbolColorColumn, StationIdColumn, StationNameColumn,
        LongitudeColumn, LatitudeColumn, StationGroupColumn, StationTypeColumn, CountyColumn, ControlColumnCount
    };
    enum : int { UpdateDelayMs = 300 };

    // Without an item only the bare form is built.
    XFlowViewerDialog(QWidget* parent, XSWStationItem* item, int flowType, Qt::WindowFlags flags);
    ~XFlowViewerDialog() override;

    // The settings group of a flow type's viewer.
    static QString settingsGroup(int flowType);
    // The window title of a flow type's viewer on the named collection.
    static QString titleFor(int flowType, const QString& collectionName);

    // --- Stations of the control table ---
    // Lists (and, when switched on, draws) a station of the collection; false when it has no such
    // station or the station is listed.
    bool AddStation(QString id);
    void AddStations(QStringList ids);
    bool InsertRow2ControlTable(const SWStationData& station);
    bool RemoveRowFromControlTable(QString id);
    bool RemoveStation(QString id, bool dropCachedData);
    bool RemoveStationList(QStringList ids, bool dropCachedData);
    void RemoveStations(QStringList ids);
    // Table and curves follow the collection's selected and displayed flags.
    void SynchronizeStations();
    // The data table and the station label show no station.
    void ClearCurrentStation();
    QString StationIdAtRow(int row) const;
    bool IsStationListed(QString id) const;
    bool SetCurrentRowOnControlTable(QString id) override;
    void SetupControlTable(QWidget* page) override;
    void PopulateControlTable() override;
    bool FillControlTableRow(int row, const SWStationData& station);

    // --- Curves and axis scaling (XFlowViewerDialogChart.cpp) ---
    // The switched-on station's curve; null when it has no value to draw.
    XPlotCurve* PlotWell(QString id) override;
    void PlotAllCurves(bool replot);
    // The black curve of a current station that is not selected; data null: fetched.
    void PlotCurrentCurve(QString id, DBSWFlowData* data);
    XPlotCurve* FindCurve(QString id) const;
    bool HighlightCurve(QString id);
    void RemoveCurve(QString id) override;
    void RemoveCurves(QStringList ids) override;
    void UpdateAxisScales() override;
    void ReplotAndResetZoom() override;
    void RefreshChart() override;
    // Symbol sizes of the options' size value: of new curves, and after the options dialog.
    static int newSymbolSize(int sizeValue);
    static int optionsSymbolSize(int sizeValue);

    // --- Data page and settings (XFlowViewerDialogData.cpp) ---
    void SaveSettings();

    // The collection's chart options of the viewer's flow type.
    chartOptions& options() const;
    // The unit factor of the station's stored unit of the flow type; 1 for a station the collection
    // does not hold, none for a missing unit pair.
    std::optional<double> unitFactor(const QString& id) const;

    XSWStationItem* m_Item = nullptr;
    ZSWStationData* m_Collection = nullptr;
    int m_FlowType = 1;
    int m_CallerID = 13;
    QString m_CurrentStationID;
    XFlowPlot* m_FlowPlot = nullptr;            // also m_Plot
    QVFlowModel* m_Model = nullptr;
    XQVFlowProxyModel* m_ProxyModel = nullptr;
    QTimer* m_UpdateTimer = nullptr;            // single shot, UpdateDelayMs: a row choice becomes one pick
    bool m_SortDescending[ControlColumnCount] = {};
    bool m_TableReady = false;
    bool m_TableSignalsOn = false;

signals:
    void dialogClosed();
    void FeaturePickedSignal(int stationID, int callerID);
    void FeaturePickedSignal(QString stationID, int callerID);

public slots:
    void ControlTableCurrentChanged(int currentRow, int currentColumn, int previousRow, int previousColumn);
    void ControlTableValueChanged(int row, int column);
    void ControlTableHeaderClicked(int column);
    void FeaturePicked(int SWStationId, int CallerID);
    void UpdateDataTable();
    void PopulateData(QString SWStationID, bool enforce);
    void PopulateData(QString SWStationID);
    virtual void TimePeriodChanged();
    void ShowDubiousDataClicked() override;
    void Options_Clicked() override;
    void Export_Clicked() override;
    void OK_Clicked() override;
    void Goto_Clicked() override;
    void Panto_Clicked() override;
    void StationControlTableClicked(int row, int column);
    void ReplotCurve(int StationID);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetupViewer(XSWStationItem* item);
    void buildDataPage(QWidget* page);
    void restoreSettings();
    void restartUpdateTimer();
    // Zoom To and Pan To: flies to the current station's server position at the scale.
    void flyToCurrentStation(bool zoom);
    // The station of the collection, null when it holds none.
    SWStationData* collectionStation(const QString& id) const;
    // The curve switch, line colour, symbol and symbol colour of the viewer's flow type.
    int& curveSwitch(SWStationData& station) const;
    QColor& lineColor(SWStationData& station) const;
    int& symbolIndex(SWStationData& station) const;
    QColor& symbolColor(SWStationData& station) const;
    // The samples of the records of the viewer's flow type that pass the "Dubious Data" box.
    QVector<QPointF> flowSamples(const DBSWFlowData& data, double factor) const;
    // Curve style shared by station and current curves: samples, lines, the weeding fitter, attached.
    void finishCurve(XPlotCurve* curve, const QVector<QPointF>& samples);
    // After Options or a data switch: the zoomer takes the new base and its scroll bars follow.
    void resetZoomBase();
};
