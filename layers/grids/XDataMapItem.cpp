// The shared part of the data-map items: showing and hiding the symbols, a click in the tree, the
// release on destruction and the "Show All Items" / "Hide All Items" commands.
#include "layers/grids/XDataMapItem.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "framework/XClassCheckListItem.h"
#include "framework/ZObjectData.h"
#include "layers/grids/XMapSettingTable.h"

XDataMapItem::XDataMapItem(XItem* folder, const QString& text)
    : XObjectItem(folder, text)
{
}

void XDataMapItem::releaseMap()
{
    if (auto* settings = qobject_cast<XMapSettingTable*>(m_SettingTable))
        settings->m_Closing = true;
    releaseSiteLayer();
    deleteSiteVisual();
}

void XDataMapItem::FeaturePicked(const QString& recordNumber, int callerId)
{
    Q_UNUSED(callerId);
    XObjectItem::FeaturePicked(QString(), -1);
    if (!g_AppData)
        return;
    g_AppData->m_SelectedFeatureID = recordNumber;
    showPickedRecord(recordNumber.toInt());
    g_AppData->m_SelectedItem = m_Visual;
    XUtility::clearHighlight(true);
    m_PickedID = recordNumber;
}

void XDataMapItem::setVisible(bool shown)
{
    applySiteLayerCheck(shown);
}

void XDataMapItem::Show(bool render)
{
    Q_UNUSED(render);
    if (!isCheckedUpToRoot() || !m_Visual || m_Data->m_Drawn)
        return;
    Redraw(true);
    m_Data->m_Drawn = true;
    XObjectItem::Show(true);
}

void XDataMapItem::Hide(bool render)
{
    if (!m_Visual || !m_Data->m_Drawn)
        return;
    takeSiteLayerOffMap(render);
    XObjectItem::Hide(render);
}

void XDataMapItem::removeFromMap(bool render)
{
    takeSiteLayerOffMap(render);
}

void XDataMapItem::OnClicked()
{
    activateSiteLayer(m_PickedID);
}

void XDataMapItem::setAllClassRows(bool checked)
{
    XClassCheckListItem::setAllRows(this, checked);
    Redraw(true);
    UpdateOnMapLegend();
}

void XDataMapItem::showAllItems()
{
    setAllClassRows(true);
}

void XDataMapItem::hideAllItems()
{
    XUtility::releasePick(m_Visual, true);
    setAllClassRows(false);
}
