#pragma once

#include "layers/chemistry/MajorIonExport.h"
#include "layers/chemistry/XPiperSiteDialog.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class PiperOptions;
class QLabel;
class QTimer;
class XPiperItem;
class XPiperPlot;
class swPiperDiagramOptions;

// The multi-site Piper diagram of one Piper layer: a control table of the
// layer's selected, displayed sites (on/off, highlight, symbol colour and
// kind, comment), the diagram of their samples and the current site's samples
// in "Data". Row changes pick the site on the map after a pause; map picks
// and plot clicks make a site current here. The layer's item adds and removes
// rows as its selection changes.
//
// XPiperDiagramDialog.cpp holds the frame, the current site and the buttons,
// XPiperDiagramDialogTable.cpp the control table and its edits,
// XPiperDiagramDialogSites.cpp the sites' rows and samples.
//
// The collection's records are reached through protected virtual members, so
// that the well and station collections' forms (XMwPiperDiagramDialog,
// XMsPiperDiagramDialog) only say how to read and write their own records and
// where their differences lie.
class XPiperDiagramDialog : public XPiperSiteDialog
{
    Q_OBJECT
public:
    enum ControlColumn : int { SiteIdColumn = SymbolColumn + 1, SiteNameColumn, CommentsColumn, ControlColumnCount };

    // Without an item, or while no site is picked, only the base frame is built.
    XPiperDiagramDialog(QWidget* parent, XPiperItem* item, Qt::WindowFlags flags);
    // Rows leave the table; with dropData the sites' samples are forgotten
    // too. Always true.
    bool RemoveSite(QString siteID, bool dropData) override;
    bool RemoveSites(QStringList siteIDs, bool dropData) override;
    // Downloads the samples of the sites (with progress for two or more) and
    // adds their rows; the table is hidden meanwhile.
    virtual void AddSites(QStringList siteIDs);
    // A row for a site of the layer; false when the layer lacks it or a row
    // holds it. Downloads nothing: the plot fetches when it paints.
    virtual bool AddSite(QString siteID);

    // Makes the site's row current; false when no row holds it or it is
    // current already.
    bool SetCurrentRowOnControlTable(QString siteID);
    // Loads "Data" with the site's samples and names it above them; unless
    // forced, nothing for an empty id or the site shown already.
    void SetCurrentSite(QString siteID, bool force);
    // Empties "Data" (its rows and label), as when its site left the layer.
    void ClearDataTab();
    void DownloadSiteData(const QStringList& siteIDs);

    QString getSiteID(int row) const;
    bool IsInControlTable(const QString& siteID) const;

    bool m_TableReady = false;
    QLabel* m_DataLabel = nullptr;
    XPiperPlot* m_Plot = nullptr;
    QVector<int> m_SortOrder;       // per column: 1 after a descending sort
    QTimer* m_UpdateTimer = nullptr;
    int m_UpdateDelayMs = 300;      // the pause after the last row change that picks the site

public slots:
    void PiperMouseReleased(QString siteID);
    void ColorRampComboBoxClicked(int i) override;
    void Options_Clicked() override;
    // The major-ion workbook of every listed site.
    void Export_Clicked() override;
    void Goto_Clicked();
    void Panto_Clicked();
    void FeaturePickedSlot(QString SiteID, int CallerID);
    void ControlTableCurrentChanged(int currentRow, int currentColumn, int previousRow, int previousColumn);
    void ControlTableValueChanged(int row, int column);
    void ControlTableHeaderClicked(int column);
    void ControlTableClicked(int row, int column);
    void UpdateDataTable();

protected:
    // A hide by the program (the layer hidden or removed) drops a row pick still waiting: it would
    // reach an item that is leaving the map.
    void hideEvent(QHideEvent* event) override;

    // What the control table shows of one site of the collection.
    struct SiteRow
    {
        QString id;
        QStringList identity;   // the texts from the ID column to the one before the comments
        bool shown = true;
        bool highlighted = false;
        QColor color;
        int symbolKind = 2;
        QString comment;
    };
    // The site values that the control table edits.
    enum SiteValue { ShownValue, HighlightValue, ColorValue, SymbolValue, CommentValue };

    // The frame only: a collection's form builds itself with build().
    XPiperDiagramDialog(QWidget* parent, Qt::WindowFlags flags);

    // The dialog on the collection's sites, starting at the picked site;
    // nothing while the collection lacks data or no site is picked.
    void build();
    // The sites whose samples set-up fetches.
    virtual QStringList setupDownloads(const QString& pickedID) const;
    // The selected, displayed sites in collection order.
    virtual QStringList listedSiteIDs() const;
    // The site's row; false when the collection lacks it.
    virtual bool siteRow(const QString& siteID, SiteRow* row) const;
    virtual void storeSiteValue(const QString& siteID, SiteValue what, const QVariant& value);
    virtual bool sitePosition(const QString& siteID, double* x, double* y) const;
    // The collection's multi-site options; null without a collection.
    virtual PiperOptions* diagramOptions() const;
    // The text above "Data" for the site.
    virtual QString dataLabelText(const QString& siteID) const;
    virtual XPiperPlot* makePlot(QWidget* page);
    XPiperPlotWidget* plotWidget() const override;
    int idColumn() const override;
    // The major-ion sheet of a listed site (row of the control table).
    virtual MajorIonExport::SiteSheet exportSheet(int row, const QString& siteID);
    void relabelOptions(swPiperDiagramOptions& dialog) const;

    // What the collection's forms set differently.
    QStringList m_ColumnLabels;
    QList<int> m_ColumnWidths;
    int m_CommentsColumn = CommentsColumn;
    QString m_RampToolTip;
    QString m_ShowIdText;
    QString m_ShowNameText;
    bool m_HeaderToolTips = true;
    bool m_RepaintsListChanges = true;  // AddSite and RemoveSites repaint the plot
    int m_RampCount = 58;               // preset ramps after "Random" in the ramp combo
    QStringList m_DelegateSymbolNames;  // the "Symbol" cells' choices; m_SymbolNames when empty
    QString m_SymbolChoiceTitle;        // the "Symbol" header's choice
    QString m_SelectFirstText;          // "&Pan To" and "&Zoom To" without a current row

    void updateButtons();
    void connectRowSignals(bool on);
    void connectValueSignal(bool on);
    void renumberColorPickers();
    bool RemoveRowFromControlTable(const QString& siteID);
    // The rows follow the collection's selected, displayed sites: missing
    // ones are added at the end, the others leave (samples kept); then a
    // repaint. Nothing unless built; cell changes meanwhile change no site.
    void syncRowsWithCollection();

private:
    void setFormDefaults();
    void SetupControlTable(QWidget* page);
    void PopulateControlTable();
    bool InsertRow2ControlTable(const SiteRow& site);
    void SetControlTableRow(int row, const SiteRow& site);
    void FillColorRampComboBox();
    void restartUpdateTimer();
    void flyToCurrentSite(bool zoom);
};
