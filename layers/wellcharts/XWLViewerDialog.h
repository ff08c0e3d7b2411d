#pragma once

#include "layers/wellcharts/XWellViewerDialog.h"

#include <QStringList>

#include <optional>

class DBGWLElevationData;
class GWLElevationRecord;
class GWLevelModel;
class WellData;
class XGWLevelProxyModel;
class XStationItem;
class XWLPlot;
class chartOptions;

// The groundwater-level viewer of one well collection: a control table of the collection's selected
// and displayed wells, one hydrograph curve per checked well with the current well's profile beside
// it, and the current well's levels in an editable table. Rows chosen in the table become picks of
// the wells layer; picks from the layer make a well current here.
//
// XWLViewerDialog.cpp holds the dialog and its control table, XWLViewerDialogChart.cpp the
// hydrograph, XWLViewerDialogData.cpp the data page, the export and the saved settings.
class XWLViewerDialog : public XWellViewerDialog
{
    Q_OBJECT
public:
    // Without an item only the bare form is built.
    XWLViewerDialog(QWidget* parent, XStationItem* item, Qt::WindowFlags flags);
    ~XWLViewerDialog() override;

    // --- Wells of the control table ---
    void SetupControlTable(QWidget* parent) override;

    // --- Hydrograph (XWLViewerDialogChart.cpp) ---
    void UpdateAxisScales() override;
    void RemoveCurves(QStringList ids) override;
    void RemoveCurve(QString id) override;
    // The checked well's curve, null when it has no level passing the filters.
    XPlotCurve* PlotWell(QString id) override;
    // The black curve of a current well that is not selected; data null: fetched.
    void PlotCurrentWell(QString id, DBGWLElevationData* data);
    void PlotCheckedWells(bool replot);
    XPlotCurve* findCurve(QString id) const;
    bool SetCurrentCurve(QString id) override;
    void DrawWellProfile(QString id) override;
    // Symbol sizes of the options' size index: of new curves, and after the options dialog.
    static int newSymbolSize(int sizeIndex);
    static int optionsSymbolSize(int sizeIndex);

    // --- Data page, export and settings (XWLViewerDialogData.cpp) ---
    void PopulateData(QString wellID, bool enforce) override;
    void PopulateData(QString wellID);

    chartOptions& options() const override;

    // The collection's length factor of the well into the user's units; 1 for a well it does not
    // hold, none for a missing unit pair.
    std::optional<double> lengthFactor(const QString& wellID) const;

    XWLPlot* m_WLPlot = nullptr;                // also m_Plot
    bool m_Initialized = false;
    GWLevelModel* m_Model = nullptr;
    XGWLevelProxyModel* m_Proxy = nullptr;

public slots:
    void ControlTableClicked(int row, int column);
    void WellCollectionNameChanged(QString oldName, QString newName);
    void ReplotCurve(int WellID);
    void ShowDubiousDataClicked() override;
    void ShowDynamicWLClicked() override;
    void ShowEDDMarksClicked() override;
    void Options_Clicked() override;
    void TimePeriodChanged() override;
    void Export_Clicked() override;

protected:
    XPlotCurve* symbolCurve(const QString& wellID) const override;
    void plotCheckedCurves() override;
    void plotCurrentCurves(const QString& wellID) override;
    // The level chart's scroll bars stay as they are on a new zoom base.
    bool updatesScrollBars() const override;
    bool viewerReady() const override;
    void setViewerReady(bool ready) override;
    bool handlesTableChanges() const override;
    bool suspendTableHandling() override;
    void resumeTableHandling(bool token) override;
    void dropCachedSeries(const QString& wellID) override;
    QString addingWellsMessage() const override;
    QString settingsGroup() const override;
    void buildDataPage(QWidget* page) override;
    void releaseTableData() override;

private:
    // Every listed curve titled with one of the ids goes, with its markers and the zoomer's
    // references to it.
    void removeListedCurves(const QStringList& ids);
    // A level curve of the well (not attached): the series' records that pass the collection's
    // switches as its samples (GWLevelSeriesData), thinned; null when no record passes.
    XPlotCurve* newLevelCurve(const QString& id, const DBGWLElevationData& data, double factor) const;
};
