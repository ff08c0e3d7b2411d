/*
 * Keeps one map layer's tree node in step with the map: its visual's props in the main renderer,
 * its attribute table dialog, its setting and property tables in the docks, and its on-map legend
 * in the overlay renderer. Shared application state lives in g_AppData, whose selected visual and
 * feature id decide whether a pick or a click changes anything. Redraw and the site helpers move
 * the layer on and off the map and keep m_Data->m_Drawn matching what the renderer holds. The
 * legend is drawn into the data object's LogoData picture first and only then wrapped in a
 * representation and widget, so DrawOnMapLegend must run before the widget is built.
 */
#include "framework/XObjectItem.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "framework/AttributeTableDialog.h"
#include "framework/LegendCard.h"
#include "framework/MapSurface.h"
#include "framework/VObject.h"
#include "framework/XFolder.h"
#include "framework/XObjectList.h"
#include "framework/XPropertyDockWindow.h"
#include "framework/XPropertyTableWidget.h"
#include "framework/XSettingDockWindow.h"
#include "framework/XvtkLogoRepresentation.h"
#include "framework/XvtkLogoWidget.h"
#include "framework/ZObjectData.h"
#include "platform/HeapRetention.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>

#include <vtkImageData.h>
#include <vtkNew.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>

#include <algorithm>

namespace {
// The legend icon of a symbol row: its column-0 decoration as a pixmap.
QPixmap decorationPixmap(const QTreeWidgetItem* row)
{
    // Symbol rows may carry either a pixmap or an icon as their decoration; an icon is turned into
    // a pixmap at the last of its available sizes, and an icon with no sizes gives a null pixmap,
    // which the legend drawing skips.
    const QVariant decoration = row->data(0, Qt::DecorationRole);
    if (decoration.canConvert<QPixmap>())
        return decoration.value<QPixmap>();
    const QIcon icon = decoration.value<QIcon>();
    const QList<QSize> sizes = icon.availableSizes();
    return sizes.isEmpty() ? QPixmap() : icon.pixmap(sizes.last());
}

// Resets the overlay's clipping range and renders the map.
void renderOverlay()
{
    // The clipping range is reset before rendering so that props just added or removed in the
    // overlay are not clipped away.
    if (!g_AppData)
        return;
    if (g_AppData->m_OverlayRenderer)
        g_AppData->m_OverlayRenderer->ResetCameraClippingRange();
    if (MapSurface* map = MapSurface::current())
        map->render();
}
}

XObjectItem::XObjectItem(XItem* parent, const QString& text)
    : XItem(parent, text)
    , m_Timer(new QTimer(this))
{
    // Single shot, so several changes that restart the timer before it fires end in one Redraw.
    m_Timer->setSingleShot(true);
    connect(m_Timer, &QTimer::timeout, this, &XObjectItem::Update);
}

XObjectItem::XObjectItem(QTreeWidget* tree, const QString& text)
    : XItem(tree, text)
    , m_Timer(new QTimer(this))
{
    m_Timer->setSingleShot(true);
    connect(m_Timer, &QTimer::timeout, this, &XObjectItem::Update);
}

XObjectItem::~XObjectItem()
{
    // Set before anything is torn down, so code reached from the deletions below can see that the
    // item is going.
    m_Destroying = true;
    // The table and a legend widget left behind would keep reporting to
    // this item: they go with it.
    delete m_AttributeTableDialog;
    // No render here: the legend only has to leave the overlay, and the map is not drawn again
    // during destruction.
    DeleteOnMapLegend(false);
    // The family's destructor has let the layer's data go.
    HeapRetention::giveBack();
}

XObjectItem* XObjectItem::asObjectItem()
{
    return this;
}

void XObjectItem::Show(bool render)
{
    if (m_AttributeTableDialog)
        m_AttributeTableDialog->show();
    // The legend comes back only when it was created, has an interactor to report to, and its
    // LogoData still says visible; otherwise a legend the user hid would reappear whenever the
    // layer is shown.
    if (m_LegendWidget && m_LegendWidget->GetInteractor() && m_Data && m_Data->m_Legend.m_Visible) {
        m_LegendWidget->SetCurrentRenderer(g_AppData ? g_AppData->m_OverlayRenderer : nullptr);
        m_LegendWidget->On();
        if (render)
            renderOverlay();
    }
}

void XObjectItem::Hide(bool render)
{
    if (m_AttributeTableDialog)
        m_AttributeTableDialog->hide();
    // Unlike Show, the legend is switched off whatever LogoData says, so hiding a layer always
    // clears its legend from the overlay.
    if (m_LegendWidget) {
        m_LegendWidget->Off();
        if (render)
            renderOverlay();
    }
}

void XObjectItem::deleteChildren()
{
    // An item without children does not mark the project modified.
    if (childCount() == 0)
        return;
    if (g_AppData)
        g_AppData->m_Modified = true;
    // Each pass takes row 0, so each pass must remove that row from this item's children or the
    // loop would not end; XItem rows go through their own discard, plain rows are deleted.
    while (childCount() > 0) {
        QTreeWidgetItem* row = child(0);
        if (XItem* node = dynamic_cast<XItem*>(row))
            node->discard();
        else
            delete row;
    }
}

QString XObjectItem::name()
{
    return m_Data ? m_Data->m_GuidKey : QString();
}

void XObjectItem::Redraw(bool render)
{
    if (!m_Visual || !m_Data || !g_AppData)
        return;
    g_AppData->m_Modified = true;
    vtkRenderer* renderer = g_AppData->m_Renderer;
    // The props always leave the renderer first, so a layer that is no longer visible ends this
    // call off the map with m_Drawn false.
    m_Visual->removeFromRenderer(renderer, false);
    m_Data->m_Drawn = false;
    if (!isCheckedUpToRoot())
        return;

    // While the canvas redraws every layer it renders once at the end: a visual that renders as it
    // rebuilds (a pick's highlight cleared, say) would draw the whole map once per layer.
    if (m_Visual->Rebuild(false, render && g_AppData->m_RenderImmediately)) {
        UpdateOnMapLegend();
        m_Visual->addToRenderer(renderer, g_AppData->m_RenderImmediately);
        m_Data->m_Drawn = true;
    } else if (g_AppData->m_RenderImmediately) {
        if (renderer)
            renderer->ResetCameraClippingRange();
        if (g_AppData->m_RenderWindow)
            g_AppData->m_RenderWindow->Render();
    }
    // Runs on every path that got past the visibility check, so the setting table's information
    // rows follow the rebuilt layer.
    refreshSettingTable();
}

void XObjectItem::Update()
{
    Redraw(true);
}

void XObjectItem::removeFromMap(bool render)
{
    Q_UNUSED(render);
}

void XObjectItem::legendPixmap()
{
}

ZObjectData* XObjectItem::data()
{
    return m_Data;
}

void XObjectItem::activate()
{
    QTreeWidget* tree = treeWidget();
    if (XObjectList* list = qobject_cast<XObjectList*>(tree))
        list->ClickedItem(this, 0);
    else if (tree)
        tree->setCurrentItem(this);
}

void XObjectItem::OnPick(vtkProp* prop)
{
    if (!g_AppData)
        return;
    // Recorded before the probe check, so the flag is set for probes and picks alike.
    g_AppData->m_FeaturePicked = true;
    MapSurface* map = MapSurface::current();
    // Without a current map the cell id is -1, and the visual decides from the prop alone which
    // feature was hit.
    const vtkIdType cellId = map ? map->pickedCellId() : -1;
    const QString featureId = m_Visual ? m_Visual->pickedFeatureId(prop, cellId) : QString();

    // A probe only lets the visual show the feature and never changes the current item or the
    // selection; during loading it does nothing further.
    if (g_AppData->m_Probing) {
        if (!g_AppData->m_Loading && m_Visual)
            m_Visual->onFeaturePicked(featureId);
        return;
    }

    // The old selection is kept before activate(), and m_SelectedItem is set only after it, so a
    // click handler such as activateSiteLayer still sees the previous visual and moves this
    // layer's tables into the docks.
    VObject* previous = g_AppData->m_SelectedItem;
    activate();
    g_AppData->m_SelectedItem = m_Visual;
    // Picking the feature already picked on this same visual reports nothing again; an empty
    // feature id (no feature under the pick) is never reported.
    if (previous == m_Visual && featureId == g_AppData->m_SelectedFeatureID)
        return;
    if (!featureId.isEmpty())
        FeaturePicked(featureId, -1);
}

void XObjectItem::baselineMenu(int cellId)
{
    Q_UNUSED(cellId);
}

void XObjectItem::BaselinePicked(int pickedCellId)
{
    Q_UNUSED(pickedCellId);
}

void XObjectItem::refreshAttributeTable()
{
    if (!m_AttributeTableDialog)
        return;
    // The layout is saved before repopulating, so column widths and order survive the refill.
    m_AttributeTableDialog->saveSettings();
    m_AttributeTableDialog->populateTable();
}

void XObjectItem::openAttributeTable(const QString& usageLine, const QString& title, const QString& featureId,
    bool firstRowWhenMissing)
{
    XUtility::storeRunTimeLogEx(usageLine);
    // The dialog is made once and kept through the QPointer; later calls only show it again and
    // move the selection.
    if (!m_AttributeTableDialog) {
        m_AttributeTableDialog = new AttributeTableDialog(GAppData::dialogParent(), m_Data);
        m_AttributeTableDialog->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
        m_AttributeTableDialog->setModal(false);
        m_AttributeTableDialog->setWindowTitle(title);
        m_AttributeTableDialog->populateTable();
        // UniqueConnection keeps a second connection from being made for the same dialog.
        connect(m_AttributeTableDialog, &AttributeTableDialog::dialogClosed, this,
            &XObjectItem::AttributeTableDialogClosed, Qt::UniqueConnection);
    }
    m_AttributeTableDialog->showNormal();
    m_AttributeTableDialog->selectFeature(featureId);
    QTableView* rows = m_AttributeTableDialog->table;
    // Row 0 is chosen only when asked and only if selectFeature left nothing selected, for example
    // when featureId is empty or not in the table.
    if (firstRowWhenMissing && rows->model() && rows->model()->rowCount() > 0
        && !rows->selectionModel()->hasSelection())
        rows->selectRow(0);
}

bool XObjectItem::confirmSiteRemoval(const QString& question)
{
    const QMap<QMessageBox::StandardButton, QString> texts { { QMessageBox::Yes, tr("&Yes") },
        { QMessageBox::No, tr("&No") } };
    return XPrompt::question(GAppData::dialogParent(),
               GAppData::applicationName(), question, texts,
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

void XObjectItem::flyToSiteExtent(const double extent[4])
{
    MapSurface* map = MapSurface::current();
    if (!g_AppData || !map)
        return;
    // Width and height of the extent in map units; the 1000 floor applies only when both sides are
    // small, so a 3000 by 200 extent keeps its sizes.
    double w = extent[1] - extent[0];
    double h = extent[3] - extent[2];
    if (w <= 1000.0 && h <= 1000.0)
        w = h = 1000.0;
    // The map's size now: docks and panels resize the map without resizing the main window.
    g_AppData->UpdateViewSizePerScale();
    // A view size per scale of 0 gives a quotient of 1.
    const double sx = g_AppData->m_ViewWidthPerScale != 0.0 ? w / g_AppData->m_ViewWidthPerScale : 1.0;
    const double sy = g_AppData->m_ViewHeightPerScale != 0.0 ? h / g_AppData->m_ViewHeightPerScale : 1.0;
    // The larger quotient fits both sides, with a tenth to spare: with w 3000, h 500 and view
    // sizes per scale of 2 and 1, sx is 1500, sy is 500 and the scale becomes 1650.
    const double scale = std::max(sx, sy) * 1.1;
    // The camera flies to the centre of the extent.
    map->flyTo((extent[0] + extent[1]) / 2.0, (extent[2] + extent[3]) / 2.0, scale, 50, 1000.0);
    map->updateAfterCameraMove();
}

void XObjectItem::restoreKeptPick(const QString& pickedID, bool clearHighlight)
{
    if (!g_AppData)
        return;
    // The saved id is written back even when empty, so an empty id leaves the application with no
    // picked feature.
    g_AppData->m_SelectedFeatureID = pickedID;
    if (pickedID.isEmpty())
        return;
    FeaturePicked(pickedID, -1);
    if (clearHighlight)
        XUtility::clearHighlight(true);
}

void XObjectItem::rebuildSiteLayer()
{
    vtkRenderer* renderer = g_AppData ? g_AppData->m_Renderer : nullptr;
    // The visual is rebuilt with its props out of the renderer, so a rebuild that changes the
    // props never leaves stale ones on the map.
    if (m_Visual) {
        m_Visual->removeFromRenderer(renderer, false);
        m_Visual->Rebuild(false, true);
    }
    // Gives the family a chance to make its legend symbol rows again after the rebuild.
    legendPixmap();
    // A hidden layer stays off the map.
    if (m_Visual && m_Data && m_Data->m_Drawn)
        m_Visual->addToRenderer(renderer, false);
    if (renderer)
        renderer->ResetCameraClippingRange();
    if (g_AppData && g_AppData->m_RenderWindow)
        g_AppData->m_RenderWindow->Render();
}

void XObjectItem::AttributeTableDialogClosed()
{
    if (!m_AttributeTableDialog)
        return;
    // The pointer is cleared at once so the next open creates a fresh dialog instead of reusing
    // one about to be deleted.
    m_AttributeTableDialog->deleteLater();
    m_AttributeTableDialog = nullptr;
}

void XObjectItem::refreshSettingTable()
{
    // Only a setting table that is an XPropertyTableWidget has information rows to refresh; any
    // other widget is left alone.
    if (XPropertyTableWidget* table = qobject_cast<XPropertyTableWidget*>(m_SettingTable))
        table->updateInformation();
}

void XObjectItem::showTables()
{
    if (!g_AppData)
        return;
    XSettingDockWindow* settings = g_AppData->m_SettingDockWindow;
    // A dock is only told to switch when it shows another table, so activating the same layer
    // twice does not reset the dock.
    if (settings && m_SettingTable && settings->m_CurrentTable != m_SettingTable)
        settings->setTable(m_SettingTable);
    XPropertyDockWindow* properties = g_AppData->m_PropertyDockWindow;
    if (properties && m_PropertyTable && properties->m_CurrentTable != m_PropertyTable)
        properties->setTable(m_PropertyTable);
}

void XObjectItem::releaseTables()
{
    if (g_AppData) {
        // The application's pick is dropped only when it belongs to this layer's visual, so that
        // no selection keeps pointing at a visual about to go.
        if (m_Visual && g_AppData->m_SelectedItem == m_Visual) {
            g_AppData->m_SelectedItem = nullptr;
            g_AppData->m_SelectedFeatureID.clear();
        }
        XSettingDockWindow* settings = g_AppData->m_SettingDockWindow;
        // Each dock is emptied only if it shows this item's table, and before the tables are
        // deleted, so a dock never holds a deleted widget.
        if (settings && m_SettingTable && settings->m_CurrentTable == m_SettingTable)
            settings->setTable(nullptr);
        XPropertyDockWindow* properties = g_AppData->m_PropertyDockWindow;
        if (properties && m_PropertyTable && properties->m_CurrentTable == m_PropertyTable)
            properties->setTable(nullptr);
    }
    delete m_SettingTable;
    m_SettingTable = nullptr;
    delete m_PropertyTable;
    m_PropertyTable = nullptr;
}

void XObjectItem::activateSiteLayer(const QString& pickedFeatureId)
{
    // An unchecked layer clears the pick and leaves the tree's current item as it is.
    if (!isChecked()) {
        XUtility::clearPick();
        return;
    }
    // Already holding the pick, the layer keeps its docks and highlight as they are, which avoids
    // redoing them on every click.
    if (g_AppData && g_AppData->m_SelectedItem != m_Visual) {
        showTables();
        if (m_Visual)
            m_Visual->showFeatureProperties(pickedFeatureId);
        g_AppData->m_SelectedFeatureID = pickedFeatureId;
        g_AppData->m_SelectedItem = m_Visual;
        XUtility::clearHighlight(true);
    }
    if (QTreeWidget* tree = treeWidget()) {
        QTreeWidgetItem* current = tree->currentItem();
        // A legend row of this layer stays current, so clicking a symbol row does not jump back to
        // its layer.
        if (current != this && (!current || current->parent() != this))
            tree->setCurrentItem(this);
    }
}

void XObjectItem::takeSiteLayerOffMap(bool render)
{
    // A layer not drawn has nothing in the renderer, so a second call does nothing.
    if (!m_Data || !m_Data->m_Drawn)
        return;
    if (m_Visual && g_AppData)
        m_Visual->removeFromRenderer(g_AppData->m_Renderer, render);
    XUtility::releasePick(m_Visual, render);
    m_Data->m_Drawn = false;
}

void XObjectItem::applySiteLayerCheck(bool visible)
{
    if (m_Data)
        m_Data->m_ItemChecked = visible;
    // A checked layer inside an unchecked folder is still hidden; the stored check lets it show
    // again once the folder is checked.
    if (visible && isCheckedUpToRoot())
        Show(true);
    else
        Hide(true);
}

void XObjectItem::releaseSiteLayer()
{
    m_Destroying = true;
    // Marked before deletion, so the dialog's close during deletion does not report back to this
    // item.
    if (m_AttributeTableDialog)
        m_AttributeTableDialog->m_Closing = true;
    XUtility::releasePick(m_Visual, false);
    releaseTables();
    delete m_AttributeTableDialog.data();
}

void XObjectItem::deleteSiteVisual()
{
    // The props leave the renderer before the visual is deleted, so the renderer never keeps props
    // of a deleted visual.
    if (m_Visual && g_AppData)
        m_Visual->removeFromRenderer(g_AppData->m_Renderer, false);
    delete m_Visual;
    m_Visual = nullptr;
}

bool XObjectItem::buildSiteVisual()
{
    // A missing visual or a failed build leaves m_Created and m_Drawn untouched.
    if (!m_Visual || !m_Visual->Build())
        return false;
    m_Created = true;
    // When g_AppData is missing the layer counts as not drawn even if it is checked.
    const bool onMap = isCheckedUpToRoot() && g_AppData;
    if (onMap)
        m_Visual->addToRenderer(g_AppData->m_Renderer, g_AppData->m_RenderImmediately);
    if (m_Data)
        m_Data->m_Drawn = onMap;
    return true;
}

void XObjectItem::FeaturePicked(const QString& featureId, int callerId)
{
    Q_UNUSED(featureId);
    Q_UNUSED(callerId);
    QTreeWidget* tree = treeWidget();
    // activate() may end up back in FeaturePicked through the tree's click handling; checking the
    // current item first keeps that from repeating.
    if (tree && tree->currentItem() != this)
        activate();
}

void XObjectItem::FeaturePicked(const QString& featureId)
{
    FeaturePicked(featureId, -1);
}

void XObjectItem::makeNameUnique(int firstNumber)
{
    XFolder* folder = dynamic_cast<XFolder*>(m_ParentItem);
    if (!folder || !m_Data)
        return;
    // Captions of the folder's items; firstNumber 0 starts at their count. With captions "Wells",
    // "Wells #2", "Wells #3" and the name "Wells", number starts at 3, "Wells #3" is taken, so the
    // item becomes "Wells #4".
    const QStringList captions = folder->childNames(false);
    int number = firstNumber > 0 ? firstNumber : captions.size();
    QString candidate = m_Data->m_Name + QStringLiteral(" #") + QString::number(number);
    while (captions.contains(candidate))
        candidate = m_Data->m_Name + QStringLiteral(" #") + QString::number(++number);
    m_Data->m_Name = candidate;
    setText(0, candidate);
}

void XObjectItem::DrawOnMapLegend()
{
    if (!m_Data)
        return;
    LogoData& legend = m_Data->m_Legend;

    int rows = 0;
    // Counts the rows to draw so the card's height can be known before painting; the same checked
    // rows, capped at MaxLegendRows, are drawn in the same order below.
    for (int i = 0; i < childCount() && rows < MaxLegendRows; ++i) {
        if (child(i)->checkState(0) == Qt::Checked)
            ++rows;
    }
    const QString title = m_Data->m_Name.simplified();
    const int width = 10 * legend.m_WidthSetting;
    // Each row adds 22, a title 30 more: three checked rows with a title give 22*3+5+30 = 101, and
    // a width setting of 20 gives a width of 200.
    const int height = 22 * rows + 5 + (title.isEmpty() ? 0 : 30);
    // A width of 0 or less leaves the legend with an empty picture instead of a card.
    if (width <= 0) {
        legend.m_Picture = QImage();
        return;
    }

    LegendCard card(width, height);
    QPainter& painter = card.painter();

    QFont font(QStringLiteral("arial"));
    font.setWeight(QFont::Bold);
    if (!title.isEmpty()) {
        font.setPixelSize(22);
        painter.setFont(font);
        painter.setPen(QPen(Qt::black, 2));
        painter.setBrush(Qt::black);
        painter.drawText(16, 40, title);
        painter.setPen(QPen(Qt::darkGray, 2));
        painter.drawLine(8, 60, 2 * (width - 4), 60);
    }
    font.setPixelSize(20);
    painter.setFont(font);
    painter.setPen(QPen(Qt::black, 2));

    // The first row starts below the title when there is one; each row moves y by 22, matching the
    // height computed above.
    int y = title.isEmpty() ? 15 : 45;
    int drawn = 0;
    for (int i = 0; i < childCount() && drawn < MaxLegendRows; ++i) {
        const QTreeWidgetItem* row = child(i);
        if (row->checkState(0) != Qt::Checked)
            continue;
        const QPixmap icon = decorationPixmap(row);
        if (!icon.isNull())
            painter.drawPixmap(12, 2 * (y - 11), icon.scaledToHeight(32, Qt::SmoothTransformation));
        painter.drawText(56, 2 * y, row->text(0));
        y += 22;
        ++drawn;
    }
    legend.m_Picture = card.finish();
}

void XObjectItem::CreateOnMapLegend()
{
    if (!m_Data || !g_AppData)
        return;
    LogoData& legend = m_Data->m_Legend;
    vtkRenderer* overlay = g_AppData->m_OverlayRenderer;
    if (!m_LegendRepresentation) {
        // The representation and widget are reused when present, so only their image and settings
        // are refreshed here.
        m_LegendRepresentation = XvtkLogoRepresentation::New();
        m_LegendRepresentation->m_Item = this;
    }
    DrawOnMapLegend();
    vtkNew<vtkImageData> image;
    // The picture must be drawn before this conversion; the representation shows whatever LogoData
    // holds at this point.
    XUtility::imageToVtkImageDataKeyed(legend.m_Picture, image, false, QColor(), 0);
    m_LegendRepresentation->SetImage(image);
    // Placement points into the data object's LogoData, so where the legend sits is kept with the
    // layer's data.
    m_LegendRepresentation->m_Placement = &legend;
    m_LegendRepresentation->SetRenderer(overlay);
    m_LegendRepresentation->ProportionalResizeOn();
    m_LegendRepresentation->SetBorderColor(0.2, 0.2, 1.0);
    m_LegendRepresentation->SetBorderThickness(4.0f);
    m_LegendRepresentation->BuildRepresentation();

    if (!m_LegendWidget) {
        m_LegendWidget = XvtkLogoWidget::New();
        m_LegendWidget->m_Item = this;
    }
    m_LegendWidget->SetInteractor(g_AppData->m_Interactor);
    m_LegendWidget->SetCurrentRenderer(overlay);
    m_LegendWidget->SetRepresentation(m_LegendRepresentation);
    m_LegendWidget->SelectableOff();
    setLegendWidgetOpacity(m_LegendWidget, legend.m_Opacity / 100.0);
    // The widget is switched on only when the legend is visible, the item and every ancestor are
    // checked, and an interactor is set.
    if (legend.m_Visible && isCheckedUpToRoot() && m_LegendWidget->GetInteractor())
        m_LegendWidget->On();
    if (m_LegendWidget->GetInteractor())
        m_LegendWidget->Render();
}

void XObjectItem::DeleteOnMapLegend(bool refresh)
{
    if (m_LegendWidget) {
        m_LegendWidget->Off();
        m_LegendWidget->Delete();
        m_LegendWidget = nullptr;
    }
    if (m_LegendRepresentation) {
        m_LegendRepresentation->Delete();
        m_LegendRepresentation = nullptr;
    }
    if (refresh)
        renderOverlay();
}

void XObjectItem::UpdateOnMapLegend()
{
    if (!m_LegendWidget)
        return;
    // Only a legend that exists is recreated; a layer without one stays without one.
    DeleteOnMapLegend(false);
    CreateOnMapLegend();
}

void XObjectItem::ToggleOnMapLegend()
{
    if (!m_Data)
        return;
    const bool visible = m_Data->m_Legend.m_Visible;
    // The legend is made lazily: a hidden legend that was never created stays uncreated until made
    // visible.
    if (!m_LegendWidget) {
        if (visible)
            CreateOnMapLegend();
    } else if (visible && m_LegendWidget->GetInteractor()) {
        m_LegendWidget->SetCurrentRenderer(g_AppData ? g_AppData->m_OverlayRenderer : nullptr);
        m_LegendWidget->On();
    } else if (!visible) {
        m_LegendWidget->Off();
    }
    renderOverlay();
}

void XObjectItem::LogoWidgetOpacityChanged(int opacity)
{
    if (!m_Data)
        return;
    // Stored first, so a legend created later starts with this opacity even when no widget exists
    // yet.
    m_Data->m_Legend.m_Opacity = opacity;
    if (!m_LegendWidget)
        return;
    setLegendWidgetOpacity(m_LegendWidget, opacity / 100.0);
    m_LegendWidget->SetCurrentRenderer(g_AppData ? g_AppData->m_OverlayRenderer : nullptr);
    if (m_LegendWidget->GetInteractor())
        m_LegendWidget->Render();
}
