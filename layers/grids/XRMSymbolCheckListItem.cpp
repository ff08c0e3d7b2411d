// A legend row of a gridded-map layer: one value class and its visibility.
#include "layers/grids/XRMSymbolCheckListItem.h"

#include "app/GAppData.h"
#include "layers/grids/XRMItem.h"
#include "layers/grids/ZRM.h"

XRMSymbolCheckListItem::XRMSymbolCheckListItem(int classIndex, XRMItem* owner, const QString& text)
    : XItem(owner, text)
    , m_Item(owner)
    , m_ClassIndex(classIndex)
{
}

void XRMSymbolCheckListItem::syncCheckState()
{
    const ClassificationParameters* classes =
        m_Item && m_Item->m_RMData ? m_Item->m_RMData->activeClassification() : nullptr;
    setChecked(classes && classes->m_ClassVisible.value(m_ClassIndex, false), true);
}

XObjectItem* XRMSymbolCheckListItem::asObjectItem()
{
    return m_Item;
}

void XRMSymbolCheckListItem::setVisible(bool shown)
{
    ClassificationParameters* classes =
        m_Item && m_Item->m_RMData ? m_Item->m_RMData->activeClassification() : nullptr;
    if (!classes || m_ClassIndex < 0 || m_ClassIndex >= classes->m_ClassVisible.size())
        return;
    classes->m_ClassVisible[m_ClassIndex] = shown;
    if (!m_Armed)
        return;
    m_Item->Redraw(true);
    m_Item->UpdateOnMapLegend();
    if (!g_AppData)
        return;
    if (g_AppData->m_SelectedItem != m_Item->m_Visual)
        m_Item->OnClicked();
    m_Item->FeaturePicked(g_AppData->m_SelectedFeatureID, -1);
}

void XRMSymbolCheckListItem::Show(bool render)
{
    Q_UNUSED(render);
}

void XRMSymbolCheckListItem::Hide(bool render)
{
    Q_UNUSED(render);
}

int XRMSymbolCheckListItem::type() const
{
    return 0;
}

void XRMSymbolCheckListItem::OnClicked()
{
    if (m_Item)
        m_Item->OnClicked();
}
