// The single-site Piper dialog's frame (settings tab, diagram and "Data" tabs
// in a splitter), the site it shows and its samples, the map picks it
// follows and the buttons.
#include "layers/chemistry/XIndividualSitePiperDiagramDialog.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "charts/XTabWidget.h"
#include "charts/XTableWidget.h"
#include "charts/swPiperDiagramOptions.h"
#include "framework/ensureWidgetOnScreen.h"
#include "layers/chemistry/MajorIonExport.h"
#include "layers/chemistry/PiperSite.h"
#include "layers/chemistry/XIndividualSitePiperPlot.h"
#include "layers/chemistry/XPiperItem.h"
#include "layers/chemistry/ZPiper.h"
#include "layers/wellcharts/GWPiperModel.h"
#include "service/DBPiperDiagramData.h"

#include <QGridLayout>
#include <QSplitter>
#include <QTabWidget>

// With a null item only the frame exists. With an item, the pick signal is connected even when
// build() found no picked site.
XIndividualSitePiperDiagramDialog::XIndividualSitePiperDiagramDialog(
    QWidget* parent, XPiperItem* item, Qt::WindowFlags flags)
    : XIndividualSitePiperDiagramDialog(parent, flags)
{
    if (!item)
        return;
    m_Item = item;
    build();
    connect(item, &XPiperItem::FeaturePickedSignal, this, &XIndividualSitePiperDiagramDialog::FeaturePickedSlot);
}

XIndividualSitePiperDiagramDialog::XIndividualSitePiperDiagramDialog(QWidget* parent, Qt::WindowFlags flags)
    : XPiperSiteDialog(parent, flags, 51, QStringLiteral("XIndividualSitePiperDiagramDialog"))
{
    // These base-frame controls are not used by the single-site form.
    cbIncludeDubious->hide();
    pbPanto->hide();
    pbGoto->hide();
}

void XIndividualSitePiperDiagramDialog::build()
{
    const QString picked = pickedSiteID();
    if (picked.isEmpty())
        return;
    m_CurrentSiteID = picked;
    GetSiteData(m_CurrentSiteID);

    QWidget* settingsPage = buildSettingsTab();
    FillColorRampComboBox();
    // Index 0 is "Random", so index 1 selects the first colour ramp.
    cbSymbolColor->setCurrentIndex(1);
    cbSymbolColor->setToolTip(tr("Assign colors to selected samples."));
    SetupControlTable(settingsPage);
    // Must follow SetupControlTable, because filling is skipped while no table exists.
    PopulateControlTable(m_CurrentSiteID);

    buildViewTabs(&m_DataLabel);
    m_Splitter->setSizes({ 180, 680 });
    // Runs after the view tabs are built. It does nothing while m_DataModel is null.
    SetCurrentSite(m_CurrentSiteID, false);

    m_Plot = makePlot(m_PlotPage);
    // The plot draws from the same site key, data model and control table as the dialog.
    m_Plot->m_SiteID = m_CurrentSiteID;
    m_Plot->m_Model = m_DataModel;
    m_Plot->m_ControlTable = m_ControlTable;
    static_cast<QGridLayout*>(m_PlotPage->layout())->addWidget(m_Plot, 0, 0);
    m_Plot->repaint();

    restoreSettings();
    ensureWidgetOnScreen(this);

    // Releasing the mouse on the plot selects the matching sample row.
    connect(m_Plot, &XPiperPlotWidget::MouseReleased, this,
        &XIndividualSitePiperDiagramDialog::SetCurrentRowOnControlTable);
    connectButtons();
    // Set last, only after a full build.
    m_Built = true;
}

// ---- The Piper layer's site ----

QMap<QString, PiperSampleSetting>* XIndividualSitePiperDiagramDialog::sampleSettings() const
{
    // Null without an item or without its Piper data.
    return m_Item && m_Item->m_PiperData ? &m_Item->m_PiperData->m_SampleSettings : nullptr;
}

int* XIndividualSitePiperDiagramDialog::siteColorRamp(const QString& siteKey) const
{
    PiperSite* site = layerSite(siteKey);
    return site ? &site->m_SampleColorRamp : nullptr;
}

PiperOptions* XIndividualSitePiperDiagramDialog::diagramOptions() const
{
    return m_Item && m_Item->m_PiperData ? &m_Item->m_PiperData->m_SingleSiteOptions : nullptr;
}

QString XIndividualSitePiperDiagramDialog::dataLabelText(const QString& siteKey) const
{
    const PiperSite* site = layerSite(siteKey);
    const QString name = site ? site->m_Name : QString();
    // The key's first character is dropped. Example: key "x42" gives "42".
    const QString number = siteKey.mid(1);
    if (site && site->m_Kind == 0)
        return tr("Well ID = [") + number + QStringLiteral("]  ") + tr("Well Name = [") + name + QStringLiteral("]");
    if (site && site->m_Kind == 1)
        return tr("Station ID = [") + number + QStringLiteral("]  ") + tr("Station Name = [") + name
            + QStringLiteral("]");
    // Sites of any other kind, or a key the layer lacks, show two blanks and the name (empty
    // without a site).
    return QStringLiteral("  ") + name;
}

XIndividualSitePiperPlot* XIndividualSitePiperDiagramDialog::makePlot(QWidget* page)
{
    return new XIndividualSitePiperPlot(page, m_Item);
}

MajorIonExport::SiteSheet XIndividualSitePiperDiagramDialog::exportSheet() const
{
    MajorIonExport::SiteSheet sheet = MajorIonExport::piperLayerSheet(*m_Item->m_PiperData, m_CurrentSiteID);
    // The ID cell gets the key without its first character.
    sheet.idCell = m_CurrentSiteID.mid(1);
    return sheet;
}

// ---- Site and samples ----

void XIndividualSitePiperDiagramDialog::SetCurrentSite(QString siteKey, bool force)
{
    // Unless forced, this is skipped for no model, an empty key or the site already shown. A
    // forced call still needs the model.
    if (!force && (!m_DataModel || siteKey.isEmpty() || siteKey == m_ShownSiteID))
        return;
    if (!m_DataModel)
        return;
    // The flag returned here says whether this call set the cursor, and it is handed back to
    // restoreCursor.
    bool cursor = XUtility::setWaitCursor();
    m_ShownSiteID = siteKey;
    m_DataLabel.setText(dataLabelText(siteKey));
    if (const DBPiperDiagramData* data = GetSiteData(siteKey))
        m_DataModel->populate(data);
    XUtility::restoreCursor(cursor);
}

void XIndividualSitePiperDiagramDialog::FeaturePickedSlot(QString SiteID, int CallerID)
{
    // Picks this dialog raised itself, and picks of the current site, are ignored.
    if (CallerID == m_CallerID || SiteID == m_CurrentSiteID)
        return;
    m_CurrentSiteID = SiteID;
    PopulateControlTable(SiteID);
    SetCurrentSite(SiteID, false);
    if (m_Plot) {
        m_Plot->m_SiteID = SiteID;
        m_Plot->update();
    }
}

// ---- Buttons ----

void XIndividualSitePiperDiagramDialog::Options_Clicked()
{
    // The options dialog is adjusted before it is shown. The plot is repainted only when the
    // options were edited.
    const bool edited = editOptions(diagramOptions(), [](swPiperDiagramOptions& dialog) {
        dialog.setWindowFlags(
            Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        // Symbols are chosen per sample here.
        dialog.textLabelSymbolStyle->hide();
        dialog.comboSymbolStyle->hide();
    });
    if (edited && m_Plot)
        m_Plot->repaint();
}

XPiperPlotWidget* XIndividualSitePiperDiagramDialog::plotWidget() const
{
    return m_Plot;
}

int XIndividualSitePiperDiagramDialog::idColumn() const
{
    return SampleIdColumn;
}

void XIndividualSitePiperDiagramDialog::Export_Clicked()
{
    // Exporting needs both the options and the data model. noData is set when the model yields no
    // samples.
    if (!diagramOptions() || !m_DataModel)
        return;
    MajorIonExport::SiteSheet sheet = exportSheet();
    sheet.samples = MajorIonExport::modelSamples(*m_DataModel);
    sheet.noData = sheet.samples.empty();
    MajorIonExport::write(this, MajorIonExport::SingleSite, { sheet });
}
