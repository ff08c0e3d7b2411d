// The legend entries of a Piper layer: one check box per site kind.
#include "layers/chemistry/XPiperSymbolCheckListItem.h"

#include "layers/chemistry/XPiperItem.h"
#include "layers/chemistry/ZPiper.h"

#include <QStringList>

// The item is handed to XItem and also kept as m_PiperItem; m_Kind is an index into the layer
// data's per-kind shown flags.
XPiperSymbolCheckListItem::XPiperSymbolCheckListItem(int kind, XPiperItem* item, const QString& text)
    : XItem(item, text)
    , m_PiperItem(item)
    , m_Kind(kind)
{
}

XPiperSymbolCheckListItem::~XPiperSymbolCheckListItem() = default;

void XPiperSymbolCheckListItem::setVisible(bool visible)
{
    ZPiper* data = m_PiperItem ? m_PiperItem->m_PiperData : nullptr;
    // With no layer, no data, or a kind outside m_KindShown, nothing changes and the call returns
    // quietly.
    if (!data || m_Kind < 0 || m_Kind >= data->m_KindShown.size())
        return;
    data->setKindShown(m_Kind, visible);
    // While m_Ready is false, only the shown flag is written. No site joins or leaves the diagram,
    // and nothing redraws.
    if (!m_Ready)
        return;
    QStringList selected;
    // Only sites of this kind that are also selected move. For example, hiding a kind with three
    // selected sites removes exactly those three ids.
    for (const PiperSite& site : qAsConst(data->m_Sites)) {
        if (site.m_Kind == m_Kind && site.m_Selected)
            selected << site.m_ID;
    }
    if (visible)
        m_PiperItem->addSitesToViewer(selected, true);
    else
        m_PiperItem->removeSites(selected, true, false);
    m_PiperItem->Redraw(true);
    m_PiperItem->UpdateOnMapLegend();
}

int XPiperSymbolCheckListItem::type() const
{
    return 0;
}

XObjectItem* XPiperSymbolCheckListItem::asObjectItem()
{
    // Object-level actions on the entry are routed to the owning layer item.
    return m_PiperItem;
}

void XPiperSymbolCheckListItem::OnClicked()
{
    if (m_PiperItem)
        m_PiperItem->OnClicked();
}

// Show and Hide do nothing here; the entry's visibility goes through setVisible.
void XPiperSymbolCheckListItem::Show(bool render)
{
    Q_UNUSED(render);
}

void XPiperSymbolCheckListItem::Hide(bool render)
{
    Q_UNUSED(render);
}
