#pragma once

#include "charts/XSiteViewerDialog.h"

#include <QStringList>
#include <QTimer>

#include <optional>

class DBGWLElevationData;
class GWLElevationRecord;
class GWLevelModel;
class QLabel;
class QSplitter;
class WellData;
class XGWLevelProxyModel;
class XStationItem;
class XTabWidget;
class XTableView;
class XTableWidget;
class XWLPlot;
class ZStationData;

// The groundwater-level viewer of one well collection: a control table of the collection's selected
// and displayed wells, one hydrograph curve per checked well with the current well's profile beside
// it, and the current well's levels in an editable table. Rows chosen in the table become picks of
// the wells layer; picks from the layer make a well current here.
//
// XWLViewerDialog.cpp holds the dialog and its control table, XWLViewerDialogChart.cpp the
// hydrograph, XWLViewerDialogData.cpp the data page, the export and the saved settings.
class XWLViewerDialog : public XSiteViewerDialog
{
    Q_OBJECT
public:
    enum ControlColumn : int {
        CheckColumn, LineColorColumn, SymbolColumn, SymbolColorColumn, WellIdColumn, AliasColumn,
        WellNameColumn, LongitudeColumn, LatitudeColumn, FrequencyColumn, OwnerColumn, GroundSurfaceColumn,
        ReferencePointColumn, WellDepthColumn, MinPerforatedColumn, MaxPerforatedColumn, ControlColumnCount
    };

    // Without an item only the bare form is built.
    XWLViewerDialog(QWidget* parent, XStationItem* item, Qt::WindowFlags flags);
    ~XWLViewerDialog() override;

    // --- Wells of the control table ---
    // Lists (and, when checked, draws) a well of the collection; false when it has no such well or
    // the well is listed.
    bool AddWell(QString wellID);
    void AddWells(QStringList wellIDs);
    bool RemoveWell(QString wellID, bool dropCachedData);
    bool RemoveWellList(QStringList wellIDs, bool dropCachedData);
    void RemoveWells(QStringList wellIDs);
    bool InsertRow2ControlTable(WellData* well);
    bool RemoveRowFromControlTable(QString wellID);
    // Table and curves follow the collection's selected and displayed flags.
    void SynchronizeWells();
    void UpdateAliasColumn();
    QString getWellID(int row) const;
    bool isWellIDInControlTable(QString wellID) const;
    bool SetCurrentRowOnControlTable(QString wellID) override;
    void SetupControlTable(QWidget* parent) override;
    void PopulateControlTable() override;
    void SetControlTableHeaders();
    // The control table's column labels in the user's length unit and the collection's alias source.
    QStringList controlTableLabels() const;
    bool FillControlTableRow(int row, WellData* well);

    // --- Hydrograph (XWLViewerDialogChart.cpp) ---
    void UpdateAxisScales() override;
    void RemoveCurves(QStringList ids) override;
    void RemoveCurve(QString id) override;
    void ReplotAndResetZoom() override;
    // The checked well's curve, null when it has no level passing the filters.
    XPlotCurve* PlotWell(QString id) override;
    void UpdateChart() override;
    // Rescaled to the drawn curves and replotted, the zoom base reset.
    void RefreshChart() override;
    // The black curve of a current well that is not selected; data null: fetched.
    void PlotCurrentWell(QString id, DBGWLElevationData* data);
    void PlotCheckedWells(bool replot);
    XPlotCurve* findCurve(QString id) const;
    bool SetCurrentCurve(QString id);
    void DrawWellProfile(QString id);
    void RefreshWellProfile(QString id);
    // Symbol sizes of the options' size index: of new curves, and after the options dialog.
    static int newSymbolSize(int sizeIndex);
    static int optionsSymbolSize(int sizeIndex);

    // --- Data page, export and settings (XWLViewerDialogData.cpp) ---
    void PopulateData(QString wellID, bool enforce);
    void PopulateData(QString wellID);
    // No current well: the data table empty, the well label cleared.
    void ClearCurrentWell();
    void SaveSettings();

    // The collection's length factor of the well into the user's units; 1 for a well it does not
    // hold, none for a missing unit pair.
    std::optional<double> lengthFactor(const QString& wellID) const;

    XStationItem* m_Item = nullptr;
    ZStationData* m_Collection = nullptr;
    XWLPlot* m_WLPlot = nullptr;                // also m_Plot
    QString m_CurrentWellID;
    bool m_Initialized = false;
    int m_SortOrder[ControlColumnCount] = {};
    QTimer m_DataTableTimer;                    // single shot, 300 ms: a row choice becomes one pick
    GWLevelModel* m_Model = nullptr;
    XGWLevelProxyModel* m_Proxy = nullptr;

signals:
    void dialogClosed();

public slots:
    void ControlTableClicked(int row, int column);
    void ControlTableCurrentChanged(int currentRow, int currentColumn, int previousRow, int previousColumn);
    void ControlTableValueChanged(int row, int column);
    void ControlTableHeaderClicked(int column);
    void UpdateDataTable();
    void WellPickedSlot(int wellId, int CallerID);
    void Goto_Clicked() override;
    void Panto_Clicked() override;
    void OK_Clicked() override;
    void WellCollectionNameChanged(QString oldName, QString newName);
    void ReplotCurve(int WellID);
    void ShowDubiousDataClicked() override;
    void ShowDynamicWLClicked() override;
    void ShowEDDMarksClicked() override;
    void Options_Clicked() override;
    void TimePeriodChanged();
    void Export_Clicked() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void buildDataPage(QWidget* page);
    // After a data switch: every curve drawn again, the axes as they were.
    void redrawAfterSwitch();
    void restoreSettings();
    // Zoom To and Pan To: flies to the current well at the scale.
    void flyToCurrentWell(bool zoom);
    // The well of the collection, null when it holds none.
    WellData* collectionWell(const QString& wellID) const;
    // Whether the well's series reaches the chart at all (held, selected and displayed).
    bool isSelectedAndDisplayed(const WellData& well) const;
    void restartPickTimer();
    // Every listed curve titled with one of the ids goes, with its markers and the zoomer's
    // references to it.
    void removeListedCurves(const QStringList& ids);
    // The records of the series that pass the collection's switches, in stored order.
    QList<const GWLElevationRecord*> shownRecords(const DBGWLElevationData& data) const;
    // Samples, sample ids, fitter and EDD marks of a level curve.
    void fillLevelCurve(XPlotCurve* curve, const QList<const GWLElevationRecord*>& records, double factor);
};
