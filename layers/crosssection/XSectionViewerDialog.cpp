// The cross-section viewer: its layout, the control table of baselines and
// the edits made in it, picks from the map, and the window's settings and
// closing. The buttons' actions and the ground profile are in
// XSectionViewerDialogActions.cpp.
#include "layers/crosssection/XSectionViewerDialog.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "charts/QInt32Item.h"
#include "charts/XColorPicker.h"
#include "charts/XTableWidget.h"
#include "framework/XDialogSettings.h"
#include "framework/ensureWidgetOnScreen.h"
#include "layers/crosssection/XSetionPlot.h"
#include "layers/wells/CrossSectionBaseline.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/ZStationData.h"
#include "platform/QtColorPicker.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSizeGrip>
#include <QSpacerItem>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>

namespace {
// Base name of the settings group; readSettings and saveSettings both pass it through
// versionGroup, so positions and splitter sizes are read from the place they were saved to.
const char* const kXSectionViewerGroup = "XSectionViewerDialogGeometry";
}

// Order matters: the timer and plot must exist before buildLayout places the plot, and the
// splitter must exist before readSettings sizes it. m_Ready stays false until everything is wired,
// so the table slots ignore changes made during setup.
XSectionViewerDialog::XSectionViewerDialog(QWidget* parent, XStationItem* item, Qt::WindowFlags flags)
    : XDialog(parent, flags)
    , m_StationItem(item)
{
    m_UpdateTimer = new QTimer(this);
    m_UpdateTimer->setSingleShot(true);
    m_Plot = new XSetionPlot(this, item);
    buildLayout();
    // The elevation client answers asynchronously; GSProfileReady receives the profile together
    // with its baseline id.
    connect(&m_Elevation, &ZMapQuestElevation::ProfileReady, this, &XSectionViewerDialog::GSProfileReady);

    readSettings();
    populateControlTable();

    // Each timeout redraws the baseline of whichever row is current when the timer fires.
    connect(m_UpdateTimer, &QTimer::timeout, this, &XSectionViewerDialog::UpdateCrossSection);
    connect(m_ControlTable, &QTableWidget::cellClicked, this, &XSectionViewerDialog::CellClicked);
    connectTableSignals(true, true, true);
    // Both slots run on a pick, in connection order. The row is selected first with the
    // current-cell signal off, so it starts no timer; then the picked baseline is drawn at once.
    if (item) {
        connect(item, &XStationItem::BaselinePickedSignal, this, &XSectionViewerDialog::SetCurrentRowOnControlTable);
        connect(item, &XStationItem::BaselinePickedSignal, this, &XSectionViewerDialog::BaselinePickedSlot);
    }
    connect(m_ControlTable->horizontalHeader(), &QHeaderView::sectionClicked, this,
        &XSectionViewerDialog::ControlTableHeaderClicked);

    m_Ready = true;
    // A collection without baselines gets one through addClicked, so the table has a row to draw.
    if (m_ControlTable->rowCount() == 0)
        addClicked();
    // Draws the current row's baseline right away; with no current row the id is empty.
    BaselinePickedSlot(currentBaselineId());
}

XSectionViewerDialog::~XSectionViewerDialog() = default;

ZStationData* XSectionViewerDialog::collection() const
{
    // Null when the dialog has no item; the callers in this file check the result.
    return m_StationItem ? m_StationItem->m_CollectionData : nullptr;
}

void XSectionViewerDialog::buildLayout()
{
    m_ControlTable = new XTableWidget(this);
    m_ControlTable->setColumnCount(ColumnCount);
    m_ControlTable->setHorizontalHeaderLabels(
        { QString(), tr("Name"), tr("Line Color"), tr("Comments"), tr("ID") });
    m_ControlTable->horizontalHeaderItem(OnOffColumn)->setIcon(QIcon(QStringLiteral(":/images/onoff.png")));
    for (int column = 0; column < ColumnCount; ++column)
        m_ControlTable->horizontalHeaderItem(column)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Only the first four columns get widths; the id column is hidden and the last section
    // stretches.
    const int widths[4] = { 24, 200, 70, 70 };
    for (int column = 0; column < 4; ++column)
        m_ControlTable->setColumnWidth(column, widths[column]);
    m_ControlTable->setColumnHidden(IdColumn, true);
    m_ControlTable->horizontalHeader()->setStretchLastSection(true);
    m_ControlTable->verticalHeader()->hide();
    m_ControlTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_ControlTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Cells open for editing only on a double click, so a single click just moves the current row.
    m_ControlTable->setEditTriggers(QAbstractItemView::DoubleClicked);
    m_ControlTable->setStyleSheet(QStringLiteral("selection-background-color: #b1d2f3; selection-color: black; "));
    m_ControlTable->setWordWrap(false);
    m_ControlTable->setShowGrid(true);

    auto* add = new QPushButton(tr("&Add"), this);
    auto* remove = new QPushButton(tr("&Delete"), this);
    auto* zoom = new QPushButton(tr("&Zoom to "), this);
    auto* options = new QPushButton(tr("&Options "), this);
    auto* more = new QPushButton(tr("&More Actions "), this);
    auto* close = new QPushButton(tr("&Close"), this);
    auto* menu = new QMenu(more);
    QAction* save = menu->addAction(QIcon(QStringLiteral(":/images/camera128.png")), tr("Save Plot"));
    QAction* print = menu->addAction(QIcon(QStringLiteral(":/images/print.png")), tr("Print Plot"));
    more->setMenu(menu);
    connect(add, &QPushButton::clicked, this, &XSectionViewerDialog::addClicked);
    connect(remove, &QPushButton::clicked, this, &XSectionViewerDialog::deleteClicked);
    connect(zoom, &QPushButton::clicked, this, &XSectionViewerDialog::zoomToClicked);
    connect(options, &QPushButton::clicked, this, &XSectionViewerDialog::optionsClicked);
    // Close goes through reject, which saves the window settings and announces the closing.
    connect(close, &QPushButton::clicked, this, &XSectionViewerDialog::reject);
    connect(print, &QAction::triggered, this, &XSectionViewerDialog::Print_Clicked);
    connect(save, &QAction::triggered, this, &XSectionViewerDialog::Save_Clicked);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    for (QPushButton* button : { zoom, options, more, close })
        buttons->addWidget(button);

    auto* plotTabs = new QTabWidget(this);
    plotTabs->setTabPosition(QTabWidget::West);
    plotTabs->addTab(m_Plot, tr("Cross Section"));
    auto* tableTabs = new QTabWidget(this);
    tableTabs->setTabPosition(QTabWidget::West);
    tableTabs->addTab(m_ControlTable, tr("Baselines"));
    m_Splitter = new QSplitter(Qt::Vertical, this);
    m_Splitter->addWidget(plotTabs);
    m_Splitter->addWidget(tableTabs);
    // These sizes match the defaults that readSettings falls back to.
    m_Splitter->setSizes({ 600, 150 });
    // With opaque resize off, the panes are resized only when the handle is released, not at every
    // mouse move.
    m_Splitter->setOpaqueResize(false);

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_Splitter, 0, 0);
    layout->addLayout(buttons, 1, 0);
    setSizeGripEnabled(true);
}

// Each flag picks one signal, and connectThem chooses between connecting and disconnecting.
// UniqueConnection keeps repeated connect calls from delivering a signal twice.
void XSectionViewerDialog::connectTableSignals(bool cellChanged, bool currentCell, bool connectThem)
{
    if (cellChanged) {
        if (connectThem)
            connect(m_ControlTable, &QTableWidget::cellChanged, this, &XSectionViewerDialog::ControlTableValueChanged,
                Qt::UniqueConnection);
        else
            disconnect(m_ControlTable, &QTableWidget::cellChanged, this,
                &XSectionViewerDialog::ControlTableValueChanged);
    }
    if (currentCell) {
        if (connectThem)
            connect(m_ControlTable, &QTableWidget::currentCellChanged, this,
                &XSectionViewerDialog::ControlTableCurrentChanged, Qt::UniqueConnection);
        else
            disconnect(m_ControlTable, &QTableWidget::currentCellChanged, this,
                &XSectionViewerDialog::ControlTableCurrentChanged);
    }
}

QString XSectionViewerDialog::baselineIdOfRow(int row) const
{
    // Returns empty for -1, which currentRow gives when no row is current, and for any row past
    // the end.
    if (row < 0 || row >= m_ControlTable->rowCount())
        return QString();
    const QTableWidgetItem* cell = m_ControlTable->item(row, IdColumn);
    return cell ? cell->text() : QString();
}

QString XSectionViewerDialog::currentBaselineId() const
{
    return baselineIdOfRow(m_ControlTable->currentRow());
}

// Fills a new row from the baseline. The on/off item holds 1 or 0 and is checkable but not
// editable; the id item is not editable either, so the id stays that of the baseline it names.
void XSectionViewerDialog::fillControlTableRow(int row, CrossSectionBaseline* baseline)
{
    m_ControlTable->setRowHeight(row, 26);
    auto* onOff = new QInt32Item(baseline->m_Visible ? 1 : 0, QString());
    onOff->setFlags(Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    m_ControlTable->setItem(row, OnOffColumn, onOff);
    m_ControlTable->setItem(row, NameColumn, new QTableWidgetItem(baseline->m_Name));
    // The colour lives in a picker widget rather than an item; ControlTableValueChanged reads it
    // back through qobject_cast.
    auto* picker = new XColorPicker(m_ControlTable, row, ColorColumn);
    picker->setColor(baseline->m_Color);
    m_ControlTable->setCellWidget(row, ColorColumn, picker);
    m_ControlTable->setItem(row, CommentsColumn, new QTableWidgetItem(baseline->m_Comments));
    auto* id = new QTableWidgetItem(baseline->m_id);
    id->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    m_ControlTable->setItem(row, IdColumn, id);
}

// Appends the baseline as the last row with the table signals off, so filling it neither writes
// back nor restarts the timer; a null baseline adds nothing and returns false.
bool XSectionViewerDialog::InsertRow2ControlTable(CrossSectionBaseline* pBaseline)
{
    if (!pBaseline)
        return false;
    connectTableSignals(true, true, false);
    const int row = m_ControlTable->rowCount();
    m_ControlTable->insertRow(row);
    fillControlTableRow(row, pBaseline);
    connectTableSignals(true, true, true);
    return true;
}

// Rebuilds the table from the collection's baselines in their stored order, making the item's
// current baseline the current row, or row 0 when none matches.
void XSectionViewerDialog::populateControlTable()
{
    ZStationData* data = collection();
    connectTableSignals(true, true, false);
    m_ControlTable->setRowCount(0);
    int current = 0;
    if (data) {
        for (CrossSectionBaseline* baseline : qAsConst(data->m_Baselines)) {
            const int row = m_ControlTable->rowCount();
            m_ControlTable->insertRow(row);
            fillControlTableRow(row, baseline);
            // m_StationItem is not null here, because collection returns data only through it.
            if (baseline == m_StationItem->m_CurrentBaseline)
                current = row;
        }
    }
    // With no rows, 0 is not below the row count, so no cell is made current.
    if (current < m_ControlTable->rowCount())
        m_ControlTable->setCurrentCell(current, 0);
    connectTableSignals(true, true, true);
}

void XSectionViewerDialog::UpdateCrossSection()
{
    BaselinePickedSlot(currentBaselineId());
}

void XSectionViewerDialog::CellClicked(int row, int column)
{
    Q_UNUSED(row);
    Q_UNUSED(column);
}

// Selects the row holding the id with only the current-cell signal off, so a pick from the map
// does not schedule a second redraw; an id that is already current or not in the table changes
// nothing.
void XSectionViewerDialog::SetCurrentRowOnControlTable(QString m_id)
{
    connectTableSignals(false, true, false);
    for (int row = 0; row < m_ControlTable->rowCount(); ++row) {
        if (baselineIdOfRow(row) == m_id && row != m_ControlTable->currentRow()) {
            m_ControlTable->setCurrentCell(row, 0);
            m_ControlTable->selectRow(row);
            break;
        }
    }
    connectTableSignals(false, true, true);
}

void XSectionViewerDialog::ControlTableCurrentChanged(int currentRow, int currentColumn, int previousRow,
    int previousColumn)
{
    Q_UNUSED(currentColumn);
    Q_UNUSED(previousColumn);
    // A quick walk through the rows redraws only where the user stops.
    if (currentRow != previousRow && m_Ready) {
        m_UpdateTimer->stop();
        m_UpdateTimer->start(300);
    }
}

void XSectionViewerDialog::ControlTableValueChanged(int row, int column)
{
    // Any cell change marks the project modified, even one for which no baseline is found below.
    if (g_AppData)
        g_AppData->m_Modified = true;
    ZStationData* data = collection();
    // While m_Ready is false, or without a collection or a matching id, the change is written to
    // no baseline.
    CrossSectionBaseline* baseline = m_Ready && data ? data->findBaseline(baselineIdOfRow(row)) : nullptr;
    if (!baseline)
        return;
    switch (column) {
    case OnOffColumn: {
        const QTableWidgetItem* cell = m_ControlTable->item(row, column);
        // The check state is read as an int from the edit role, and a missing item counts as
        // hidden. Visibility changes both the section and the map.
        baseline->m_Visible = cell && cell->data(Qt::EditRole).toInt() != 0;
        UpdateCrossSection();
        redrawMap();
        break;
    }
    case NameColumn:
        baseline->m_Name = m_ControlTable->item(row, column)->text();
        UpdateCrossSection();
        break;
    // A colour change redraws only the map, not the section.
    case ColorColumn:
        if (auto* picker = qobject_cast<XColorPicker*>(m_ControlTable->cellWidget(row, column)))
            baseline->m_Color = picker->m_Picker->currentColor();
        redrawMap();
        break;
    // Comments are stored without any redraw.
    case CommentsColumn:
        baseline->m_Comments = m_ControlTable->item(row, column)->text();
        break;
    default:
        break;
    }
}

void XSectionViewerDialog::redrawMap()
{
    if (m_StationItem)
        m_StationItem->Redraw(false);
}

// After the check, the event always continues to the base class.
bool XSectionViewerDialog::event(QEvent* e)
{
    // Becoming the active window makes the collection the tree's current item.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && m_StationItem)
        m_StationItem->OnClicked();
    return XDialog::event(e);
}

// Closing by the title bar and by reject both save the settings and emit dialogClosed, which
// showFor connects to the item's CrossSectionClosed.
void XSectionViewerDialog::closeEvent(QCloseEvent* event)
{
    saveSettings();
    event->accept();
    emit dialogClosed();
}

void XSectionViewerDialog::reject()
{
    saveSettings();
    XDialog::reject();
    emit dialogClosed();
}

void XSectionViewerDialog::readSettings()
{
    const QString group = XDialogSettings::versionGroup(QLatin1String(kXSectionViewerGroup));
    // Restores the saved position or centres an 800 x 600 window.
    XDialogSettings::restorePositionOrCenter(this, group, QSize(800, 600));
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    settings.beginGroup(group);
    // Splitter sizes are read only when a full geometry was stored with them; missing spv keys
    // fall back to 600 and 150.
    const bool stored = settings.contains(QStringLiteral("x")) && settings.contains(QStringLiteral("y"))
        && settings.contains(QStringLiteral("width")) && settings.contains(QStringLiteral("height"));
    if (stored)
        m_Splitter->setSizes({ settings.value(QStringLiteral("spv0"), 600).toInt(),
            settings.value(QStringLiteral("spv1"), 150).toInt() });
    else
        m_Splitter->setSizes({ 600, 150 });
}

void XSectionViewerDialog::saveSettings()
{
    const QString group = XDialogSettings::versionGroup(QLatin1String(kXSectionViewerGroup));
    XDialogSettings::savePosition(this, group);
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    settings.beginGroup(group);
    // value gives 0 for an index past the end, so a splitter with fewer panes stores 0.
    const QList<int> sizes = m_Splitter->sizes();
    settings.setValue(QStringLiteral("spv0"), sizes.value(0));
    settings.setValue(QStringLiteral("spv1"), sizes.value(1));
    if (g_AppData)
        g_AppData->m_Modified = true;
}

// item must not be null, since it is dereferenced. The dialog is created once per item and kept in
// item->m_CrossSectionDialog; later calls only rename and show it.
void XSectionViewerDialog::showFor(XStationItem* item)
{
    if (g_AppData)
        g_AppData->m_Modified = true;
    bool cursor = XUtility::setWaitCursor();
    XUtility::storeRunTimeLogEx(QStringLiteral("XStationItem::DisplayCrossSection"));
    if (!item->m_CrossSectionDialog) {
        // A top-level window with its own title, system menu, and minimize, maximize and close
        // buttons; it is shown non-modally, so other windows stay usable while it is open.
        const Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;
        item->m_CrossSectionDialog = new XSectionViewerDialog(GAppData::dialogParent(), item, flags);
        item->m_CrossSectionDialog->setModal(false);
        connect(item->m_CrossSectionDialog, &XSectionViewerDialog::dialogClosed, item,
                &XStationItem::CrossSectionClosed);
    }
    item->renameCrossSection();
    // showNormal also brings a minimized or maximized viewer back to its normal size.
    item->m_CrossSectionDialog->showNormal();
    // Puts the cursor back to the state that setWaitCursor reported.
    XUtility::restoreCursor(cursor);
}
