// A legend row of an environmental-site layer: its class's visible flag.
#include "layers/envsites/XEnvSiteSymbolCheckListItem.h"

#include "framework/XObjectItem.h"

XEnvSiteSymbolCheckListItem::XEnvSiteSymbolCheckListItem(int classIndex, XObjectItem* owner,
    QList<bool>* classVisible, const QString& name)
    : XItem(owner, name)
    , classIndex(classIndex)
    , ownerItem(owner)
    , m_ClassVisible(classVisible)
{
}

XEnvSiteSymbolCheckListItem::~XEnvSiteSymbolCheckListItem() = default;

XObjectItem* XEnvSiteSymbolCheckListItem::asObjectItem()
{
    return ownerItem;
}

void XEnvSiteSymbolCheckListItem::setVisible(bool visible)
{
    // The index is checked against the list, so a row whose class lies outside the flags, or a row
    // without a list, stores nothing.
    if (m_ClassVisible && classIndex >= 0 && classIndex < m_ClassVisible->size())
        (*m_ClassVisible)[classIndex] = visible;
    // Only a live row redraws; setAllChecked clears live around each check change so a batch of
    // rows costs the caller a single redraw.
    if (live && ownerItem) {
        ownerItem->Redraw(true);
        ownerItem->UpdateOnMapLegend();
    }
}

void XEnvSiteSymbolCheckListItem::syncCheckState()
{
    // QList::value gives false for an index outside the list, so such a row, like one without a
    // list, ends up unchecked.
    const bool visible = m_ClassVisible && m_ClassVisible->value(classIndex);
    setChecked(visible, false);
    setVisible(visible);
}

void XEnvSiteSymbolCheckListItem::setAllChecked(XObjectItem* owner, bool checked)
{
    for (int i = 0; i < owner->childCount(); ++i) {
        auto* row = dynamic_cast<XEnvSiteSymbolCheckListItem*>(owner->child(i));
        if (!row || row->isChecked() == checked)
            continue;
        // The row's own live value is restored afterwards, so a live row still redraws on later
        // single clicks.
        const bool wasLive = row->live;
        row->live = false;
        row->setChecked(checked, true);
        row->live = wasLive;
    }
}

void XEnvSiteSymbolCheckListItem::Show(bool render)
{
    Q_UNUSED(render);
}

void XEnvSiteSymbolCheckListItem::Hide(bool render)
{
    Q_UNUSED(render);
}

int XEnvSiteSymbolCheckListItem::type() const
{
    return 0;
}

void XEnvSiteSymbolCheckListItem::OnClicked()
{
    if (ownerItem)
        ownerItem->OnClicked();
}
