#pragma once

#include "layers/chemistry/MajorIonExport.h"
#include "layers/chemistry/XPiperSiteDialog.h"

#include <QLabel>
#include <QList>
#include <QMap>
#include <QString>

class PiperOptions;
class PiperSampleSetting;
class XIndividualSitePiperPlot;
class XPiperItem;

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
//
// Where the site's records live is reached through protected virtual
// members, so that the well collection's form (XSwPiperDiagramDialog) only
// says how to read its own collection.
class XIndividualSitePiperDiagramDialog : public XPiperSiteDialog
{
    Q_OBJECT
public:
    enum ControlColumn : int { SampleIdColumn = SymbolColumn + 1, SampleDateColumn, CommentsColumn, ControlColumnCount };

    // Without an item, or while no site is picked, only the base frame is built.
    XIndividualSitePiperDiagramDialog(QWidget* parent, XPiperItem* item, Qt::WindowFlags flags);

    // One row per sample of the site in the current time period.
    void PopulateControlTable(QString siteKey);
    // Loads "Data" with the site's samples and names it above them; unless
    // forced, nothing for an empty key or the site shown already.
    void SetCurrentSite(QString siteKey, bool force);
    QString SampleIdOfRow(int row) const;

    QLabel m_DataLabel;
    XIndividualSitePiperPlot* m_Plot = nullptr;

public slots:
    void ControlTableValueChanged(int row, int column);
    virtual void ControlTableHeaderClicked(int column);
    // Selects the first row showing the sample; false, with nothing
    // selected, when no row shows it.
    bool SetCurrentRowOnControlTable(QString SampleID);
    void ColorRampComboBoxClicked(int i) override;
    void Options_Clicked() override;
    void Export_Clicked() override;
    void FeaturePickedSlot(QString SiteID, int CallerID);

protected:
    // The frame only: a collection's form builds itself with build().
    XIndividualSitePiperDiagramDialog(QWidget* parent, Qt::WindowFlags flags);

    // The dialog on the picked site; nothing while no site is picked.
    void build();
    // The collection's map from sample ID to setting; null without one.
    virtual QMap<QString, PiperSampleSetting>* sampleSettings() const;
    // The site's stored colour-ramp choice (-1 until one is made); null
    // when the collection lacks the site.
    virtual int* siteColorRamp(const QString& siteKey) const;
    // The collection's single-site options; null without a collection.
    virtual PiperOptions* diagramOptions() const;
    // The text above "Data".
    virtual QString dataLabelText(const QString& siteKey) const;
    virtual XIndividualSitePiperPlot* makePlot(QWidget* page);
    XPiperPlotWidget* plotWidget() const override;
    int idColumn() const override;
    // The current site's sheet: labels, ID cell and name (samples added by the caller).
    virtual MajorIonExport::SiteSheet exportSheet() const;

    // What the collection's forms set differently.
    int m_CommentsWidth = 100;

    void connectValueSignal(bool on);
    // The collection's setting of the row's sample, made with the defaults when missing.
    PiperSampleSetting* rowSetting(int row) const;
    // Asks for a colour and gives it to every row's picker and sample.
    void chooseColorForAllRows();

private:
    void SetupControlTable(QWidget* page);
    void FillColorRampComboBox();
};
