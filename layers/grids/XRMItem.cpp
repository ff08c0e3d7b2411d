// The gridded-map layer item: creating a layer (name, download, aggregation, visual), restoring a
// saved one, its check and map states, its tables and the View menu's date window. Menus, zoom,
// export and the legend's classes and rows are in XRMItemMenus.cpp.
#include "layers/grids/XRMItem.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "framework/XPropertyDockWindow.h"
#include "framework/XSettingDockWindow.h"
#include "layers/grids/VRM.h"
#include "layers/grids/XRMFolder.h"
#include "layers/grids/XRMPropertyTable.h"
#include "layers/grids/XRMSettingTable.h"
#include "layers/grids/ZRM.h"

#include <QTreeWidget>

#include <vtkRenderer.h>

namespace {

// Shows the wait cursor for the life of the scope.
class GridLayerWaitCursor
{
public:
    // Copying is deleted so that the cursor is restored once, by the object that set it. m_Set
    // holds what setWaitCursor returned and is handed back to restoreCursor.
    GridLayerWaitCursor() : m_Set(XUtility::setWaitCursor()) {}
    ~GridLayerWaitCursor() { XUtility::restoreCursor(m_Set); }
    GridLayerWaitCursor(const GridLayerWaitCursor&) = delete;
    GridLayerWaitCursor& operator=(const GridLayerWaitCursor&) = delete;

private:
    bool m_Set;
};

QDate gridWindowStart()
{
    return g_AppData ? g_AppData->m_StartDate : QDate();
}

QDate gridWindowEnd()
{
    return g_AppData ? g_AppData->m_EndDate : QDate();
}

} // namespace

XRMItem::XRMItem(XRMFolder* folder, const QString& name, BareItem)
    : XGridLayerItem(folder, name)
{
}

XRMItem::XRMItem(XRMFolder* folder, ZRM* data, const QString& name)
    : XRMItem(folder, name, BareItem())
{
    // Each family passes its own factory, and this class's constructors make a plain VRM.
    createLayer(folder, data, [](XRMItem* item, ZRM* d) { return new VRM(item, d); });
}

XRMItem::XRMItem(XRMFolder* folder, QDataStream& in, const QString& name)
    : XRMItem(folder, name, BareItem())
{
    restoreLayer(folder, new ZRM, in, name, [](XRMItem* item, ZRM* d) { return new VRM(item, d); });
}

void XRMItem::createLayer(XRMFolder* folder, ZRM* data, VisualFactory makeVisual)
{
    if (!data)
        return;
    attach(folder, data);
    m_RMData->m_Name = uniqueName(folder, m_RMData->m_GridTypeID);
    GridLayerWaitCursor cursor;
    // After a failed retrieval the item keeps its data object and name but gets no visual, and
    // adoptLayer then deletes it.
    if (!m_RMData->Retrieve()) {
        XPrompt::warning(GAppData::dialogParent(), GAppData::applicationName(),
                         tr("Could not find any data within the selected area and time span."));
        return;
    }
    buildNewLayer(makeVisual);
}

void XRMItem::buildNewLayer(VisualFactory makeVisual)
{
    GridLayerWaitCursor cursor;
    ViewMenuDateChanged(gridWindowStart(), gridWindowEnd());
    // All four classifications are reset, not just the active one, so a later switch of display
    // type finds standard classes.
    for (ClassificationParameters* classes : { &m_RMData->m_AverageClasses, &m_RMData->m_SumClasses,
                                               &m_RMData->m_SumStepClasses, &m_RMData->m_AverageStepClasses })
        classes->setStandardClasses();
    m_RMVisual = makeVisual(this, m_RMData);
    m_Visual = m_RMVisual;
    setText(0, m_RMData->m_Name);
    // A failed Build leaves the layer unshown, and adoptLayer then deletes the item.
    if (m_RMVisual->Build())
        showNewLayer();
}

void XRMItem::restoreLayer(XRMFolder* folder, ZRM* data, QDataStream& in, const QString& name,
                           VisualFactory makeVisual)
{
    attach(folder, data);
    m_RMData->m_Name = name;
    m_RMData->read(in);
    // Aggregation runs even when the layer will not be built.
    m_RMData->aggregateTimeSteps(gridWindowStart(), gridWindowEnd());
    m_RMVisual = makeVisual(this, m_RMData);
    m_Visual = m_RMVisual;
    // An imported grid, with type -1, needs no table entry. Any other type must still be in the
    // grid type table.
    const bool typeKnown = m_RMData->m_GridTypeID == -1
        || (g_AppData && g_AppData->m_DBGridTypeTable.m_IDs.contains(QString::number(m_RMData->m_GridTypeID)));
    // A stream read error, an unknown type or a failed Build each leave the layer unshown.
    if (in.status() == QDataStream::Ok && typeKnown && m_RMVisual->Build())
        showRestoredLayer();
}

XRMItem::~XRMItem()
{
    // Both flags are set before releaseLayer so that code reached during the release can see the
    // item is going away.
    m_Destroying = true;
    if (auto* settings = qobject_cast<XRMSettingTable*>(m_SettingTable))
        settings->m_Closing = true;
    releaseLayer();
    m_RMVisual = nullptr;
    m_RMData = nullptr;
}

void XRMItem::attach(XRMFolder* folder, ZRM* data)
{
    m_Folder = folder;
    m_RMData = data;
    m_Data = data;
    data->m_Item = this;
}

QString XRMItem::uniqueName(XRMFolder* folder, int gridTypeID)
{
    const QString base = g_AppData ? g_AppData->m_DBGridTypeTable.m_NameByID.value(QString::number(gridTypeID))
                                   : QString();
    const QStringList captions = folder ? folder->childNames(false) : QStringList();
    int n = 1;
    QString candidate = base + QStringLiteral(" #1");
    // With captions "Rain #1" and "Rain #2", the loop tries #2 and then returns "Rain #3". An id
    // missing from the table gives an empty base, so the name is " #1".
    while (captions.contains(candidate))
        candidate = base + QStringLiteral(" #") + QString::number(++n);
    return candidate;
}

void XRMItem::createTables()
{
    m_SettingTable = new XRMSettingTable(this, g_AppData ? g_AppData->m_SettingDockWindow : nullptr);
    m_PropertyTable = new XRMPropertyTable(this, g_AppData ? g_AppData->m_PropertyDockWindow : nullptr);
}

int XRMItem::type() const
{
    return TypeId;
}

void XRMItem::setVisible(bool shown)
{
    if (!m_RMData)
        return;
    // The check is stored on the data object even when the layer stays hidden because an ancestor
    // is unchecked.
    m_RMData->m_ItemChecked = shown;
    if (shown && isCheckedUpToRoot())
        Show(true);
    else
        Hide(true);
}

void XRMItem::cleanupData()
{
    if (m_RMData)
        m_RMData->DeleteTempRasters();
}

void XRMItem::removeFromMap(bool render)
{
    // m_Drawn makes a second removal do nothing. It is reset only after the visual has left the
    // renderer and the pick was released.
    if (!m_RMVisual || !m_RMData->m_Drawn || !g_AppData)
        return;
    m_RMVisual->removeFromRenderer(g_AppData->m_Renderer, false);
    XUtility::releasePick(m_RMVisual, render);
    m_RMData->m_Drawn = false;
}

void XRMItem::OnClicked()
{
    if (!isChecked() || !g_AppData) {
        XUtility::clearPick();
        return;
    }
    // Selecting another layer clears the old pick, shows this layer's tables and carries over its
    // picked id. A click on the layer that is already selected skips this step.
    if (g_AppData->m_SelectedItem != m_RMVisual) {
        XUtility::clearPick();
        showTables();
        g_AppData->m_SelectedItem = m_RMVisual;
        g_AppData->m_SelectedFeatureID = m_PickedID;
        XUtility::clearHighlight(true);
    }
    QTreeWidget* tree = treeWidget();
    QTreeWidgetItem* current = tree ? tree->currentItem() : nullptr;
    // The current row moves only when it is neither this item nor one of its children, so a
    // selected legend row keeps the focus.
    if (tree && current != this && (!current || current->parent() != this))
        tree->setCurrentItem(this);
}

void XRMItem::ViewMenuDateChanged(QDate start, QDate end)
{
    if (!m_RMData)
        return;
    GridLayerWaitCursor cursor;
    m_RMData->aggregateTimeSteps(start, end);
    // Step display types depend on the window and need a full redraw. The other types keep their
    // drawing and only refresh the step volume.
    if (m_RMData->m_DisplayType == ZRM::StepAverage || m_RMData->m_DisplayType == ZRM::StepSum)
        Redraw(false);
    else if (m_RMVisual)
        m_RMVisual->updateStepVolume();
    if (auto* table = qobject_cast<XPropertyTableWidget*>(m_PropertyTable))
        table->refreshFeature();
}
