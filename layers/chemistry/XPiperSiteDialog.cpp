// The part of the Piper dialogs that does not depend on how many sites they
// show: the frame's splitter and "Data" view, the samples cache, the saved
// geometry and closing.
#include "layers/chemistry/XPiperSiteDialog.h"

#include "app/GAppData.h"
#include "charts/ControlTableFrame.h"
#include "charts/PrintPreviewDialog.h"
#include "charts/XTabWidget.h"
#include "charts/XTableWidget.h"
#include "charts/swPiperDiagramOptions.h"
#include "framework/XDialogSettings.h"
#include "framework/XTableView.h"
#include "layers/chemistry/PiperSite.h"
#include "layers/chemistry/XPiperItem.h"
#include "layers/chemistry/XPiperPlotWidget.h"
#include "layers/chemistry/ZPiper.h"
#include "layers/wellcharts/GWPiperModel.h"
#include "layers/wellcharts/GWPiperProxyModel.h"
#include "service/DBPiperDiagramData.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDebug>
#include <QGridLayout>
#include <QHeaderView>
#include <QIcon>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QTabWidget>

#include <exception>

XPiperSiteDialog::XPiperSiteDialog(QWidget* parent, Qt::WindowFlags flags, int callerID, const QString& className)
    : XPiperViewerDialog(parent, flags)
    , m_SymbolNames{ QStringLiteral("+"), QStringLiteral("x"), tr("Filled Circle"), tr("Circle"), tr("Filled Square"),
          tr("Square"), tr("Filled Triangle"), tr("Triangle") }
    , m_CallerID(callerID)
    , m_ClassName(className)
    , m_GeometryGroup(className + QStringLiteral("Geometry"))
{
    // The size grip lets the user resize the dialog, and SaveSettings then stores the new size.
    setSizeGripEnabled(true);
}

XPiperSiteDialog::~XPiperSiteDialog()
{
    // Guarded because the destructor must not throw; erase returns the next entry, so each cached
    // retriever the dialog owns is deleted exactly once.
    try {
        SaveSettings();
        for (auto it = m_SiteDataCache.begin(); it != m_SiteDataCache.end(); it = m_SiteDataCache.erase(it))
            delete it.value();
    } catch (const std::exception&) {
        qWarning().noquote() << m_ClassName + QStringLiteral(" destruction failed!");
    }
}

QWidget* XPiperSiteDialog::buildSettingsTab()
{
    // Keeps SaveSettings from running until the form marks itself built; before that m_Splitter
    // and the geometry are not ready to store.
    m_Built = false;
    m_Splitter = new QSplitter(Qt::Horizontal, this);
    m_Splitter->setOpaqueResize(false);
    gridLayout->addWidget(m_Splitter, 1, 0);

    // The settings tabs are added to the splitter first, so they sit on the left and sp0 measures
    // their width. buildViewTabs must come after this, since it uses m_Splitter.
    m_SettingsTabs = new XTabWidget(m_Splitter);
    auto* settingsPage = new QWidget;
    m_SettingsTabs->m_TabWidget->addTab(settingsPage, tr("Settings"));
    return settingsPage;
}

void XPiperSiteDialog::buildViewTabs(QLabel* dataLabel)
{
    m_ViewTabs = new XTabWidget(m_Splitter);
    m_PlotPage = new QWidget;
    // The layout is installed on the page empty; the form adds its plot to it later.
    new QGridLayout(m_PlotPage);
    m_ViewTabs->m_TabWidget->addTab(m_PlotPage, tr("Piper Diagram"));

    m_DataModel = new GWPiperModel(this);
    m_ProxyModel = new GWPiperProxyModel(this);
    m_ProxyModel->setSourceModel(m_DataModel);
    m_DataPage = new QWidget;
    m_DataView = new XTableView(m_DataPage);
    // Called only after both models exist, because it reads m_ProxyModel and m_DataModel's column
    // widths.
    setUpDataView();
    auto* grid = new QGridLayout(m_DataPage);
    grid->addWidget(dataLabel, 0, 0);
    grid->addWidget(m_DataView, 1, 0);
    m_ViewTabs->m_TabWidget->addTab(m_DataPage, tr("Data"));
}

void XPiperSiteDialog::buildControlTable(QWidget* page, const QStringList& labels, const QList<int>& widths,
                                         const QStringList& symbolNames)
{
    m_ControlTable = ControlTableFrame::build(
        page, { labels, widths, 80, 20, QAbstractItemView::ExtendedSelection, symbolNames, SymbolColumn });
    // The labels must reach HighlightColumn, so that both header items exist before their icons
    // and texts are set.
    m_ControlTable->horizontalHeaderItem(OnColumn)->setIcon(QIcon(QStringLiteral(":/images/onoff.png")));
    m_ControlTable->horizontalHeaderItem(OnColumn)->setText(QString());
    m_ControlTable->horizontalHeaderItem(HighlightColumn)->setIcon(QIcon(QStringLiteral(":/images/show.png")));
    m_ControlTable->horizontalHeaderItem(HighlightColumn)->setText(QString());
}

void XPiperSiteDialog::connectButtons()
{
    connect(buttonOk, &QPushButton::clicked, this, &XPiperSiteDialog::OK_Clicked);
    connect(pbOptions, &QPushButton::clicked, this, &XPiperSiteDialog::Options_Clicked);
    connect(pbExport, &QPushButton::clicked, this, &XPiperSiteDialog::Export_Clicked);
    connect(pbSave, &QPushButton::clicked, this, &XPiperSiteDialog::Save_Clicked);
    connect(pbPrint, &QPushButton::clicked, this, &XPiperSiteDialog::Print_Clicked);
    // QOverload picks the int overload of activated, which the slot's signature needs.
    connect(cbSymbolColor, QOverload<int>::of(&QComboBox::activated), this, &XPiperSiteDialog::ColorRampComboBoxClicked);
}

bool XPiperSiteDialog::editOptions(PiperOptions* options, const std::function<void(swPiperDiagramOptions&)>& relabel)
{
    if (!options)
        return false;
    swPiperDiagramOptions dialog(this);
    // Relabelling happens before SetData, so the form's labels are in place when the dialog is
    // filled.
    relabel(dialog);
    dialog.SetData(options);
    // On cancel the options are left untouched and the project is not marked modified.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    markProjectModified();
    dialog.GetData(options);
    return true;
}

void XPiperSiteDialog::setUpDataView()
{
    m_DataView->setModel(m_ProxyModel);
    m_DataView->setAlternatingRowColors(true);
    m_DataView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_DataView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_DataView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_DataView->verticalHeader()->setFixedWidth(24);
    m_DataView->verticalHeader()->hide();
    m_DataView->horizontalHeader()->setStretchLastSection(true);
    m_DataView->setSortingEnabled(true);
    m_DataView->sortByColumn(GWPiperModel::DateTimeColumn, Qt::AscendingOrder);
    // Widths are applied by the model's column index; the proxy only sorts, so the column order is
    // the same in the view.
    for (int column = 0; column < m_DataModel->m_ColumnWidths.size(); ++column)
        m_DataView->setColumnWidth(column, m_DataModel->m_ColumnWidths.at(column));
}

void XPiperSiteDialog::markProjectModified()
{
    if (g_AppData)
        g_AppData->m_Modified = true;
}

PiperSite* XPiperSiteDialog::layerSite(const QString& siteKey) const
{
    if (!m_Item || !m_Item->m_PiperData)
        return nullptr;
    auto it = m_Item->m_PiperData->m_Sites.find(siteKey);
    // The pointer refers into the layer's map and is only good until that map changes.
    return it == m_Item->m_PiperData->m_Sites.end() ? nullptr : &it.value();
}

QString XPiperSiteDialog::pickedSiteID() const
{
    // Returns the application's selected feature as it is; the id is not checked against this
    // layer's sites.
    if (!m_Item || !m_Item->m_PiperData || !g_AppData)
        return QString();
    return g_AppData->m_SelectedFeatureID;
}

DBPiperDiagramData* XPiperSiteDialog::newSiteData(const QString& siteKey) const
{
    int kind = -1;
    // 'W' is tested before 'S' anywhere in the key, ignoring case: "W12" is well 12, "s7" is
    // station 7, and a key holding both letters counts as a well.
    if (siteKey.contains(QLatin1Char('W'), Qt::CaseInsensitive))
        kind = DBPiperDiagramData::WellSite;
    else if (siteKey.contains(QLatin1Char('S'), Qt::CaseInsensitive))
        kind = DBPiperDiagramData::StationSite;
    // The number is everything after the first character; if that is not a number, toInt yields 0.
    return kind < 0 ? nullptr : new DBPiperDiagramData(siteKey.mid(1).toInt(), kind, 0);
}

void XPiperSiteDialog::activateItem()
{
    if (m_Item)
        m_Item->OnClicked();
}

DBPiperDiagramData* XPiperSiteDialog::GetSiteData(QString siteKey)
{
    // value() gives null for a missing key, and null is never stored, so any non-null hit is a
    // real cache entry.
    if (DBPiperDiagramData* cached = m_SiteDataCache.value(siteKey))
        return cached;
    DBPiperDiagramData* data = newSiteData(siteKey);
    if (!data)
        return nullptr;
    // A failed fetch is kept as it ended: the site is not asked for again.
    data->run();
    // Stored even if the run failed, so later paints reuse the same object instead of fetching
    // again.
    m_SiteDataCache.insert(siteKey, data);
    return data;
}

bool XPiperSiteDialog::event(QEvent* event)
{
    // Each time the dialog becomes the active window, its layer's tree item is made current.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        activateItem();
    return XPiperViewerDialog::event(event);
}

// ---- Geometry and closing ----

void XPiperSiteDialog::restoreSettings()
{
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    settings.beginGroup(XDialogSettings::versionGroup(m_GeometryGroup));
    // All five keys must exist; if any is missing, the dialog keeps its built geometry instead of
    // mixing stored and default values.
    for (const char* key : { "x", "y", "width", "height", "sp0" }) {
        if (!settings.contains(QLatin1String(key)))
            return;
    }
    const int width = settings.value(QStringLiteral("width")).toInt();
    const int left = settings.value(QStringLiteral("sp0")).toInt();
    move(settings.value(QStringLiteral("x")).toInt(), settings.value(QStringLiteral("y")).toInt());
    resize(width, settings.value(QStringLiteral("height")).toInt());
    // The right pane gets whatever width is left: width 1200 with sp0 400 gives panes of 400 and
    // 800.
    m_Splitter->setSizes({ left, width - left });
}

void XPiperSiteDialog::SaveSettings()
{
    // A dialog that was never fully built stores nothing, so it does not overwrite the saved
    // geometry.
    if (!m_Built)
        return;
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    settings.beginGroup(XDialogSettings::versionGroup(m_GeometryGroup));
    settings.setValue(QStringLiteral("x"), x());
    settings.setValue(QStringLiteral("y"), y());
    settings.setValue(QStringLiteral("width"), width());
    settings.setValue(QStringLiteral("height"), height());
    // value(0) yields 0 if the splitter holds no widget.
    settings.setValue(QStringLiteral("sp0"), m_Splitter->sizes().value(0));
    // Every save, including the one made when closing, marks the project modified.
    markProjectModified();
}

void XPiperSiteDialog::OK_Clicked()
{
    // Saves before accept hides the dialog, so the stored geometry is the visible one.
    SaveSettings();
    accept();
    emit dialogClosed();
}

void XPiperSiteDialog::Print_Clicked()
{
    XPiperPlotWidget* plot = plotWidget();
    if (!plot)
        return;
    // The preview gets a fresh render without pick feedback; m_PrintKey is the key the preview is
    // given for this dialog.
    PrintPreviewDialog dialog(this, plot->RenderImage(), m_PrintKey,
        Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
            | Qt::WindowCloseButtonHint);
    dialog.setModal(true);
    dialog.exec();
}

void XPiperSiteDialog::Save_Clicked()
{
    if (XPiperPlotWidget* plot = plotWidget())
        plot->SaveImage();
}

bool XPiperSiteDialog::isRowSelected(int row) const
{
    // A row counts as selected only through its id cell; selection in other cells is ignored.
    const QTableWidgetItem* item = m_ControlTable->item(row, idColumn());
    return item && item->isSelected();
}

QList<int> XPiperSiteDialog::selectedRows() const
{
    QList<int> rows;
    // Without a control table the loop never runs, so the list is empty and GetSelectedRowCount is
    // 0.
    for (int row = 0; m_ControlTable && row < m_ControlTable->rowCount(); ++row) {
        if (isRowSelected(row))
            rows << row;
    }
    return rows;
}

int XPiperSiteDialog::GetSelectedRowCount() const
{
    return selectedRows().size();
}

void XPiperSiteDialog::closeEvent(QCloseEvent* event)
{
    // Closing with the window button saves and announces just like OK, but without accept.
    SaveSettings();
    event->accept();
    emit dialogClosed();
}
