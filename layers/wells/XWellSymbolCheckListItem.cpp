#include "layers/wells/XWellSymbolCheckListItem.h"

#include "framework/XPropertyTableWidget.h"
#include "service/DBGetMappedListWithSymbol.h"
#include "layers/wells/VStation.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/ZStationData.h"

XWellSymbolCheckListItem::XWellSymbolCheckListItem(int category, XStationItem* owner, const QString& name)
    : XItem(owner, name)
    , m_Owner(owner)
    , m_Category(category)
{
}

XWellSymbolCheckListItem::~XWellSymbolCheckListItem() = default;

void XWellSymbolCheckListItem::setVisible(bool visible)
{
    ZStationData* data = m_Owner ? m_Owner->m_CollectionData : nullptr;
    if (!data)
        return;
    QMap<QString, int>* classes = m_Owner->classMap(m_Category);
    if (!classes)
        return;
    (*classes)[text(0)] = visible ? 1 : 0;
    DBGetMappedListWithSymbol* list = VStation::lookupList(m_Category);
    // One name look-up per distinct code rather than per well.
    QHash<int, bool> shownByCode;
    for (WellData& well : data->m_Wells) {
        const int code = VStation::classCode(well, m_Category);
        auto shown = shownByCode.constFind(code);
        if (shown == shownByCode.constEnd()) {
            const QString key = QString::number(code);
            QString name;
            if (list) {
                if (!list->m_IDToName.contains(key))
                    list->m_IDToName.insert(key, QString());
                name = list->m_IDToName.value(key);
            }
            if (!classes->contains(name))
                classes->insert(name, 0);
            shown = shownByCode.insert(code, classes->value(name) > 0);
        }
        well.Displayed = shown.value();
    }
    if (!m_Ready)
        return;
    if (auto* table = qobject_cast<XPropertyTableWidget*>(m_Owner->m_SettingTable))
        table->updateInformation();
    m_Owner->Redraw(false);
    data->updateBaselines();
    m_Owner->UpdateOnMapLegend();
}

int XWellSymbolCheckListItem::type() const
{
    return 108;
}

void XWellSymbolCheckListItem::OnClicked()
{
    if (m_Owner)
        m_Owner->OnClicked();
}

void XWellSymbolCheckListItem::Show(bool render)
{
    Q_UNUSED(render);
}

void XWellSymbolCheckListItem::Hide(bool render)
{
    Q_UNUSED(render);
}
