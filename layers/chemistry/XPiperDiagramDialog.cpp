// The multi-site Piper dialog's frame (settings tab, diagram and "Data" tabs
// in a splitter), the current site with its pick protocol and the buttons.
#include "layers/chemistry/XPiperDiagramDialog.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "canvas/XInteractorStyleTrackball.h"
#include "charts/SiteTableRows.h"
#include "charts/XTabWidget.h"
#include "charts/XTableWidget.h"
#include "charts/swPiperDiagramOptions.h"
#include "framework/ensureWidgetOnScreen.h"
#include "layers/chemistry/MajorIonExport.h"
#include "layers/chemistry/PiperSite.h"
#include "layers/chemistry/XPiperItem.h"
#include "layers/chemistry/XPiperPlot.h"
#include "layers/chemistry/ZPiper.h"
#include "layers/wellcharts/GWPiperModel.h"
#include "service/DBPiperDiagramData.h"
#include "service/ZTimePeriod.h"

#include <QGridLayout>
#include <QHideEvent>
#include <QLabel>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>

#include <vtkCamera.h>

// Delegates to the form constructor; without an item the dialog stays an unbuilt frame.
XPiperDiagramDialog::XPiperDiagramDialog(QWidget* parent, XPiperItem* item, Qt::WindowFlags flags)
    : XPiperDiagramDialog(parent, flags)
{
    if (!item)
        return;
    m_Item = item;
    build();
    // The cast selects the (const QString&, int) overload of FeaturePicked.
    connect(this, &XPiperViewerDialog::FeaturePickedSignal, item,
        static_cast<void (XPiperItem::*)(const QString&, int)>(&XPiperItem::FeaturePicked));
    // Picks from the layer come back through FeaturePickedSlot, which drops those carrying this
    // dialog's caller ID.
    connect(item, &XPiperItem::FeaturePickedSignal, this, &XPiperDiagramDialog::FeaturePickedSlot);
}

XPiperDiagramDialog::XPiperDiagramDialog(QWidget* parent, Qt::WindowFlags flags)
    : XPiperSiteDialog(parent, flags, 52, QStringLiteral("XPiperDiagramDialog"))
{
    // This form has always spelt the filled triangle so.
    m_SymbolNames[6] = tr("Fiiled Triangle");
    // The single-shot timer debounces table moves: each move restarts it, so UpdateDataTable runs
    // once after the delay.
    m_UpdateTimer = new QTimer(this);
    m_UpdateTimer->setSingleShot(true);
    connect(m_UpdateTimer, &QTimer::timeout, this, &XPiperDiagramDialog::UpdateDataTable);
    cbIncludeDubious->hide();
    // Defaults only; a derived form such as the well dialog overwrites these fields in its own
    // constructor.
    setFormDefaults();
}

void XPiperDiagramDialog::setFormDefaults()
{
    m_ColumnLabels = QStringList{ tr("On/Off"), tr("Highlight"), tr("Symbol Color"), tr("Symbol"), tr("Site ID"),
        tr("Site Name"), tr("Comments") };
    m_ColumnWidths = { 24, 24, 85, 85, 80, 85, 80 };
    m_RampToolTip = tr("Assign colors to selected sites.");
    m_ShowIdText = tr("Show Well/Station ID");
    m_ShowNameText = tr("Show Well/Station Name");
    m_SymbolChoiceTitle = tr("Select Symbol");
    m_SelectFirstText = tr("Select a well first!");
}

void XPiperDiagramDialog::build()
{
    // Without a picked site the method returns before any widget exists and m_Built is not set.
    const QString picked = pickedSiteID();
    if (picked.isEmpty())
        return;
    m_CurrentSiteID = picked;
    // Every ID from setupDownloads is requested here, before the current site's data tab is filled
    // below.
    DownloadSiteData(setupDownloads(picked));

    QWidget* settingsPage = buildSettingsTab();
    FillColorRampComboBox();
    if (!m_RampToolTip.isEmpty())
        cbSymbolColor->setToolTip(m_RampToolTip);
    SetupControlTable(settingsPage);
    PopulateControlTable();

    m_DataLabel = new QLabel;
    buildViewTabs(m_DataLabel);
    m_Splitter->setSizes({ 160, 700 });

    if (!m_CurrentSiteID.isEmpty()) {
        SetCurrentSite(m_CurrentSiteID, false);
        SetCurrentRowOnControlTable(m_CurrentSiteID);
    }

    m_Plot = makePlot(m_PlotPage);
    // The plot reaches site data only through this lookup into the dialog.
    m_Plot->setSiteDataLookup([this](const QString& siteID) -> const DBPiperDiagramData* {
        return GetSiteData(siteID);
    });
    m_Plot->m_CurrentSiteID = m_CurrentSiteID;
    // The static_cast relies on buildViewTabs having given the plot page a grid layout.
    static_cast<QGridLayout*>(m_PlotPage->layout())->addWidget(m_Plot, 0, 0);
    m_Plot->update();

    restoreSettings();
    ensureWidgetOnScreen(this);

    connect(m_Plot, &XPiperPlotWidget::MouseReleased, this, &XPiperDiagramDialog::PiperMouseReleased);
    connect(pbPanto, &QPushButton::clicked, this, &XPiperDiagramDialog::Panto_Clicked);
    connect(pbGoto, &QPushButton::clicked, this, &XPiperDiagramDialog::Goto_Clicked);
    connectButtons();
    updateButtons();
    m_Built = true;
    // Set last so signals raised while filling the table and moving the current row do not start
    // the update timer.
    m_TableReady = true;
}

// ---- The Piper layer's sites ----

QStringList XPiperDiagramDialog::setupDownloads(const QString&) const
{
    // The site argument is unused here: the layer form fetches every listed site.
    return listedSiteIDs();
}

QStringList XPiperDiagramDialog::listedSiteIDs() const
{
    QStringList ids;
    if (!m_Item || !m_Item->m_PiperData)
        return ids;
    for (const PiperSite& site : qAsConst(m_Item->m_PiperData->m_Sites)) {
        // Only sites both selected and displayed on the layer become rows.
        if (site.m_Selected && site.m_Displayed)
            ids << site.m_ID;
    }
    return ids;
}

bool XPiperDiagramDialog::siteRow(const QString& siteID, SiteRow* row) const
{
    const PiperSite* site = layerSite(siteID);
    if (!site)
        return false;
    row->id = site->m_ID;
    row->identity = QStringList{ site->m_ID, site->m_Name };
    row->shown = site->m_Shown;
    row->highlighted = site->m_Highlighted;
    row->color = site->m_SymbolColor;
    row->symbolKind = site->m_SymbolKind;
    row->comment = site->m_Comment;
    return true;
}

void XPiperDiagramDialog::storeSiteValue(const QString& siteID, SiteValue what, const QVariant& value)
{
    PiperSite* site = layerSite(siteID);
    if (!site)
        return;
    // Each case writes one field of the layer's site; the other fields stay as they were.
    switch (what) {
    case ShownValue: site->m_Shown = value.toInt() != 0; break;
    case HighlightValue: site->m_Highlighted = value.toInt() != 0; break;
    case ColorValue: site->m_SymbolColor = value.value<QColor>(); break;
    case SymbolValue: site->m_SymbolKind = value.toInt(); break;
    case CommentValue: site->m_Comment = value.toString(); break;
    }
}

bool XPiperDiagramDialog::sitePosition(const QString& siteID, double* x, double* y) const
{
    const PiperSite* site = layerSite(siteID);
    if (!site)
        return false;
    *x = site->m_X;
    *y = site->m_Y;
    return true;
}

PiperOptions* XPiperDiagramDialog::diagramOptions() const
{
    return m_Item && m_Item->m_PiperData ? &m_Item->m_PiperData->m_MultiSiteOptions : nullptr;
}

// Label by kind: 0 a well, 1 a station, otherwise the simplified name after two spaces; an ID "x7"
// named " A  B " gives Well ID = [7]  Well Name = [A B] for kind 0.
QString XPiperDiagramDialog::dataLabelText(const QString& siteID) const
{
    const PiperSite* site = layerSite(siteID);
    if (!site)
        return QString();
    const QString name = site->m_Name.simplified();
    const QString number = siteID.mid(1);
    if (site->m_Kind == 0)
        return tr("Well ID = [") + number + tr("]  Well Name = [") + name + QStringLiteral("]");
    if (site->m_Kind == 1)
        return tr("Station ID = [") + number + tr("]  Station Name = [") + name + QStringLiteral("]");
    return QStringLiteral("  ") + name;
}

XPiperPlot* XPiperDiagramDialog::makePlot(QWidget* page)
{
    return new XPiperPlot(page, m_Item);
}

MajorIonExport::SiteSheet XPiperDiagramDialog::exportSheet(int, const QString& siteID)
{
    // Needs m_Item with Piper data; Export_Clicked only reaches this after diagramOptions returned
    // non-null, which requires both.
    return MajorIonExport::piperLayerSheet(*m_Item->m_PiperData, siteID);
}

// ---- Current site ----

void XPiperDiagramDialog::SetCurrentSite(QString siteID, bool force)
{
    // Without force, an empty ID or the site already shown is skipped; with force the same site
    // reloads, though the model and label are still required.
    if (!force && (!m_DataModel || siteID.isEmpty() || siteID == m_ShownSiteID))
        return;
    if (!m_DataModel || !m_DataLabel)
        return;
    m_ShownSiteID = siteID;
    const QString label = dataLabelText(siteID);
    // An unknown site leaves the previous label text in place.
    if (!label.isEmpty())
        m_DataLabel->setText(label);
    bool cursor = XUtility::setWaitCursor();
    // Without data for the site the table keeps its previous contents.
    if (const DBPiperDiagramData* data = GetSiteData(siteID))
        m_DataModel->populate(data);
    XUtility::restoreCursor(cursor);
}

void XPiperDiagramDialog::ClearDataTab()
{
    if (m_DataModel)
        m_DataModel->populate(nullptr);
    if (m_DataLabel)
        m_DataLabel->clear();
}

void XPiperDiagramDialog::hideEvent(QHideEvent* event)
{
    // Only hides from the application stop a pending update; a spontaneous hide from the window
    // system leaves the timer running.
    if (!event->spontaneous() && m_UpdateTimer)
        m_UpdateTimer->stop();
    XPiperSiteDialog::hideEvent(event);
}

void XPiperDiagramDialog::restartUpdateTimer()
{
    m_UpdateTimer->stop();
    m_UpdateTimer->start(m_UpdateDelayMs);
}

void XPiperDiagramDialog::ControlTableCurrentChanged(int currentRow, int, int previousRow, int)
{
    if (m_TableReady && currentRow != previousRow)
        restartUpdateTimer();
}

void XPiperDiagramDialog::ControlTableClicked(int row, int)
{
    // Clicking the row that is already current does nothing.
    if (m_TableReady && m_ControlTable->currentRow() != row)
        restartUpdateTimer();
}

void XPiperDiagramDialog::UpdateDataTable()
{
    if (!m_TableReady || !m_ControlTable)
        return;
    const QString siteID = getSiteID(m_ControlTable->currentRow());
    // No signal when the row's site is already current, so a selection goes out once.
    if (siteID == m_CurrentSiteID)
        return;
    m_CurrentSiteID = siteID;
    SetCurrentSite(siteID, false);
    if (m_Plot)
        m_Plot->m_CurrentSiteID = siteID;
    // Sent with this dialog's caller ID, so the item's echo is dropped by FeaturePickedSlot.
    emit FeaturePickedSignal(siteID, m_CallerID);
}

bool XPiperDiagramDialog::SetCurrentRowOnControlTable(QString siteID)
{
    return SiteTableRows::makeCurrent(m_ControlTable, siteID, SiteIdColumn);
}

void XPiperDiagramDialog::FeaturePickedSlot(QString SiteID, int CallerID)
{
    // Own echoes and picks of the current site are ignored.
    if (CallerID == m_CallerID || SiteID == m_CurrentSiteID)
        return;
    bool cursor = XUtility::setWaitCursor();
    const bool ready = m_TableReady;
    // The flag is off while the row moves, so the table's change signals neither start the timer
    // nor send the pick back out.
    m_TableReady = false;
    m_CurrentSiteID = SiteID;
    SetCurrentSite(SiteID, false);
    if (m_Plot)
        m_Plot->m_CurrentSiteID = SiteID;
    SetCurrentRowOnControlTable(SiteID);
    if (m_Plot)
        m_Plot->update();
    XUtility::restoreCursor(cursor);
    // The prior value is restored rather than true, so a pick arriving before build finishes
    // leaves it false.
    m_TableReady = ready;
}

void XPiperDiagramDialog::PiperMouseReleased(QString siteID)
{
    // The plot's release goes out with caller ID -1 and does not change m_CurrentSiteID here.
    emit FeaturePickedSignal(siteID, -1);
}

// ---- Buttons ----

void XPiperDiagramDialog::flyToCurrentSite(bool zoom)
{
    // A warning instead of a flight when no row is current or the table is empty.
    if (!m_ControlTable || m_ControlTable->rowCount() == 0 || m_ControlTable->currentRow() < 0) {
        XPrompt::warning(this, GAppData::applicationName(), m_SelectFirstText, QMessageBox::Ok);
        return;
    }
    double x = 0.0;
    double y = 0.0;
    XCanvas3D* canvas = g_AppData ? g_AppData->m_Canvas : nullptr;
    if (!canvas || !sitePosition(getSiteID(m_ControlTable->currentRow()), &x, &y))
        return;
    // Goto uses the application's point zoom scale; Panto keeps the camera's current parallel
    // scale and only moves.
    const double scale = zoom ? g_AppData->pointZoomScale() : canvas->m_Camera->GetParallelScale();
    canvas->flyTo(x, y, scale, 50, 1000.0);
    canvas->m_TrackballStyle->Update();
}

void XPiperDiagramDialog::Goto_Clicked()
{
    flyToCurrentSite(true);
}

void XPiperDiagramDialog::Panto_Clicked()
{
    flyToCurrentSite(false);
}

void XPiperDiagramDialog::Options_Clicked()
{
    // The options dialog is relabelled before it shows; the plot repaints only when editOptions
    // returns true.
    if (editOptions(diagramOptions(), [this](swPiperDiagramOptions& dialog) { relabelOptions(dialog); }) && m_Plot)
        m_Plot->update();
}

void XPiperDiagramDialog::relabelOptions(swPiperDiagramOptions& dialog) const
{
    // The symbol style controls are hidden since each site's symbol comes from its control-table
    // row.
    dialog.textLabelSymbolStyle->hide();
    dialog.comboSymbolStyle->hide();
    dialog.cbShowID->setText(m_ShowIdText);
    // The sample-date box carries the form's name option text.
    dialog.cbShowSampleDate->setText(m_ShowNameText);
}

XPiperPlotWidget* XPiperDiagramDialog::plotWidget() const
{
    return m_Plot;
}

int XPiperDiagramDialog::idColumn() const
{
    return SiteIdColumn;
}

void XPiperDiagramDialog::Export_Clicked()
{
    if (!m_ControlTable || m_ControlTable->rowCount() == 0 || !diagramOptions())
        return;
    // The current time period, null without app data or when its lookup fails; periodSamples
    // receives it as given.
    const ZTimePeriod* period =
        g_AppData ? g_AppData->m_DBTimePeriod.getTimePeriod(g_AppData->m_TimePeriodID) : nullptr;
    QList<MajorIonExport::SiteSheet> sheets;
    for (int row = 0; row < m_ControlTable->rowCount(); ++row) {
        const QString siteID = getSiteID(row);
        MajorIonExport::SiteSheet sheet = exportSheet(row, siteID);
        const DBPiperDiagramData* data = GetSiteData(siteID);
        // noData is set from the data whatever the sheet held; with data, the samples come from
        // periodSamples for the period.
        sheet.noData = !data || data->m_Records.empty();
        if (data)
            sheet.samples = MajorIonExport::periodSamples(*data, period);
        sheets << sheet;
    }
    // Every row exports, shown or not, one sheet per row in table order.
    MajorIonExport::write(this, MajorIonExport::MultiSite, sheets);
}
