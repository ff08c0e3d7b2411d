#pragma once

#include "charts/XPiperViewerDialog.h"

#include <QHash>
#include <QLabel>
#include <QList>
#include <QString>
#include <QStringList>

class DBPiperDiagramData;
class GWPiperModel;
class GWPiperProxyModel;
class PiperSampleSetting;
class PiperSite;
class QSplitter;
class XIndividualSitePiperPlot;
class XPiperItem;
class XTabWidget;
class XTableView;
class XTableWidget;

// The single-site Piper diagram of one Piper layer: a control table with one
// row per sample of the picked site in the current time period (on/off,
// highlight, symbol colour and kind, comment, kept in the layer's sample
// settings), the diagram of those samples and their values in "Data". It
// follows the layer's map picks to other sites.
//
// XIndividualSitePiperDiagramDialog.cpp holds the frame, the current site,
// the buttons, the geometry and closing;
// XIndividualSitePiperDiagramDialogTable.cpp the control table, its edits and
// the colour ramp.
class XIndividualSitePiperDiagramDialog : public XPiperViewerDialog
{
    Q_OBJECT
public:
    enum ControlColumn : int {
        OnColumn, HighlightColumn, ColorColumn, SymbolColumn, SampleIdColumn, SampleDateColumn, CommentsColumn,
        ControlColumnCount
    };
    enum : int { CallerID = 51, RowHeight = 26 };

    // Without an item, or while no site is picked, only the base frame is built.
    XIndividualSitePiperDiagramDialog(QWidget* parent, XPiperItem* item, Qt::WindowFlags flags);
    ~XIndividualSitePiperDiagramDialog() override;

    // The site's samples, fetched on first use and kept; null for a key of
    // neither kind.
    DBPiperDiagramData* GetSiteData(QString siteKey);
    // One row per sample of the site in the current time period.
    void PopulateControlTable(QString siteKey);
    // Loads "Data" with the site's samples and names it above them; unless
    // forced, nothing for an empty key or the site shown already.
    void SetCurrentSite(QString siteKey, bool force);
    int GetSelectedRowCount() const;
    QString SampleIdOfRow(int row) const;

    QString m_CurrentSiteID;
    QString m_ShownSiteID;
    int m_CallerID = CallerID;
    QHash<QString, DBPiperDiagramData*> m_SiteDataCache;   // owns the retrievers
    XPiperItem* m_Item = nullptr;
    XTableWidget* m_ControlTable = nullptr;
    QLabel m_DataLabel;
    GWPiperModel* m_DataModel = nullptr;
    GWPiperProxyModel* m_ProxyModel = nullptr;
    XTableView* m_DataView = nullptr;
    QSplitter* m_Splitter = nullptr;
    XTabWidget* m_SettingsTabs = nullptr;
    XTabWidget* m_ViewTabs = nullptr;
    QWidget* m_PlotPage = nullptr;
    QWidget* m_DataPage = nullptr;
    XIndividualSitePiperPlot* m_Plot = nullptr;
    bool m_Built = false;
    QStringList m_SymbolNames;

signals:
    void dialogClosed();

public slots:
    void ControlTableValueChanged(int row, int column);
    void ControlTableHeaderClicked(int column);
    // Selects the first row showing the sample; false, with nothing
    // selected, when no row shows it.
    bool SetCurrentRowOnControlTable(QString SampleID);
    void ColorRampComboBoxClicked(int i);
    void Options_Clicked();
    void Export_Clicked();
    void Save_Clicked();
    void Print_Clicked();
    void OK_Clicked();
    void FeaturePickedSlot(QString SiteID, int CallerID);

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Initialize(XPiperItem* item);
    void buildViewTabs();
    void SetupControlTable(QWidget* page);
    void FillColorRampComboBox();
    void restoreSettings();
    void SaveSettings();
    void connectValueSignal(bool on);
    // The layer's record of the site, null when it holds none of that key.
    PiperSite* layerSite(const QString& siteKey) const;
    // The layer's setting of the row's sample, made with the defaults when missing.
    PiperSampleSetting* rowSetting(int row) const;
    bool isRowSelected(int row) const;
    QList<int> selectedRows() const;
    static void markProjectModified();
};
