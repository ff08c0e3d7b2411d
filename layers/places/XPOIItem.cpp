// The tree item of a place collection: making a new collection or reading a
// stored one, showing and hiding it, the "Places" dialog and the picks.
#include "layers/places/XPOIItem.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "framework/SiteCollection.h"
#include "framework/TreeReactionPause.h"
#include "framework/XPropertyDockWindow.h"
#include "framework/XSettingDockWindow.h"
#include "layers/places/PlacesDialog.h"
#include "layers/places/VPOI.h"
#include "layers/places/XPOIFolder.h"
#include "layers/places/XPOIPropertyTable.h"
#include "layers/places/XPOISettingTable.h"
#include "layers/places/ZPOI.h"

#include <QDataStream>
#include <QIcon>
#include <QPixmap>

// Marks the project modified even when places is null. With a null collection the item gets no
// visual and no tables, and Show and Hide then return at once.
XPOIItem::XPOIItem(XPOIFolder* folder, ZPOI* places, const QString& name)
    : XObjectItem(folder, name)
    , m_Folder(folder)
{
    if (g_AppData)
        g_AppData->m_Modified = true;
    if (!places)
        return;
    const TreeReactionPause pause(treeWidget());
    SiteCollection::adopt(this, m_Places, places);
    makeNameUnique();
    m_PlacesVisual = new VPOI(this, places);
    m_Visual = m_PlacesVisual;
    setText(0, places->m_Name);
    bool cursor = XUtility::setWaitCursor();
    // A new collection starts expanded and checked. Both flags are stored in the collection, so
    // they travel with it.
    places->m_ItemExpanded = true;
    places->m_ItemChecked = true;
    setChecked(true, false);
    // Tables and expansion follow only a successful build. After a failed build m_Created stays
    // false and the item has no tables.
    if (buildVisual()) {
        createTables();
        XItem::setExpanded(true);
    }
    XUtility::restoreCursor(cursor);
}

XPOIItem::XPOIItem(XPOIFolder* folder, QDataStream& in, const QString& name)
    : XObjectItem(folder, name)
    , m_Folder(folder)
{
    // If the stream cannot be read, m_PlacesVisual stays null, which every later visual call
    // checks.
    if (!SiteCollection::read(this, m_Places, in))
        return;
    const TreeReactionPause pause(treeWidget());
    // The stored expansion state is taken before anything is built and is applied once the tables
    // exist.
    const bool expanded = m_Places->m_ItemExpanded;
    m_PlacesVisual = new VPOI(this, m_Places);
    m_Visual = m_PlacesVisual;
    setText(0, m_Places->m_Name);
    setChecked(m_Places->m_ItemChecked, false);
    if (!buildVisual())
        return;
    createTables();
    XItem::setExpanded(expanded);
    // The on-map legend is recreated only when the stored legend was visible.
    if (m_Places->m_Legend.m_Visible)
        CreateOnMapLegend();
}

XPOIItem::~XPOIItem()
{
    // The tables are flagged first, so any cell changes fired while the item is torn down are
    // ignored by their ValueChanged slots.
    if (auto* properties = qobject_cast<XPOIPropertyTable*>(m_PropertyTable))
        properties->m_Closing = true;
    if (auto* settings = qobject_cast<XPOISettingTable*>(m_SettingTable))
        settings->m_Closing = true;
    releaseSiteLayer();
    // The dialog was given the collection pointer, so it is deleted before the collection is
    // released.
    delete m_Dialog.data();
    deleteSiteVisual();
    // This pointer names the same object as m_Visual, which deleteSiteVisual has just handled, so
    // it is nulled rather than deleted.
    m_PlacesVisual = nullptr;
    SiteCollection::release(this, m_Places);
}

bool XPOIItem::buildVisual()
{
    if (!m_PlacesVisual->Build())
        return false;
    m_Created = true;
    // The drawn flag says whether the props are on the map, so that showing a layer that was built
    // while its folder was hidden still draws it.
    const bool onMap = isCheckedUpToRoot() && g_AppData;
    if (onMap)
        m_PlacesVisual->addToRenderer(g_AppData->m_Renderer, g_AppData->m_RenderImmediately);
    m_Places->m_Drawn = onMap;
    return true;
}

void XPOIItem::createTables()
{
    // Each table is parented to its dock window when the application data exists, and to nothing
    // otherwise.
    auto* settings = new XPOISettingTable(this, g_AppData ? g_AppData->m_SettingDockWindow : nullptr);
    auto* properties = new XPOIPropertyTable(this, g_AppData ? g_AppData->m_PropertyDockWindow : nullptr);
    m_SettingTable = settings;
    m_PropertyTable = properties;
    showSymbolIcon();
    // Renames in the setting table reach the item, which updates the collection, the tree text and
    // the dialog title.
    connect(settings, &XPOISettingTable::NameChanged, this, &XPOIItem::NameChanged);
    // Any place edit in the property table ends in a full redraw through PropertyChanged.
    connect(properties, qOverload<int, POIRecord*>(&XPOIPropertyTable::ValueChanged), this,
        &XPOIItem::PropertyChanged);
}

void XPOIItem::showSymbolIcon()
{
    const QImage image = m_Places ? m_Places->symbolImage() : QImage();
    // Falls back to the built-in places picture when the collection has no symbol image.
    setIcon(0, QIcon(image.isNull() ? QPixmap(QStringLiteral(":/images/myplaces.png")) : QPixmap::fromImage(image)));
}

int XPOIItem::type() const
{
    return TypeId;
}

void XPOIItem::setVisible(bool visible)
{
    applySiteLayerCheck(visible);
}

void XPOIItem::Show(bool render)
{
    Q_UNUSED(render);
    // The render argument is ignored: Show always redraws, sets the drawn flag and asks the base
    // class to render.
    if (!m_PlacesVisual || !m_Data)
        return;
    Redraw(true);
    m_Data->m_Drawn = true;
    XObjectItem::Show(true);
}

void XPOIItem::Hide(bool render)
{
    // Hiding an undrawn layer does nothing, so the props are never removed from the renderer
    // twice.
    if (!m_PlacesVisual || !m_Data || !m_Data->m_Drawn)
        return;
    if (g_AppData)
        m_PlacesVisual->removeFromRenderer(g_AppData->m_Renderer, render);
    m_Data->m_Drawn = false;
    // Drops the pick held on this visual, since its props are off the map.
    XUtility::releasePick(m_PlacesVisual, true);
    XObjectItem::Hide(true);
}

void XPOIItem::removeFromMap(bool render)
{
    takeSiteLayerOffMap(render);
}

void XPOIItem::OnClicked()
{
    // A place picked from the dialog or the map is the pick already; the tables still go to the docks.
    if (isChecked())
        showTables();
    activateSiteLayer(m_CurrentPlaceID);
}

void XPOIItem::ManagePlaces()
{
    if (!m_Places)
        return;
    // The dialog is made once and reused until it closes. It is modeless, so the map stays usable
    // while it is open.
    if (!m_Dialog) {
        m_Dialog = new PlacesDialog(GAppData::dialogParent(), m_Places);
        m_Dialog->setModal(false);
        m_Dialog->setWindowTitle(m_Places->m_Name);
        connect(m_Dialog, &PlacesDialog::dialogClosed, this, &XPOIItem::PlacesDialogClosed);
    }
    m_Dialog->populate();
    m_Dialog->show();
    // After the redraw, the current place is picked again only if its index is still valid. With 3
    // places, an ID of "3" is not picked again.
    Redraw(true);
    bool ok = false;
    const int current = m_CurrentPlaceID.toInt(&ok);
    if (ok && current >= 0 && current < m_Places->m_Places.size())
        FeaturePicked(m_CurrentPlaceID, -1);
}

void XPOIItem::PlacesDialogClosed()
{
    // The dialog is still inside its own signal.
    if (m_Dialog)
        m_Dialog->deleteLater();
    // Clearing the pointer makes the next ManagePlaces build a fresh dialog, while the old one is
    // deleted later.
    m_Dialog.clear();
}

void XPOIItem::NameChanged(QString oldName, QString newName)
{
    Q_UNUSED(oldName);
    if (m_Places)
        m_Places->m_Name = newName;
    setText(0, newName);
    if (m_Dialog)
        m_Dialog->setWindowTitle(newName);
}

void XPOIItem::PickPlace(QString id)
{
    auto* properties = qobject_cast<XPOIPropertyTable*>(m_PropertyTable);
    // The place is shown before OnClicked and again after it, so the property table ends on this
    // place whatever OnClicked does to the tables.
    if (properties)
        properties->showPlace(id.toInt());
    if (g_AppData) {
        g_AppData->m_SelectedFeatureID = id;
        g_AppData->m_SelectedItem = m_Visual;
        // The selection now names this item's visual and this place, and the old highlight is
        // cleared.
        XUtility::clearHighlight(true);
    }
    m_CurrentPlaceID = id;
    OnClicked();
    if (properties)
        properties->showPlace(id.toInt());
}

void XPOIItem::FeaturePicked(const QString& id, int callerId)
{
    Q_UNUSED(callerId);
    // callerId plays no part: every pick goes through PickPlace and is then announced with
    // featurePickedSignal.
    PickPlace(id);
    emit featurePickedSignal(id);
}

void XPOIItem::PropertyChanged(int index, POIRecord* place)
{
    Q_UNUSED(index);
    Q_UNUSED(place);
    // Every place edit redraws the whole layer, since the visual rebuilds its actors on each
    // redraw.
    Redraw(true);
}
