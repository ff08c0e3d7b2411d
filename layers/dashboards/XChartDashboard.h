#pragma once

#include "charts/ComboChart.h"
#include "framework/XDialog.h"

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <functional>

class QCheckBox;
class QCloseEvent;
class QMouseEvent;
class QPoint;
class QPushButton;
class QResizeEvent;
class QSplitter;
class QTabWidget;
class QTimer;
class XChart;
class XTableWidget;
class ZPoint2D;

// The frame both chart dashboards share: a non-modal dialog that stacks chart panels of one time
// axis in a splitter beside a control table of the features whose curves are drawn. It keeps the
// x ranges of all charts in step, lines up their left margins, draws the cursor line and the
// threshold lines, runs the chart menu (data, export, zoom, legend, scale, add, move, remove),
// renders the stack as one image, pans and zooms the map to the current feature, and captures
// its layout into the layer's data object as ComboChart records and rebuilds it from them.
// The control-table mechanics (on switch, colours, symbols, sorting, the current row) live here
// too (XChartDashboardTable.cpp); what each dashboard draws is its subclass's.
class XChartDashboard : public XDialog
{
    Q_OBJECT
public:
    // The feature's dashboard fields, as pointers into the collection's record.
    struct FeatureStyle {
        int* shown = nullptr;
        QColor* color = nullptr;
        int* symbol = nullptr;
    };

    enum ControlColumn : int { OnColumn, ColorColumn, SymbolColumn, IdColumn };
    // Columns of the widest control table (the groundwater dashboard's); each dashboard sets its own.
    static constexpr int MaxControlColumns = 15;
    static constexpr int DataTableDelayMs = 300;

    XChartDashboard(QWidget* parent, Qt::WindowFlags flags, const QString& className);
    ~XChartDashboard() override;

    // Builds the stack from the saved layout (or the default chart) and draws the listed features;
    // called once, after the dialog is shown.
    virtual void initialize();
    void ReplotAllCharts();

    // The form.
    QSplitter* tabsplitter = nullptr;
    QTabWidget* ChartTabWidget = nullptr;
    QTabWidget* TableTabWidget = nullptr;
    XTableWidget* m_ControlTable = nullptr;
    QCheckBox* cbShowDubiousData = nullptr;
    QPushButton* pbPanto = nullptr;
    QPushButton* pbGoto = nullptr;
    QPushButton* pbAction = nullptr;
    QPushButton* buttonOk = nullptr;

    QString m_CurrentFeatureID;         // the current station or well; empty when none
    XChart* m_CurrentChart = nullptr;   // the chart last right-clicked
    QTimer* m_DataTableTimer = nullptr;
    QStringList m_SymbolNames;          // index = the plot library's scatter shape
    int m_SortDescending[MaxControlColumns] = {};
    QList<XChart*> m_ChartList;         // creation order
    QSplitter* m_ChartSplitter = nullptr;   // display order, top first
    QString m_SettingsGroup;
    bool m_Initialized = false;

    // The chart of a kind at the bottom of the stack, wired into the frame.
    XChart* CreateChart(const QString& name, int kind);
    // The stack as one image 2000 pixels wide; panes of size 0 are left out.
    QPixmap RenderCharts();
    // The threshold lines of the quality charts.
    void DrawMCL();
    // The current feature's curves highlighted in every chart.
    void RefreshChartSelection();

    // Control-table rows (XChartDashboardTable.cpp).
    QString FeatureIDAtRow(int row) const;
    bool IsFeatureListed(const QString& id) const;
    bool SelectFeatureRow(const QString& id);
    bool RemoveFeatureRow(const QString& id);

signals:
    void dialogClosed();

public slots:
    void updateSettings();
    void accept() override;
    void reject() override;
    void AddChartAbove();
    void AddChartBelow();
    void MoveChartUp();
    void MoveChartDown();
    void RemoveCurrentChart();
    void contextMenuRequest(const QPoint& pos);
    void ZoomOut();
    void ResetClicked();
    void LinearScale();
    void LogScale();
    void ShowLegend();
    void HideLegend();
    void YAxisRangeChanged();
    void MouseMovedInChart(QMouseEvent* event);
    void MouseLeftChart();
    void UpdateMCL();
    void PantoClicked();
    void GoToClicked();
    void SaveImage();
    void Print_Clicked();
    void DisplayData();
    void ExportData();

    // Control table (XChartDashboardTable.cpp).
    void ControlTableValueChanged(int row, int column);
    void ControlTableCurrentChanged(int row, int column, int previousRow, int previousColumn);
    void ControlTableClicked(int row, int column);
    void ControlTableContextMenuRequest(const QPoint& pos);
    void ControlTableHeaderClicked(int column);
    void TurnOffAllButThis();
    void UpdateDataTable();
    void UpdateDataTable(const QString& featureID);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    virtual void saveSettings();
    virtual void restoreSettings();

    // --- What each dashboard supplies ---
    // The saved layout in the layer's data object.
    virtual QList<ComboChart>& chartLayout() = 0;
    virtual QList<int>& chartSplitterSizes() = 0;
    virtual bool& chartShowDubiousData() = 0;
    // The object name of a chart kind of this dashboard; empty for a kind it does not draw.
    virtual QString chartName(int kind) const = 0;
    virtual bool isQualityKind(int kind) const = 0;
    // Kind-specific wiring of a new chart.
    virtual void connectChart(XChart* chart) = 0;
    // The default first chart at the top, drawn for the listed features.
    virtual void insertDefaultChart() = 0;
    // Runs the dashboard's add-chart dialog and inserts the chosen chart at position.
    virtual void addChartAt(int position) = 0;
    // The features that are selected and displayed, in the collection's key order.
    virtual QStringList listedFeatures() const = 0;
    // Draws every kind of curve of one feature, without refitting.
    virtual void drawFeature(const QString& id) = 0;
    // The dashboard fields of a feature of the collection; false when the collection lacks it.
    virtual bool featureStyle(const QString& id, FeatureStyle* style) = 0;
    // The feature's displayed map position; false when the collection lacks it.
    virtual bool featurePosition(const QString& id, double* x, double* y) const = 0;
    // Asks the layer item to pick the feature (caller id -1).
    virtual void pickFeature(const QString& id) = 0;
    // The control table's columns (through buildControlTable) and its rows.
    virtual void setupControlTable() = 0;
    virtual void fillControlTable() = 0;
    virtual QString pickFirstText() const = 0;
    virtual void DisplayData(XChart* chart) = 0;
    virtual void ExportData(XChart* chart) = 0;
    // The feature that is current when the dashboard opens: the application's pick by default.
    virtual QString initialPick() const;
    // Kind-specific steps of a restored chart, after its ranges, scale and legend are set.
    virtual void chartRestored(XChart* chart);
    // Redraws what a dashboard lays over its charts in pixels (after a resize or a feature switched
    // on or off, before the threshold lines); nothing by default.
    virtual void redrawOverlays();

    // The end of a dashboard's construction, once its data object is known: the dubious-data box
    // hidden without right 14, the form's splitter sizes and the saved settings.
    void finishConstruction();
    // Control-table set-up shared by both dashboards: the headers, widths, delegates, connections.
    void buildControlTable(const QStringList& headers, const QList<int>& widths);
    // Inserts one row at the top and lets fill write it; false when the id is listed already.
    bool addFeatureRow(const QString& id, const std::function<void(int row)>& fill);
    void renumberColorPickers();
    // Removes a feature's graphs and bar sets from every chart.
    void removeFeatureCurves(const QString& id);
    // The transient (black) curves and bars of an earlier pick go, unless they are this very
    // feature's while it is not selected.
    void dropTransientCurves(const QString& id, bool selected);
    // Every graph and bar set takes the legend name label gives its feature id.
    void renameCurves(const std::function<QString(const QString&)>& label);
    // Runs step for each feature with the application's progress widget ("Downloading data...",
    // the first bar hidden for fewer than two), processing pending events once before.
    void runWithProgress(const QStringList& ids, const std::function<void(const QString&)>& step);
    // The threshold caption: the preferred water-quality standard's name, or "MCL".
    static QString thresholdCaption();
    // The chart's x range of the saved record, and so on (step 4 of a restore).
    void restoreChart(const ComboChart& record);
    // Charts whose y axis is logarithmic while their data reach 0 or below become linear.
    void linearizeNonPositiveLogCharts();
    static void setLogarithmicY(XChart* chart, bool logarithmic);
    // Deletes the charts; their signals reach the dashboard no longer.
    void releaseCharts();

    // Feature operations both dashboards run the same way (XChartDashboardFeatures.cpp).
    // The charts of one kind, in creation order.
    QList<XChart*> chartsOfKind(int kind) const;
    // Lists a feature of the collection in the control table (fill writes its row) and draws it
    // when it is shown; false when it is listed already.
    bool addFeature(const QString& id, bool shown, const std::function<void(int row)>& fill);
    // Runs add for each feature under the wait cursor, with the loading flag set and the progress.
    void addFeatures(const QStringList& ids, const std::function<void(const QString&)>& add);
    // The curves of a feature whose row went and of the current feature go; the charts replot.
    void removeCurvesAndReplot(const QString& id);
    // Makes a feature of the collection current: its curves drawn (black and transient unless
    // selected), its row selected; overlays runs after the selection is highlighted.
    void switchCurrentFeature(const QString& id, bool selected, const std::function<void()>& overlays);
    // A feature's graph in a chart: black and transient when the feature is not selected.
    void addFeatureGraph(XChart* chart, const QString& id, const QString& name, const QList<ZPoint2D>& points,
        bool selected, const QColor& color, int symbol);
    // Removes each feature's graph from one chart and draws it again (a new measurement method).
    void redrawChart(XChart* chart, const QStringList& ids, const std::function<void(const QString&)>& draw);
    // Runs update for each listed feature under the wait cursor, then highlights the selection.
    void redrawListed(const std::function<void(int id)>& update);
    // Quality charts of one kind. A new one for the analyte, drawn for the features of ids, with the
    // current feature's graph selected.
    XChart* insertQualityChart(int index, int kind, const QString& analyteID, const QStringList& ids,
        const std::function<void(const QString&)>& draw);
    // A feature's results in each quality chart of kind: the analyte as the y label, the data table
    // refreshed, and in a chart without the feature's graph a new one from points (a chart's first y
    // range from its own analyte only). add draws it, told whether the y range was fitted just now.
    void drawQualityCurves(int kind, const QString& id, bool selected, bool refitY,
        const std::function<QList<ZPoint2D>(const QString& analyte, const QString& method)>& points,
        const std::function<void(XChart*, const QString& analyte, const QList<ZPoint2D>&, bool fitted)>& add);

private:
    void buildForm(const QString& className);
    void flyToCurrentFeature(bool zoom);
    void syncAllCharts();
    void moveCurrentChart(int step);
    int positionOf(XChart* chart) const;
    void connectControlTable(bool on);
};
