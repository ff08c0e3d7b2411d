/*
 * A legend row under a shapefile layer, tied to one shown flag of its symbology, chosen by style
 * and index. setVisible writes that flag and, once m_Live is set, redraws the owner and its on-map
 * legend. Show and Hide do nothing, and clicks go to the owner.
 */
#include "layers/shapefiles/XShapeSymbolCheckListItem.h"

#include "layers/shapefiles/XShapeItem.h"
#include "layers/shapefiles/ZShapeData.h"
#include "layers/shapefiles/ZSymbolData.h"

XShapeSymbolCheckListItem::XShapeSymbolCheckListItem(int style, int index, XShapeItem* owner, const QString& text)
    : XItem(owner, text)
    , m_OwnerItem(owner)
    , m_Index(index)
    , m_Style(style)
{
}

// Style 1 uses m_UniqueVisible, style 2 uses m_GraduateVisible, and any other style uses the
// single flag. An index outside the list gives null, for example index 3 with three flags.
qint32* XShapeSymbolCheckListItem::shownFlag() const
{
    ZShapeData* data = m_OwnerItem ? m_OwnerItem->m_ShapeData : nullptr;
    ZSymbolData* symbology = data ? data->m_Symbology.get() : nullptr;
    if (!symbology)
        return nullptr;
    QVector<qint32>* flags = m_Style == 1 ? &symbology->m_UniqueVisible
        : m_Style == 2                    ? &symbology->m_GraduateVisible
                                          : nullptr;
    if (!flags)
        return &symbology->m_SingleSymbolVisible;
    return m_Index >= 0 && m_Index < flags->size() ? &(*flags)[m_Index] : nullptr;
}

void XShapeSymbolCheckListItem::syncCheckState()
{
    const qint32* shown = shownFlag();
    setCheckState(0, shown && *shown != 0 ? Qt::Checked : Qt::Unchecked);
}

XObjectItem* XShapeSymbolCheckListItem::asObjectItem()
{
    return nullptr;
}

void XShapeSymbolCheckListItem::setVisible(bool shown)
{
    qint32* flag = shownFlag();
    if (!flag)
        return;
    *flag = shown ? 1 : 0;
    // Before m_Live is set, the flag is written without a redraw.
    if (!m_Live)
        return;
    m_OwnerItem->Redraw(true);
    m_OwnerItem->UpdateOnMapLegend();
}

void XShapeSymbolCheckListItem::Show(bool render)
{
    Q_UNUSED(render);
}

void XShapeSymbolCheckListItem::Hide(bool render)
{
    Q_UNUSED(render);
}

int XShapeSymbolCheckListItem::type() const
{
    return 0;
}

void XShapeSymbolCheckListItem::OnClicked()
{
    if (m_OwnerItem)
        m_OwnerItem->OnClicked();
}
