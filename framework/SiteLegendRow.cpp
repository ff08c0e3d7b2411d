/*
 * Forwards to the collection item it was created under: it reports that item as its object, passes
 * clicks on, and ignores Show and Hide.
 */
#include "framework/SiteLegendRow.h"

#include "framework/XObjectItem.h"

SiteLegendRow::SiteLegendRow(XObjectItem* collection, const QString& caption)
    : XItem(collection, caption)
    , m_Collection(collection)
{
}

XObjectItem* SiteLegendRow::asObjectItem()
{
    return m_Collection;
}

void SiteLegendRow::OnClicked()
{
    if (m_Collection)
        m_Collection->OnClicked();
}

void SiteLegendRow::Show(bool render)
{
    Q_UNUSED(render);
}

void SiteLegendRow::Hide(bool render)
{
    Q_UNUSED(render);
}
