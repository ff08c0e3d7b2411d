// The setting table of a Water Quality Portal site collection: its data,
// counts and the symbol type row.
#include "layers/wqp/XNWQMCSettingTable.h"

#include "charts/SettingTableRows.h"
#include "framework/XComboBox.h"
#include "layers/wqp/NWQMCGlyphs.h"
#include "layers/wqp/XNWQMCSiteItem.h"
#include "layers/wqp/ZNWQMCData.h"

#include <QIcon>

XNWQMCSettingTable::XNWQMCSettingTable(XNWQMCSiteItem* item, QWidget* parent)
    : PublicSiteSettingTable(item, 1, parent)
    , m_Item(item)
{
    // The combo box starts at the collection's stored shape index.
    addSymbolRow(item->m_NWQMCData->m_SymbolType);
    addRows({ tr("Site Name"), tr("Site ID"), tr("Site Type"), tr("Organization ID"), tr("Organization Name") });
    finishRows(false);
}

XNWQMCSettingTable::~XNWQMCSettingTable() = default;

void XNWQMCSettingTable::addSymbolRow(int shape)
{
    // One caption per shape, indexed by shape number; the array size ties the count to ShapeCount.
    static const char* const names[NWQMCGlyphs::ShapeCount] = { "triangle", "triangle (left)", "triangle (down)",
        "triangle (right)", "diamond", "square", "pentagon", "hexagon", "circle", "star" };
    SettingTableRows::setCaption(this, SymbolRow, tr("Symbol type"));
    m_SymbolBox = new XComboBox(this, SymbolRow, 1);
    for (int i = 0; i < NWQMCGlyphs::ShapeCount; ++i)
        m_SymbolBox->addItem(SettingTableRows::symbolIcon(ZNWQMCData::symbolImage(i)), tr(names[i]), i);
    m_SymbolBox->setCurrentIndex(shape);
    setCellWidget(SymbolRow, 1, m_SymbolBox);
}

PublicSiteSettingTable::Fields XNWQMCSettingTable::fields() const
{
    // Without an item or data the base class gets an empty set of fields.
    ZNWQMCData* d = m_Item ? m_Item->m_NWQMCData : nullptr;
    if (!d)
        return {};
    // Pointers into the collection, so the shared rows edit its name, label, label mode, layer and
    // General flag in place.
    return { d, &d->m_LabelField, &d->m_LabelMode, &d->m_Layer, &d->m_GeneralSectionOpen };
}

bool XNWQMCSettingTable::familyRowChanged(int row)
{
    // Any other row returns false and is left to the base table.
    if (row != SymbolRow)
        return false;
    // The current index is the shape number, because the items were added in shape order.
    m_Item->m_NWQMCData->m_SymbolType = m_SymbolBox->currentIndex();
    m_Item->Redraw(true);
    // The legend rows are rebuilt so that their icons take the new shape, and then the on-map
    // legend follows.
    m_Item->legendPixmap();
    m_Item->UpdateOnMapLegend();
    return true;
}
