/*
 * Shows a layer's records through a sorting proxy and keeps the table and the map's picks in step.
 * A pick from the layer's item selects the matching row. A change of current row restarts a
 * single-shot timer, and its timeout reports that row's id back to the item, so a row is reported
 * only once the user rests on it. The header state and window geometry live in a settings group
 * per data object type. They are restored at construction and after each population, and saved
 * only by OK. Pan To and Zoom To read coordinates from the current row and fly the current map
 * there.
 */
#include "framework/AttributeTableDialog.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "framework/AttributeTableModel.h"
#include "framework/MapSurface.h"
#include "framework/XAttributeTableProxyModel.h"
#include "framework/XDialogSettings.h"
#include "framework/XObjectItem.h"
#include "framework/ZObjectData.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QSettings>
#include <QTimer>

namespace {
const QString HeaderStateKey = QStringLiteral("HeaderState");
const QString HeaderStateVersionKey = QStringLiteral("HeaderStateVersion");
}

AttributeTableDialog::AttributeTableDialog(QWidget* parent, ZObjectData* data)
    : XDialog(parent)
    , m_Proxy(new XAttributeTableProxyModel(this))
    , m_Item(data ? data->m_Item : nullptr)
    , m_Data(data)
    , m_UpdateTimer(new QTimer(this))
{
    // The wait cursor covers the form setup and the settings read, and the value returned here is
    // used to put it back.
    bool waiting = XUtility::setWaitCursor();
    setupUi(this);

    table->setStyleSheet(QStringLiteral("selection-background-color: #6eb9fa; selection-color: black; "));
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->horizontalHeader()->setSectionsMovable(true);
    table->horizontalHeader()->setStretchLastSection(true);
    table->setSortingEnabled(true);

    connect(table, &XTableView::currentChangedSignal, this, &AttributeTableDialog::currentChanged);
    // Without a tree item the dialog neither reports rows nor hears map picks.
    if (m_Item) {
        connect(this, &AttributeTableDialog::FeaturePickedSignal, m_Item,
            QOverload<const QString&, int>::of(&XObjectItem::FeaturePicked));
        connect(m_Item, &XObjectItem::PointPickedSignal, this, &AttributeTableDialog::FeaturePickedSlot);
    }
    connect(table, &QAbstractItemView::doubleClicked, this, &AttributeTableDialog::PanToClicked);
    connect(pbSave, &QPushButton::clicked, this, &AttributeTableDialog::SaveClicked);
    connect(pbPanTo, &QPushButton::clicked, this, &AttributeTableDialog::PanToClicked);
    connect(pbZoomTo, &QPushButton::clicked, this, &AttributeTableDialog::ZoomToClicked);
    connect(pbOK, &QPushButton::clicked, this, &AttributeTableDialog::OKClicked);

    // Because each row change restarts the timer, arrowing through five rows within 300 ms reports
    // only the last one.
    m_UpdateTimer->setSingleShot(true);
    m_UpdateTimer->setInterval(ReportDelay);
    connect(m_UpdateTimer, &QTimer::timeout, this, &AttributeTableDialog::UpdateTimerSlot);

    // This runs again at the end of populateTable, once the columns exist.
    restoreSettings();
    XUtility::restoreCursor(waiting);
}

AttributeTableDialog::~AttributeTableDialog()
{
    // Keeps event() from making the layer current while the dialog is being destroyed.
    m_Closing = true;
    delete m_Model;
}

QString AttributeTableDialog::settingsGroup() const
{
    // Without a data object, every such dialog shares the group built from "_AttributeTableDialog"
    // alone.
    const QString type = m_Data ? m_Data->m_ObjectType + m_Data->m_SubKind : QString();
    return XDialogSettings::versionGroup(type + QStringLiteral("_AttributeTableDialog"));
}

void AttributeTableDialog::populateTable()
{
    delete m_Model;
    m_Model = new AttributeTableModel(m_Data);
    if (m_Model->m_Loaded) {
        m_Proxy->setSourceModel(m_Model);
        if (table->model() != m_Proxy)
            table->setModel(m_Proxy);
    }
    // The layer's widths and hidden columns apply only to the first population, so a refresh
    // leaves the user's changes alone.
    if (!m_Populated) {
        for (int column = 0; column < m_Model->columnCount(); ++column)
            table->setColumnWidth(column, m_Model->m_ColumnWidths.value(column));
        for (int column : qAsConst(m_Model->m_HiddenColumns))
            table->setColumnHidden(column, true);
    }
    // A saved header layout overrides the widths given by the layer.
    restoreSettings();
    label->setText(tr("Number of records = %1").arg(m_Model->rowCount()));
    m_Populated = true;
}

void AttributeTableDialog::restoreSettings()
{
    const QString group = settingsGroup();
    {
        // The inner block destroys this QSettings object before restorePosition runs.
        QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
        settings.beginGroup(group);
        // A state saved under another HeaderStateVersion is ignored, so the layout of a different
        // column set is not forced on the header. An empty state is skipped too.
        if (settings.contains(HeaderStateKey) && settings.value(HeaderStateVersionKey).toInt() == HeaderStateVersion) {
            const QByteArray state = settings.value(HeaderStateKey).toByteArray();
            if (!state.isEmpty())
                table->horizontalHeader()->restoreState(state);
        }
    }
    // Moves and resizes only when all of "x", "y", "width" and "height" are
    // stored, then brings a dialog that lies off every screen back.
    XDialogSettings::restorePosition(this, group);
}

void AttributeTableDialog::saveSettings()
{
    const QString group = settingsGroup();
    XDialogSettings::savePosition(this, group);
    {
        QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
        settings.beginGroup(group);
        // The version is stored with the state so that restoreSettings can reject layouts saved
        // under another version.
        settings.setValue(HeaderStateVersionKey, HeaderStateVersion);
        settings.setValue(HeaderStateKey, table->horizontalHeader()->saveState());
    }
    if (g_AppData)
        g_AppData->m_Modified = true;
}

void AttributeTableDialog::selectFeature(QString featureId)
{
    // A pending report belongs to the row the user left.
    m_UpdateTimer->stop();
    if (m_Model && m_Model->m_IdColumn >= 0) {
        const int rows = m_Proxy->rowCount();
        // The search runs over the proxy, so the row found is the view's row under the current
        // sort. The first row whose id text matches wins.
        for (int row = 0; row < rows; ++row) {
            const QModelIndex index = m_Proxy->index(row, m_Model->m_IdColumn);
            if (m_Proxy->data(index, Qt::EditRole).toString() == featureId) {
                table->selectRow(row);
                return;
            }
        }
    }
    table->clearSelection();
}

void AttributeTableDialog::FeaturePickedSlot(QString featureId)
{
    selectFeature(featureId);
}

void AttributeTableDialog::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // Moving to another column of the same row is no new record and reports nothing.
    if (!m_Model || current.row() == previous.row())
        return;
    // Stopping and starting begins the full ReportDelay anew from this change.
    m_UpdateTimer->stop();
    m_UpdateTimer->start();
}

void AttributeTableDialog::UpdateTimerSlot()
{
    if (!m_Model || m_Model->m_IdColumn == -1)
        return;
    const QModelIndex current = table->currentIndex();
    if (!current.isValid())
        return;
    // The id is read through the proxy so that the sorted row maps to its record, and it is sent
    // with the caller id -1.
    const QString id = m_Proxy->data(m_Proxy->index(current.row(), m_Model->m_IdColumn), Qt::EditRole).toString();
    emit FeaturePickedSignal(id, -1);
}

void AttributeTableDialog::PanToClicked()
{
    flyToCurrentRecord(false);
}

void AttributeTableDialog::ZoomToClicked()
{
    flyToCurrentRecord(true);
}

void AttributeTableDialog::flyToCurrentRecord(bool zoom)
{
    MapSurface* map = MapSurface::current();
    if (!m_Model || !g_AppData || !map)
        return;
    const QModelIndex current = table->currentIndex();
    // Both coordinate columns are needed. A cell that does not read as a number also leaves the
    // map where it is.
    if (!current.isValid() || m_Model->m_LatitudeColumn == -1 || m_Model->m_LongitudeColumn == -1)
        return;
    bool latitudeOk = false;
    bool longitudeOk = false;
    const double latitude =
        m_Proxy->data(m_Proxy->index(current.row(), m_Model->m_LatitudeColumn), Qt::EditRole).toDouble(&latitudeOk);
    const double longitude =
        m_Proxy->data(m_Proxy->index(current.row(), m_Model->m_LongitudeColumn), Qt::EditRole).toDouble(&longitudeOk);
    if (!latitudeOk || !longitudeOk)
        return;
    double x = 0.0;
    double y = 0.0;
    const QString wgs84 = QStringLiteral("WGE");
    // A failed conversion leaves x and y meaningless: the map stays put.
    if (XUtility::geodeticToMercator(latitude, longitude, wgs84, &x, &y, wgs84) != 0)
        return;
    // Pan To keeps the map's current scale; Zoom To uses the application's point zoom scale.
    const double scale = zoom ? g_AppData->pointZoomScale() : map->parallelScale();
    map->flyTo(x, y, scale, 50, 1000.0);
    map->updateAfterCameraMove();
}

bool AttributeTableDialog::event(QEvent* event)
{
    const bool handled = XDialog::event(event);
    // The base handling runs first. Only gaining activation, not losing it, makes the item
    // current, and not while the dialog is being destroyed.
    if (event->type() == QEvent::ActivationChange && !m_Closing && isActiveWindow() && m_Item)
        m_Item->OnClicked();
    return handled;
}

void AttributeTableDialog::SaveClicked()
{
    if (m_Model)
        m_Model->exportToExcel();
}

void AttributeTableDialog::OKClicked()
{
    // OK is the only path that saves the layout; closing the window does not.
    saveSettings();
    m_UpdateTimer->stop();
    delete m_Model;
    // With the model null, Save, Pan To, Zoom To and the timer report do nothing until the table
    // is populated again.
    m_Model = nullptr;
    accept();
    emit dialogClosed();
}

void AttributeTableDialog::closeEvent(QCloseEvent* event)
{
    // The close is announced before the base class handles the event.
    emit dialogClosed();
    XDialog::closeEvent(event);
}
