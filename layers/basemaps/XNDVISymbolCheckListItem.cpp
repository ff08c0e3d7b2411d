// A legend row of a vegetation-index layer: one colour class and its visibility.
#include "layers/basemaps/XNDVISymbolCheckListItem.h"

#include "app/GAppData.h"
#include "layers/basemaps/XNDVIItem.h"
#include "layers/basemaps/ZNDVI.h"

XNDVISymbolCheckListItem::XNDVISymbolCheckListItem(int classIndex, XNDVIItem* owner, const QString& text)
    : XItem(owner, text)
    , ownerItem(owner)
    , classIndex(classIndex)
{
}

void XNDVISymbolCheckListItem::syncCheckState()
{
    const ClassificationParameters* classes =
        ownerItem && ownerItem->m_ndviData ? ownerItem->m_ndviData->currentClassification() : nullptr;
    setChecked(classes && classes->m_ClassVisible.value(classIndex, false), true);
}

XObjectItem* XNDVISymbolCheckListItem::asObjectItem()
{
    return ownerItem;
}

void XNDVISymbolCheckListItem::setVisible(bool shown)
{
    ClassificationParameters* classes =
        ownerItem && ownerItem->m_ndviData ? ownerItem->m_ndviData->currentClassification() : nullptr;
    if (!classes || classIndex < 0 || classIndex >= classes->m_ClassVisible.size())
        return;
    classes->m_ClassVisible[classIndex] = shown;
    if (!live)
        return;
    ownerItem->Redraw(true);
    ownerItem->UpdateOnMapLegend();
    if (!g_AppData)
        return;
    if (g_AppData->m_SelectedItem != ownerItem->m_Visual)
        ownerItem->OnClicked();
    ownerItem->FeaturePicked(g_AppData->m_SelectedFeatureID, -1);
}

void XNDVISymbolCheckListItem::Show(bool render)
{
    Q_UNUSED(render);
}

void XNDVISymbolCheckListItem::Hide(bool render)
{
    Q_UNUSED(render);
}

int XNDVISymbolCheckListItem::type() const
{
    return 0;
}

void XNDVISymbolCheckListItem::OnClicked()
{
    if (ownerItem)
        ownerItem->OnClicked();
}
