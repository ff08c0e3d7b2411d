/*
 * Sets the application's pick directly. inLayer first gives the item a visual if it has none and
 * makes that visual the picked item, while elsewhere and none leave the picked item null.
 */
#include "support/LayerPick.h"

#include "app/GAppData.h"
#include "framework/VObject.h"
#include "framework/XObjectItem.h"

void LayerPick::inLayer(XObjectItem* item, const QString& featureID)
{
    // The item deletes its visual with itself.
    if (!item->m_Visual)
        item->m_Visual = new VObject(item->m_Data);
    g_AppData->m_SelectedItem = item->m_Visual;
    g_AppData->m_SelectedFeatureID = featureID;
}

void LayerPick::elsewhere(const QString& featureID)
{
    g_AppData->m_SelectedItem = nullptr;
    g_AppData->m_SelectedFeatureID = featureID;
}

void LayerPick::none()
{
    // An empty feature ID with no item stands for no pick.
    elsewhere(QString());
}
