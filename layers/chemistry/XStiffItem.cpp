// The Stiff pattern map's tree item: making and restoring the layer with its
// tables, visibility, picks, station removal, zooming and the menus.
#include "layers/chemistry/XStiffItem.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "canvas/XCanvas3D.h"
#include "framework/MenuEntry.h"
#include "framework/XPropertyDockWindow.h"
#include "framework/XSettingDockWindow.h"
#include "layers/chemistry/VStiff.h"
#include "layers/chemistry/XStiffFolder.h"
#include "layers/chemistry/XStiffPropertyTable.h"
#include "layers/chemistry/XStiffSettingTable.h"
#include "layers/chemistry/ZStiff.h"

#include <QCursor>
#include <QIcon>
#include <QMenu>

#include <algorithm>

XStiffItem::XStiffItem(XStiffFolder* folder, ZStiff* data, const QString& text)
    : ChemistryLayerItem(folder, text)
    , m_Folder(folder)
{
    // With null data the item stays without data or a visual, and nothing is loaded or warned of.
    if (!data)
        return;
    takeData(data);
    // Numbered from 1, so that a number freed by a removed layer is taken again.
    makeNameUnique(1);
    // The flag from setWaitCursor goes back to restoreCursor below, so the cursor is restored
    // whether or not loading and building succeed.
    bool cursor = XUtility::setWaitCursor();
    // The layer is built only after Retrieve succeeds. Only a built layer is marked drawn and
    // expanded and then shown.
    if (data->Retrieve() && buildLayer()) {
        data->m_Drawn = true;
        data->m_ItemExpanded = true;
        showBuiltLayer(true, true);
    }
    XUtility::restoreCursor(cursor);
    // The warning depends only on the sample list being empty. It therefore covers both a failed
    // Retrieve and a span with no samples.
    if (data->m_Samples.isEmpty()) {
        XPrompt::warning(GAppData::dialogParent(), GAppData::applicationName(),
            QStringLiteral("Could not find any data within the selected area and time period."), QMessageBox::Ok);
    }
}

XStiffItem::XStiffItem(XStiffFolder* folder, QDataStream& in, const QString& text)
    : ChemistryLayerItem(folder, text)
    , m_Folder(folder)
{
    bool checked = false;
    bool expanded = false;
    // readData fills the stored checked and expanded states. If it fails, the item is left without
    // a built layer.
    if (!readData(in, &checked, &expanded))
        return;
    // A layer whose samples cannot be loaded now (the service failed, or none
    // is left in its span) stays with its settings, so that saving the
    // project does not drop it; the user is told once.
    const bool loaded = m_StiffData->Retrieve();
    if (!buildLayer())
        return;
    // The stored check and expansion states are applied to the built layer, not the defaults a new
    // layer gets.
    restoreBuiltLayer(checked, expanded);
    if (!loaded) {
        XPrompt::warning(GAppData::dialogParent(), GAppData::applicationName(),
            restoreFailureText(m_StiffData->m_Name), QMessageBox::Ok);
    }
}

XStiffItem::~XStiffItem()
{
    // The tables read the layer data through this item, so they are released before the layer
    // itself.
    m_Destroying = true;
    releaseTables();
    releaseLayer();
}

QString XStiffItem::restoreFailureText(const QString& name)
{
    return QStringLiteral("The samples of the Stiff pattern map \"%1\" could not be loaded. The layer is kept with "
                          "its settings and shows no patterns.")
        .arg(name);
}

void XStiffItem::createTables()
{
    // Each table is parented to its dock window when the application data exists, and gets a null
    // parent otherwise.
    m_SettingTable = new XStiffSettingTable(this, g_AppData ? g_AppData->m_SettingDockWindow : nullptr);
    m_PropertyTable = new XStiffPropertyTable(this, g_AppData ? g_AppData->m_PropertyDockWindow : nullptr);
}

void XStiffItem::showSample(int index)
{
    // If the property table is missing or of another type, nothing is shown.
    if (auto* table = qobject_cast<XStiffPropertyTable*>(m_PropertyTable))
        table->showSample(index);
}

int XStiffItem::type() const
{
    return TypeId;
}

int XStiffItem::sampleIndex(const QString& recordNumber) const
{
    bool number = false;
    // With five samples, "3" gives 3, while "5", "-1" or "abc" give -1, because the text must
    // parse as an integer within the list.
    const int index = recordNumber.toInt(&number);
    return number && m_StiffData && index >= 0 && index < m_StiffData->m_Samples.size() ? index : -1;
}

void XStiffItem::setVisible(bool visible)
{
    applySiteLayerCheck(visible);
    Redraw(true);
}

void XStiffItem::Show(bool render)
{
    Q_UNUSED(render);
    // Show returns early if any ancestor is unchecked, there is no visual, or the layer is already
    // drawn, so repeated calls do not redraw twice.
    if (!isCheckedUpToRoot() || !m_StiffVisual || m_Data->m_Drawn)
        return;
    Redraw(true);
    m_Data->m_Drawn = true;
    XObjectItem::Show(true);
}

void XStiffItem::Hide(bool render)
{
    Q_UNUSED(render);
    // Hide acts only on a drawn layer. It takes the visual off the renderer and releases its pick,
    // and clears m_Drawn last.
    if (!m_StiffVisual || !m_Data->m_Drawn)
        return;
    if (g_AppData)
        m_StiffVisual->removeFromRenderer(g_AppData->m_Renderer, false);
    XUtility::releasePick(m_StiffVisual, true);
    XObjectItem::Hide(true);
    m_Data->m_Drawn = false;
}

void XStiffItem::removeFromMap(bool render)
{
    takeSiteLayerOffMap(render);
}

void XStiffItem::OnClicked()
{
    // Another layer's pick is cleared only while this item is checked. The layer is then activated
    // with the sample picked last.
    if (isChecked() && g_AppData && g_AppData->m_SelectedItem != m_Visual)
        XUtility::clearPick();
    activateSiteLayer(m_CurrentRecord);
}

void XStiffItem::FeaturePicked(const QString& recordNumber, int callerID)
{
    Q_UNUSED(callerID);
    // The base class gets an empty record and -1; the record itself is handled in the lines below.
    XObjectItem::FeaturePicked(QString(), -1);
    if (!g_AppData)
        return;
    g_AppData->m_SelectedFeatureID = recordNumber;
    // An id that names no sample gives -1, which empties the property table.
    showSample(sampleIndex(recordNumber));
    g_AppData->m_SelectedItem = m_Visual;
    XUtility::clearHighlight(true);
    m_CurrentRecord = recordNumber;
}

void XStiffItem::RemoveFeature(const QString& recordNumber)
{
    const int index = sampleIndex(recordNumber);
    if (index < 0)
        return;
    // The picked sample only identifies a station. RemoveLocation then removes that whole station,
    // not just this one sample.
    m_CurrentStationID = m_StiffData->m_Samples.at(index).m_StationID;
    RemoveLocation();
}

void XStiffItem::RemoveLocation()
{
    if (!m_StiffData)
        return;
    m_StiffData->removeStation(m_CurrentStationID);
    Redraw(true);
    const QList<SampleResultForStiffDiagram>& samples = m_StiffData->m_Samples;
    // After the removal, the first sample still drawn becomes the pick. For example, if samples 0
    // and 1 are no longer drawn but 2 is, "2" is picked. If none is drawn, the table, selected
    // feature id and current record are cleared.
    for (int i = 0; i < samples.size(); ++i) {
        if (samples.at(i).m_Drawn) {
            FeaturePicked(QString::number(i), -1);
            return;
        }
    }
    showSample(-1);
    if (g_AppData)
        g_AppData->m_SelectedFeatureID.clear();
    m_CurrentRecord.clear();
}

void XStiffItem::ZoomToAllData()
{
    // The project is marked modified even when there is no sample to zoom to.
    if (g_AppData)
        g_AppData->m_Modified = true;
    if (!m_StiffData || m_StiffData->m_Samples.isEmpty())
        return;
    const SampleResultForStiffDiagram& first = m_StiffData->m_Samples.first();
    // The extent is ordered min x, max x, min y, max y and seeded with the first sample, so a
    // single sample gives a box of zero size.
    double extent[4] = { first.m_X, first.m_X, first.m_Y, first.m_Y };
    for (const SampleResultForStiffDiagram& s : qAsConst(m_StiffData->m_Samples)) {
        extent[0] = std::min(extent[0], s.m_X);
        extent[1] = std::max(extent[1], s.m_X);
        extent[2] = std::min(extent[2], s.m_Y);
        extent[3] = std::max(extent[3], s.m_Y);
    }
    flyToSiteExtent(extent);
}

void XStiffItem::hideAllItems()
{
    // Both show all and hide all only redraw and refresh the legend. Hiding additionally releases
    // the pick before the redraw.
    XUtility::releasePick(m_StiffVisual, true);
    Redraw(true);
    UpdateOnMapLegend();
}

void XStiffItem::showAllItems()
{
    Redraw(true);
    UpdateOnMapLegend();
}

void XStiffItem::contextMenu()
{
    QMenu menu;
    MenuEntry::add(&menu, ":/images/show.png", tr("Show All Items"), this, &XStiffItem::showAllItems);
    MenuEntry::add(&menu, ":/images/hide.png", tr("Hide All Items"), this, &XStiffItem::hideAllItems);
    menu.addSeparator();
    MenuEntry::add(&menu, ":/images/export.png", tr("Export to Shapefile"), this, &XStiffItem::ExportToShapefile);
    menu.addSeparator();
    // Zooming is offered only while the layer and all its ancestors are checked.
    MenuEntry::add(&menu, ":/images/goto.png", tr("Zoom to All Data"), this, &XStiffItem::ZoomToAllData,
        isCheckedUpToRoot());
    menu.addSeparator();
    MenuEntry::execLayerMenu(menu, this);
}

void XStiffItem::mapFeatureMenu(const QString& id)
{
    const int index = sampleIndex(id);
    // The menu opens only over a pattern whose id names a sample. That sample's station becomes
    // the one "Remove from Display" removes.
    if (index < 0)
        return;
    m_CurrentStationID = m_StiffData->m_Samples.at(index).m_StationID;
    // The menu is parented to the canvas when there is one; R is its shortcut.
    QMenu menu(g_AppData ? g_AppData->m_Canvas : nullptr);
    MenuEntry::add(&menu, ":/images/delete.png", tr("Remove from Display"), this, &XStiffItem::RemoveLocation, true,
        QStringLiteral("R"));
    menu.exec(QCursor::pos());
}
