/*
 * Ties one well collection's data object to its map visuals, legend rows, tables and viewer
 * windows. Creation goes either through the selection or import path, which loads the wells and
 * then builds, or through a project stream. Both call buildLayer, which makes the well and
 * baseline visuals and records in m_Created whether the well visual built. Redraw rebuilds the
 * wells and then re-adds the baselines only for a collection checked up to the root. The zoom
 * slots share wellExtent with a filter. Modify reconciles the held wells with a new choice.
 * Destruction removes windows and visuals before the data object is released.
 */
#include "layers/wells/XStationItem.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "framework/AttributeTableDialog.h"
#include "framework/SiteCollection.h"
#include "framework/SiteExtent.h"
#include "framework/XFolder.h"
#include "framework/XObjectList.h"
#include "framework/XPropertyDockWindow.h"
#include "framework/XSettingDockWindow.h"
#include "layers/wells/CrossSectionBaseline.h"
#include "layers/wells/VBaseline.h"
#include "layers/wells/VStation.h"
#include "layers/wells/WellImportFromDBDialog.h"
#include "layers/wells/WellViewerSet.h"
#include "layers/wells/XStationPropertyTable.h"
#include "layers/wells/XStationSettingTable.h"
#include "layers/wells/XWellSymbolCheckListItem.h"
#include "layers/wells/ZStationData.h"

#include <QCursor>
#include <QDataStream>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QSet>
#include <QTreeWidget>

#include <algorithm>

XStationItem::XStationItem(XItem* parent, const QString& text)
    : StationCollectionItem(parent, text)
    , m_Folder(parent)
{
}

XStationItem::XStationItem(XItem* folder, ZStationData* data, const QString& text)
    : StationCollectionItem(folder, text)
    , m_Folder(folder)
{
    // The project is marked modified even when no data object is given.
    if (g_AppData)
        g_AppData->m_Modified = true;
    if (!data)
        return;
    SiteCollection::adopt(this, m_CollectionData, data);
    // The unique name: the folder's captions (this item's included) and their
    // count n; the first "name #n" not among them.
    if (auto* parentFolder = dynamic_cast<XFolder*>(folder)) {
        // Example: captions ["Well Collection #2", "Selected Wells"] give n = 2. "#2" is taken, so
        // the loop moves to "Well Collection #3".
        const QStringList captions = parentFolder->childNames(false);
        int number = captions.size();
        QString candidate = data->m_Name + QStringLiteral(" #") + QString::number(number);
        while (captions.contains(candidate))
            candidate = data->m_Name + QStringLiteral(" #") + QString::number(++number);
        data->m_Name = candidate;
    }
    // Without well ids nothing loads, and buildLayer never runs, so the item stays unbuilt.
    if (data->m_WellIDs.isEmpty())
        return;

    bool cursor = XUtility::setWaitCursor();
    // A failed load returns before buildLayer, so the layer is not built and only the cursor is
    // put back.
    if (!data->LoadStationData(QStringList(data->m_WellIDs))) {
        XUtility::restoreCursor(cursor);
        return;
    }
    // The drawn, expanded and checked states, the legend rows and the tables follow only a
    // successful build. The redraw and the setting-table refresh run either way.
    if (buildLayer()) {
        data->m_Drawn = true;
        data->m_ItemExpanded = true;
        data->m_ItemChecked = true;
        setChecked(true, false);
        legendPixmap();
        createTables();
        XItem::setExpanded(true);
    }
    Redraw(false);
    refreshSettingTable();
    XUtility::restoreCursor(cursor);
}

XStationItem::XStationItem(XItem* folder, QDataStream& in, const QString& text)
    : StationCollectionItem(folder, text)
    , m_Folder(folder)
{
    // A stream that cannot be read leaves the item without a built layer.
    if (!SiteCollection::read(this, m_CollectionData, in))
        return;
    // The tree reports the caption change of the build as a check change of
    // this still unchecked item: keep the stored states apart.
    const bool checked = m_CollectionData->m_ItemChecked;
    const bool expanded = m_CollectionData->m_ItemExpanded;
    if (!buildLayer())
        return;
    m_CollectionData->m_ItemChecked = checked;
    setChecked(checked, false);
    // The tables are restored with the expanded state read from the stream, not with the one left
    // by the build.
    restoreTables(expanded);
}

XStationItem::~XStationItem()
{
    m_Destroying = true;
    releaseTables();
    delete m_AttributeTableDialog.data();
    using Window = WellViewerSet::Window;
    // Each window is found through the viewer set's factories. A closed window, or a kind without
    // a factory, gives null, and deleting null does nothing.
    delete WellViewerSet::openWindow(Window::SingleWellPiper, this);
    delete WellViewerSet::openWindow(Window::MultipleWellPiper, this);
    delete WellViewerSet::openWindow(Window::CrossSection, this);
    m_CrossSectionDialog = nullptr;
    // The baselines leave the renderer before their visual is deleted.
    takeBaselinesOffMap(false);
    delete m_BaselineVisual;
    m_BaselineVisual = nullptr;
    for (Window kind : { Window::LevelViewer, Window::ProductionViewer, Window::QualityViewer,
                         Window::EfficiencyViewer, Window::Dashboard })
        delete WellViewerSet::openWindow(kind, this);
    deleteSiteVisual();
    m_CollectionVisual = nullptr;
    // The data object is released last, after every visual built on it is gone.
    SiteCollection::release(this, m_CollectionData);
}

bool XStationItem::buildLayer()
{
    // m_Visual and m_CollectionVisual point to the same object. The baseline visual is only made
    // here and is built later, in Redraw.
    m_CollectionVisual = new VStation(this, m_CollectionData);
    m_Visual = m_CollectionVisual;
    m_BaselineVisual = new VBaseline(this, m_CollectionData);
    m_CollectionData->m_Pickable = true;
    setText(0, m_CollectionData->m_Name);
    // Only the well visual's build decides m_Created; the baselines play no part.
    m_Created = m_CollectionVisual->Build();
    return m_Created;
}

void XStationItem::createTables()
{
    QWidget* settingDock = g_AppData ? g_AppData->m_SettingDockWindow : nullptr;
    QWidget* propertyDock = g_AppData ? g_AppData->m_PropertyDockWindow : nullptr;
    m_SettingTable = new XStationSettingTable(this, settingDock);
    m_PropertyTable = new XStationPropertyTable(this, propertyDock);
}

int XStationItem::type() const
{
    return TypeId;
}

QMap<QString, int>* XStationItem::classMap(int category)
{
    if (!m_CollectionData)
        return nullptr;
    switch (category) {
    // Categories 0 to 4 select the status, frequency, site-use, site-type and access-mode maps;
    // any other value, or a missing data object, gives null.
    case 0: return &m_CollectionData->m_StatusClasses;
    case 1: return &m_CollectionData->m_FrequencyClasses;
    case 2: return &m_CollectionData->m_SiteUseClasses;
    case 3: return &m_CollectionData->m_SiteTypeClasses;
    case 4: return &m_CollectionData->m_AccessModeClasses;
    default: return nullptr;
    }
}

bool XStationItem::redrawRenders() const
{
    return false;
}

void XStationItem::takeSitesOffMap(bool render)
{
    XUtility::releasePick(m_CollectionVisual, render);
    if (g_AppData)
        m_CollectionVisual->removeFromRenderer(g_AppData->m_Renderer, render);
}

void XStationItem::takeSideLayersOffMap()
{
    takeBaselinesOffMap(false);
}

void XStationItem::Redraw(bool render)
{
    // Baselines come off first and go back on only when the item is checked up to the root and
    // their rebuild succeeds. An unchecked collection therefore leaves none on the map.
    takeBaselinesOffMap(false);
    XObjectItem::Redraw(render);
    if (!m_BaselineVisual || !g_AppData || !isCheckedUpToRoot())
        return;
    if (m_BaselineVisual->Rebuild(false, false))
        m_BaselineVisual->addToRenderer(g_AppData->m_Renderer, g_AppData->m_RenderImmediately);
}

void XStationItem::takeBaselinesOffMap(bool render)
{
    if (!m_BaselineVisual || !g_AppData)
        return;
    XUtility::releasePick(m_BaselineVisual, false);
    m_BaselineVisual->removeFromRenderer(g_AppData->m_Renderer, render);
}

QString XStationItem::lastPickedSiteID() const
{
    return m_PickedWellID;
}

QString XStationItem::keepPick(const QString& wellID, int number)
{
    Q_UNUSED(number);
    // simplified() trims the ends and collapses inner whitespace; the number is ignored.
    m_PickedWellID = wellID.simplified();
    return m_PickedWellID;
}

void XStationItem::announcePick(int number, int callerId)
{
    emit WellPickedSignal(number, callerId);
}

void XStationItem::legendPixmap()
{
    auto* list = qobject_cast<XObjectList*>(treeWidget());
    // The list's m_Ready is cleared while the rows are rebuilt and restored to its earlier value
    // at the end.
    const bool ready = list && list->m_Ready;
    if (list)
        list->m_Ready = false;
    deleteChildren();
    DBGetMappedListWithSymbol* lookup = m_CollectionData ? VStation::lookupList(m_CollectionData->m_LegendCategory) : nullptr;
    QMap<QString, int>* shown = m_CollectionData ? classMap(m_CollectionData->m_LegendCategory) : nullptr;
    if (lookup && shown) {
        const int category = m_CollectionData->m_LegendCategory;
        // The codes that occur, gathered once instead of one scan per code.
        QSet<int> present;
        for (const WellData& well : qAsConst(m_CollectionData->m_Wells))
            present.insert(VStation::classCode(well, category));
        const QStringList codes = lookup->m_IDs;
        // Rows follow the lookup's id order, but only for codes some well has. Example: lookup ids
        // ["1","2","5"] with wells of codes {1,5} give two rows.
        for (const QString& code : codes) {
            if (!present.contains(code.toInt()))
                continue;
            double r, g, b;
            int symbol;
            QString name;
            m_CollectionData->legendClassStyle(code.toInt(), r, g, b, symbol, name);
            QImage image;
            m_CollectionData->legendSymbolImage(image, code.toInt());
            auto* row = new XWellSymbolCheckListItem(category, this, name);
            row->setData(0, Qt::DecorationRole, QPixmap::fromImage(image));
            // A class name not yet in the shown map is entered as 0, so its row starts unchecked;
            // a non-zero value checks it.
            if (!shown->contains(name))
                shown->insert(name, 0);
            row->setChecked(shown->value(name) != 0, true);
            row->m_Ready = true;
        }
    }
    if (list)
        list->m_Ready = ready;
}

void XStationItem::setAllRowsChecked(bool checked)
{
    for (int i = 0; i < childCount(); ++i) {
        auto* row = dynamic_cast<XWellSymbolCheckListItem*>(child(i));
        // Rows already in the wanted state are skipped. The others have m_Ready cleared during
        // their setChecked, and one Redraw and one legend update follow at the end.
        if (!row || row->isChecked() == checked)
            continue;
        const bool ready = row->m_Ready;
        row->m_Ready = false;
        row->setChecked(checked, true);
        row->m_Ready = ready;
    }
    Redraw(false);
    UpdateOnMapLegend();
}

void XStationItem::showAllItems()
{
    setAllRowsChecked(true);
}

void XStationItem::hideAllItems()
{
    setAllRowsChecked(false);
}

template <typename Filter>
bool XStationItem::wellExtent(Filter filter, double extent[4]) const
{
    SiteExtent box;
    if (m_CollectionData) {
        for (const WellData& well : qAsConst(m_CollectionData->m_Wells)) {
            // Wells that are not displayed never widen the box, even when they pass the filter.
            if (well.Displayed && filter(well))
                box.add(well.MapX, well.MapY);
        }
    }
    return box.copyTo(extent);
}

void XStationItem::ZoomToAllWells()
{
    // The project is marked modified before it is known whether any well is displayed.
    if (g_AppData)
        g_AppData->m_Modified = true;
    double extent[4];
    if (wellExtent([](const WellData&) { return true; }, extent))
        flyToSiteExtent(extent);
}

void XStationItem::ZoomToSelectedWells()
{
    if (!g_AppData)
        return;
    g_AppData->m_Modified = true;
    double extent[4];
    // With no displayed, selected well the view stays put and a warning is shown instead.
    if (wellExtent([](const WellData& well) { return well.Selected; }, extent)) {
        flyToSiteExtent(extent);
        return;
    }
    XPrompt::warning(GAppData::dialogParent(), GAppData::applicationName(), tr("No wells have been selected!"),
        QMessageBox::Ok);
}

void XStationItem::ZoomToGroup()
{
    if (!g_AppData || !m_CollectionData)
        return;
    g_AppData->m_Modified = true;
    const QList<QTreeWidgetItem*> selected = treeWidget() ? treeWidget()->selectedItems() : QList<QTreeWidgetItem*>();
    if (selected.isEmpty())
        return;
    const int category = m_CollectionData->m_LegendCategory;
    // The first selected tree item's caption is turned into a class code of the current legend
    // category. Wells of that code make up the extent.
    const int code = ZStationData::attributeCode(selected.first()->text(0), category);
    double extent[4];
    if (wellExtent([category, code](const WellData& well) { return VStation::classCode(well, category) == code; },
            extent))
        flyToSiteExtent(extent);
}

void XStationItem::Modify()
{
    if (!g_AppData || !m_CollectionData)
        return;
    QStringList chosen;
    if (!WellImportFromDBDialog::chooseWells(m_CollectionData, this, &chosen))
        return;
    bool cursor = XUtility::setWaitCursor();
    QSet<QString> chosenKeys;
    // Wells are compared by wellKey, so ids that give the same key count as one well.
    for (const QString& id : qAsConst(chosen))
        chosenKeys.insert(ZStationData::wellKey(id));
    QSet<QString> heldKeys;
    QStringList dropped;
    for (const QString& id : qAsConst(m_CollectionData->m_WellIDs)) {
        heldKeys.insert(ZStationData::wellKey(id));
        if (!chosenKeys.contains(ZStationData::wellKey(id)))
            dropped.append(id);
    }
    // Wells no longer chosen leave the viewers and the collection before any new well is loaded.
    // Example: held ["A","B"], chosen ["B","C","C"] drops A and adds C once.
    removeWellsFromDisplay(dropped, true, true);

    QStringList added;
    for (const QString& id : qAsConst(chosen)) {
        const QString simplified = id.simplified();
        const QString key = ZStationData::wellKey(simplified);
        // Empty ids and keys already held or already added are skipped. Inserting each new key
        // also removes duplicates within the choice.
        if (simplified.isEmpty() || heldKeys.contains(key))
            continue;
        heldKeys.insert(key);
        added.append(simplified);
    }
    // A failed load leaves the collection without the new wells; the dropped
    // ones stay removed.
    if (!added.isEmpty() && m_CollectionData->LoadStationData(added))
        m_CollectionData->m_WellIDs.append(added);

    legendPixmap();
    Redraw(false);
    UpdateOnMapLegend();
    refreshSettingTable();
    if (m_CollectionVisual)
        m_CollectionVisual->showFeatureProperties(g_AppData->m_SelectedFeatureID);
    XUtility::restoreCursor(cursor);
}

void XStationItem::baselineMenu(int cellId)
{
    // The clicked point: the baseline visual numbers one cell per point of
    // each shown baseline, in list order.
    m_CurrentBaseline = nullptr;
    m_CurrentVertex = -1;
    if (m_CollectionData) {
        // Example: shown baselines of 4 and 6 points give cell 5 to the second one, at point 1 (5
        // − 4). Hidden baselines are skipped and take no cells.
        int offset = 0;
        for (CrossSectionBaseline* baseline : qAsConst(m_CollectionData->m_Baselines)) {
            if (!baseline->m_Visible)
                continue;
            const int count = baseline->m_Vertices.size();
            if (offset <= cellId && cellId < offset + count) {
                m_CurrentBaseline = baseline;
                m_CurrentVertex = cellId - offset;
                break;
            }
            offset += count;
        }
    }
    QMenu menu(g_AppData ? g_AppData->m_Canvas : nullptr);
    menu.addAction(QIcon(QStringLiteral(":/images/xsection.png")), tr("Cross Sections"), this,
        &XStationItem::DisplayCrossSection);
    // Only a well point of a baseline that keeps two wells afterwards.
    if (m_CurrentBaseline && m_CurrentBaseline->m_Vertices.size() > 3 && m_CurrentVertex % 2 == 0) {
        menu.addSeparator();
        menu.addAction(QIcon(QStringLiteral(":/images/delete.png")), tr("Remove Vertex"), this,
            &XStationItem::RemoveVertex);
    }
    menu.exec(QCursor::pos());
}

void XStationItem::BaselinePicked(int pickedCellId)
{
    // The base class's pick handling runs first with an empty feature id. The signal follows only
    // when the cell maps to a baseline id.
    XObjectItem::FeaturePicked(QString(), -1);
    if (m_CollectionData) {
        const QString id = m_CollectionData->baselineIdAtVertex(pickedCellId);
        if (!id.isEmpty())
            emit BaselinePickedSignal(id);
    }
}
