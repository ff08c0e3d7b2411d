// The shared life of a station collection's tree item on the map: visibility
// with its viewers, activation, picks and the end of a restore.
#include "framework/StationCollectionItem.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "framework/VObject.h"
#include "framework/ZObjectData.h"

void StationCollectionItem::setVisible(bool visible)
{
    // The check is applied before the redraw, which then works from the updated state.
    applySiteLayerCheck(visible);
    Redraw(redrawRenders());
}

void StationCollectionItem::Show(bool render)
{
    Q_UNUSED(render);
    // A layer already drawn returns at once, so repeated Show calls do not redraw. The render
    // argument is ignored, and the base call always renders.
    if (!m_Visual || !m_Data || m_Data->m_Drawn)
        return;
    setViewersVisible(true);
    Redraw(redrawRenders());
    XObjectItem::Show(true);
}

void StationCollectionItem::Hide(bool render)
{
    // Side layers are taken off first, whatever the drawn state.
    takeSideLayersOffMap();
    if (!m_Visual || !m_Data || !m_Data->m_Drawn)
        return;
    takeSitesOffMap(render);
    setViewersVisible(false);
    XObjectItem::Hide(true);
    // Cleared last, so a later Show draws the layer again.
    m_Data->m_Drawn = false;
}

void StationCollectionItem::OnClicked()
{
    activateSiteLayer(lastPickedSiteID());
}

void StationCollectionItem::removeFromMap(bool render)
{
    // Unlike Hide, this skips the drawn check and leaves the viewers alone.
    takeSideLayersOffMap();
    takeSiteLayerOffMap(render);
}

void StationCollectionItem::FeaturePicked(const QString& siteID, int callerId)
{
    XObjectItem::FeaturePicked(siteID, callerId);
    bool ok = false;
    // The base handles every pick, but only trimmed positive whole numbers go further: " 12 "
    // gives 12, while "0", "-3" or "abc" stop here.
    const int number = siteID.trimmed().toInt(&ok);
    if (!ok || number < 1 || !g_AppData)
        return;
    // The form the family keeps is what the property table and the signal receive.
    g_AppData->m_SelectedFeatureID = keepPick(siteID, number);
    if (m_Visual)
        m_Visual->showFeatureProperties(g_AppData->m_SelectedFeatureID);
    g_AppData->m_SelectedItem = m_Visual;
    Redraw(redrawRenders());
    // Announced after the redraw, and before PointPickedSignal.
    announcePick(number, callerId);
    emit PointPickedSignal(g_AppData->m_SelectedFeatureID);
}

bool StationCollectionItem::redrawRenders() const
{
    return true;
}

void StationCollectionItem::takeSitesOffMap(bool render)
{
    if (g_AppData)
        m_Visual->removeFromRenderer(g_AppData->m_Renderer, render);
    // The pick is released with a render whatever render was passed.
    XUtility::releasePick(m_Visual, true);
}

void StationCollectionItem::takeSideLayersOffMap()
{
}

QString StationCollectionItem::keepPick(const QString& siteID, int number)
{
    Q_UNUSED(number);
    return siteID;
}

void StationCollectionItem::announcePick(int number, int callerId)
{
    Q_UNUSED(number);
    Q_UNUSED(callerId);
}

void StationCollectionItem::restoreTables(bool expanded)
{
    legendPixmap();
    createTables();
    XItem::setExpanded(expanded);
    refreshSettingTable();
    if (m_Data->m_Legend.m_Visible)
        CreateOnMapLegend();
}
