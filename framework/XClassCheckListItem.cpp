// The legend row of a classed map layer: one class's visibility.
#include "framework/XClassCheckListItem.h"

#include "app/GAppData.h"
#include "framework/ClassificationParameters.h"
#include "framework/XObjectItem.h"

XClassCheckListItem::XClassCheckListItem(int classIndex, XObjectItem* owner, const QString& text)
    : XItem(owner, text)
    , m_ClassIndex(classIndex)
    , m_Owner(owner)
{
}

void XClassCheckListItem::syncCheckState()
{
    const ClassificationParameters* shown = classes();
    setChecked(shown && shown->m_ClassVisible.value(m_ClassIndex, false), true);
}

void XClassCheckListItem::setAllRows(XObjectItem* owner, bool checked)
{
    for (int i = 0; i < owner->childCount(); ++i) {
        auto* row = dynamic_cast<XClassCheckListItem*>(owner->child(i));
        if (!row || row->isChecked() == checked)
            continue;
        const bool armed = row->m_Armed;
        row->m_Armed = false;
        row->setChecked(checked, true);
        row->m_Armed = armed;
    }
}

XObjectItem* XClassCheckListItem::asObjectItem()
{
    return m_Owner;
}

void XClassCheckListItem::setVisible(bool shown)
{
    ClassificationParameters* flags = classes();
    if (!flags || m_ClassIndex < 0 || m_ClassIndex >= flags->m_ClassVisible.size())
        return;
    flags->m_ClassVisible[m_ClassIndex] = shown;
    if (m_Armed)
        classToggled();
}

void XClassCheckListItem::classToggled()
{
    m_Owner->Redraw(true);
    m_Owner->UpdateOnMapLegend();
    if (!g_AppData)
        return;
    if (g_AppData->m_SelectedItem != m_Owner->m_Visual)
        m_Owner->OnClicked();
    m_Owner->FeaturePicked(g_AppData->m_SelectedFeatureID, -1);
}

void XClassCheckListItem::Show(bool render)
{
    Q_UNUSED(render);
}

void XClassCheckListItem::Hide(bool render)
{
    Q_UNUSED(render);
}

int XClassCheckListItem::type() const
{
    return 0;
}

void XClassCheckListItem::OnClicked()
{
    if (m_Owner)
        m_Owner->OnClicked();
}
