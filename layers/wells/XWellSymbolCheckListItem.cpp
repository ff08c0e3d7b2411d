/*
 * A legend row for one class of a well collection. Toggling it writes the class's shown flag into
 * the owner's class map for the row's category. It then recomputes every well's Displayed flag
 * from that map by class name. Once the row is ready, it also moves the class's selected wells
 * into or out of the open viewers and refreshes the settings table, map, baselines, cross section
 * and on-map legend. Its context menu depends on the check state.
 */
#include "layers/wells/XWellSymbolCheckListItem.h"

#include "framework/MenuEntry.h"
#include "framework/XPropertyTableWidget.h"
#include "service/DBGetMappedListWithSymbol.h"
#include "layers/wells/VStation.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/WellViewerSet.h"
#include "layers/wells/ZStationData.h"

#include <QCursor>
#include <QMenu>

XWellSymbolCheckListItem::XWellSymbolCheckListItem(int category, XStationItem* owner, const QString& name)
    : SiteLegendRow(owner, name)
    , m_Owner(owner)
    , m_Category(category)
{
}

XWellSymbolCheckListItem::~XWellSymbolCheckListItem() = default;

void XWellSymbolCheckListItem::setVisible(bool visible)
{
    // Without an owner or its collection data nothing changes, not even the class map.
    ZStationData* data = m_Owner ? m_Owner->m_CollectionData : nullptr;
    if (!data)
        return;
    QMap<QString, int>* classes = m_Owner->classMap(m_Category);
    if (!classes)
        return;
    (*classes)[text(0)] = visible ? 1 : 0;
    DBGetMappedListWithSymbol* list = VStation::lookupList(m_Category);
    // One name look-up per distinct code rather than per well: whether the
    // class is shown, and whether it is this row's class.
    struct ClassState {
        bool shown;
        bool ofRow;
    };
    // Results are cached per class code, so 500 wells with 4 distinct codes cost only 4 name
    // look-ups.
    QHash<int, ClassState> stateByCode;
    QStringList selectedOfRow;
    for (auto well = data->m_Wells.begin(); well != data->m_Wells.end(); ++well) {
        const int code = VStation::classCode(*well, m_Category);
        auto state = stateByCode.constFind(code);
        if (state == stateByCode.constEnd()) {
            const QString key = QString::number(code);
            QString name;
            if (list) {
                // An unknown code is added to the shared look-up list with an empty name.
                if (!list->m_IDToName.contains(key))
                    list->m_IDToName.insert(key, QString());
                name = list->m_IDToName.value(key);
            }
            // A name missing from the map is added as hidden, so its wells are hidden.
            if (!classes->contains(name))
                classes->insert(name, 0);
            state = stateByCode.insert(code, { classes->value(name) > 0, name == text(0) });
        }
        // Every well is reset, not only this row's, so all classes' flags are reapplied.
        well->Displayed = state->shown;
        if (well->Selected && state->ofRow)
            selectedOfRow << well.key();
    }
    // Before the row is ready only the flags change.
    if (!m_Ready)
        return;
    // The open viewers gain or lose the class's selected wells.
    if (visible)
        m_Owner->addWellsToViewers(selectedOfRow, true);
    else
        m_Owner->removeWellsFromDisplay(selectedOfRow, true, false);
    if (auto* table = qobject_cast<XPropertyTableWidget*>(m_Owner->m_SettingTable))
        table->updateInformation();
    m_Owner->Redraw(false);
    data->updateBaselines();
    m_Owner->viewerSet()->refreshCrossSection();
    m_Owner->UpdateOnMapLegend();
}

void XWellSymbolCheckListItem::contextMenu()
{
    if (!m_Owner)
        return;
    QMenu menu;
    MenuEntry::addLegendRowEntries(&menu, isChecked(), m_Owner);
    menu.exec(QCursor::pos());
}

int XWellSymbolCheckListItem::type() const
{
    return 108;
}

