#pragma once

#include "charts/XPiperViewerDialog.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

class DBPiperDiagramData;
class GWPiperModel;
class GWPiperProxyModel;
class PiperOptions;
class PiperSite;
class QLabel;
class QSplitter;
class XPiperItem;
class XPiperPlotWidget;
class XTabWidget;
class XTableView;
class XTableWidget;
class swPiperDiagramOptions;

// What the single-site and multi-site Piper dialogs of a Piper layer share:
// the splitter with the settings tab, the "Data" view of the shown site's
// samples, the samples fetched once per dialog and kept, the layer's site
// records, the saved geometry (position, size, splitter) and the closing
// that announces itself.
class XPiperSiteDialog : public XPiperViewerDialog
{
    Q_OBJECT
public:
    // The control table's leading columns, the same in every form.
    enum SharedColumn : int { OnColumn, HighlightColumn, ColorColumn, SymbolColumn };
    enum : int { RowHeight = 26 };

    ~XPiperSiteDialog() override;

    // The site's samples, fetched on first use and kept; null for a key of
    // neither kind.
    DBPiperDiagramData* GetSiteData(QString siteKey);
    // The rows whose id cell is selected.
    int GetSelectedRowCount() const;

    QString m_CurrentSiteID;
    QString m_ShownSiteID;
    QHash<QString, DBPiperDiagramData*> m_SiteDataCache;   // owns the retrievers
    XPiperItem* m_Item = nullptr;
    XTableWidget* m_ControlTable = nullptr;
    GWPiperModel* m_DataModel = nullptr;
    GWPiperProxyModel* m_ProxyModel = nullptr;
    XTableView* m_DataView = nullptr;
    QSplitter* m_Splitter = nullptr;
    XTabWidget* m_SettingsTabs = nullptr;
    XTabWidget* m_ViewTabs = nullptr;
    QWidget* m_PlotPage = nullptr;
    QWidget* m_DataPage = nullptr;
    bool m_Built = false;
    QStringList m_SymbolNames;
    int m_CallerID;             // the id this dialog's picks are passed on with

signals:
    void dialogClosed();

public slots:
    void OK_Clicked();
    // The plot as an image, in the print preview or in an image file.
    void Print_Clicked();
    void Save_Clicked();
    virtual void Options_Clicked() = 0;
    virtual void Export_Clicked() = 0;
    virtual void ColorRampComboBoxClicked(int i) = 0;

protected:
    // The form named className (its geometry group is the name + "Geometry") with the eight
    // symbol names.
    XPiperSiteDialog(QWidget* parent, Qt::WindowFlags flags, int callerID, const QString& className);

    // The layer's picked site; empty when the collection cannot be shown.
    virtual QString pickedSiteID() const;
    // A new retriever of the site's samples (run by the caller); null when
    // the key names no site kind.
    virtual DBPiperDiagramData* newSiteData(const QString& siteKey) const;
    // The tree item becomes the current one.
    virtual void activateItem();
    // The dialog's plot; null before it is built.
    virtual XPiperPlotWidget* plotWidget() const = 0;
    // The control table's column of a row's id (the site's or the sample's).
    virtual int idColumn() const = 0;

    bool isRowSelected(int row) const;
    QList<int> selectedRows() const;

    // Clears m_Built and puts the splitter in row 1 with the "Settings" tab;
    // the tab's page.
    QWidget* buildSettingsTab();
    // The "Piper Diagram" tab (its page empty for the plot) and the "Data" tab: the label above
    // the data view.
    void buildViewTabs(QLabel* dataLabel);
    // The control table alone in the page's grid: rows selected whole, the current row's
    // background kept, the columns' labels and widths (80 where none is given), the "Symbol"
    // column's choice among symbolNames, and icons in place of the two check columns' labels.
    void buildControlTable(QWidget* page, const QStringList& labels, const QList<int>& widths,
                           const QStringList& symbolNames);
    // The read-only "Data" view of m_ProxyModel, sorted by date, columns as
    // wide as the model asks.
    void setUpDataView();
    // The buttons OK, Options, Export, Save and Print and the colour-ramp choice to their slots.
    void connectButtons();
    // The diagram options in their dialog, which the form may relabel first; true when they were
    // accepted, and then the project is marked modified. Nothing without options.
    bool editOptions(PiperOptions* options, const std::function<void(swPiperDiagramOptions&)>& relabel);
    // The layer's record of the site, null when it holds none of that key.
    PiperSite* layerSite(const QString& siteKey) const;
    static void markProjectModified();
    // Position, size and the splitter's left width from the dialog settings;
    // nothing unless all are stored.
    void restoreSettings();
    // Stores them once the dialog is built.
    void SaveSettings();

    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    // What each form sets.
    QString m_ClassName;            // names the dialog in the destructor's message
    QString m_GeometryGroup;
    QString m_PrintKey = QStringLiteral("PiperDiagram");
};
