// A legend row of a data map: one value class and its visibility.
#include "layers/grids/XDMSymbolCheckListItem.h"

#include "layers/grids/XDMItem.h"
#include "layers/grids/ZDM.h"

XDMSymbolCheckListItem::XDMSymbolCheckListItem(int classIndex, XDMItem* owner, const QString& text)
    : XItem(owner, text)
    , m_Item(owner)
    , m_ClassIndex(classIndex)
{
}

void XDMSymbolCheckListItem::syncCheckState()
{
    const ZDM* data = m_Item ? m_Item->m_DMData : nullptr;
    setChecked(data && data->currentClasses().m_ClassVisible.value(m_ClassIndex, false), true);
}

XObjectItem* XDMSymbolCheckListItem::asObjectItem()
{
    return m_Item;
}

void XDMSymbolCheckListItem::setVisible(bool shown)
{
    ZDM* data = m_Item ? m_Item->m_DMData : nullptr;
    if (!data)
        return;
    QList<bool>& flags = data->currentClasses().m_ClassVisible;
    if (m_ClassIndex < 0 || m_ClassIndex >= flags.size())
        return;
    flags[m_ClassIndex] = shown;
    if (!m_Armed)
        return;
    m_Item->Redraw(true);
    m_Item->refreshAttributeTable();
    m_Item->UpdateOnMapLegend();
}

void XDMSymbolCheckListItem::Show(bool render)
{
    Q_UNUSED(render);
}

void XDMSymbolCheckListItem::Hide(bool render)
{
    Q_UNUSED(render);
}

int XDMSymbolCheckListItem::type() const
{
    return 0;
}

void XDMSymbolCheckListItem::OnClicked()
{
    if (m_Item)
        m_Item->OnClicked();
}
