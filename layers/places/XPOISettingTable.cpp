// The setting table of a place collection: its rows, their two sections, and
// what each edit changes in the collection.
#include "layers/places/XPOISettingTable.h"

#include "app/GAppData.h"
#include "charts/SettingTableRows.h"
#include "charts/XSliderControl.h"
#include "framework/XComboBox.h"
#include "layers/places/XPOIItem.h"
#include "layers/places/ZPOI.h"

#include <QIcon>
#include <QListView>
#include <QPixmap>
#include <QSignalBlocker>

XPOISettingTable::XPOISettingTable(XPOIItem* item, QWidget* parent)
    : LayerSettingTable(item, RowCount, { NameRow, LabelRow, LegendGroupRow }, parent)
    , m_Item(item)
{
    const ZPOI& places = *item->m_Places;
    addNameRows();
    // Opacity is shown as a whole number from 0 to 100, and the layer level runs from 1000 to
    // 2000.
    SettingTableRows::addSlider(this, OpacityRow, tr("Opacity"), 0, 100, int(places.m_Opacity));
    SettingTableRows::addSlider(this, LayerRow, tr("Layer"), 1000, 2000, places.m_LayerLevel);
    // The combo index is the stored value, so the entry order must match the stored label kinds
    // and display modes.
    SettingTableRows::addCombo(this, LabelRow, tr("Label"),
        { tr("None"), tr("Place Name"), tr("Address"), tr("Comments") }, places.m_LabelKind);
    SettingTableRows::addCombo(this, LabelDisplayRow, tr("Display Label"),
        { tr("When Mouseover a Symbol"), tr("When Zoomed In"), tr("Always"), tr("Never") }, places.m_LabelDisplay);
    addSymbolRow();
    addLegendSection();
    // When the first row is shorter than 26 pixels, every row is set to 26.
    if (rowHeight(0) < 26) {
        for (int row = 0; row < RowCount; ++row)
            setRowHeight(row, 26);
    }
    applySection(GeneralRow);
    applySection(LegendGroupRow);
    finishRows();
}

void XPOISettingTable::addSymbolRow()
{
    SettingTableRows::setCaption(this, SymbolRow, tr("Symbol"));
    auto* box = new XComboBox(this, SymbolRow, 1);
    // Filling the box under a signal blocker keeps the entries added here from reporting a change.
    const QSignalBlocker blocker(box);
    box->setMaxVisibleItems(20);
    auto* list = new QListView(box);
    list->setAlternatingRowColors(true);
    box->setView(list);
    if (g_AppData) {
        const DBGetMappedListWithSymbol& symbols = g_AppData->m_DBSymbolList1;
        // Each entry carries its symbol ID as data. value() gives an empty image or name when
        // those lists are shorter than the ID list.
        for (int i = 0; i < symbols.m_IDs.size(); ++i)
            box->addItem(QIcon(QPixmap::fromImage(symbols.m_Images.value(i))), symbols.m_Names.value(i),
                symbols.m_IDs.at(i));
    }
    // A stored symbol that is not in the list gives -1 from findData, which falls back to the
    // first entry.
    box->setCurrentIndex(std::max(0, box->findData(m_Item->m_Places->m_Symbol)));
    setCellWidget(SymbolRow, 1, box);
    resizeRowToContents(SymbolRow);
}

bool* XPOISettingTable::sectionFlag(int sectionRow) const
{
    ZPOI* places = m_Item ? m_Item->m_Places : nullptr;
    if (!places)
        return nullptr;
    switch (sectionRow) {
    case GeneralRow: return &places->m_GeneralExpanded;
    case LegendGroupRow: return &places->m_SectionExpanded[6];
    default: return nullptr;
    }
}

void XPOISettingTable::updateInformation()
{
    // Setting the name cell silently keeps it from coming back through ValueChanged as a rename.
    const QSignalBlocker blocker(this);
    if (QTableWidgetItem* cell = item(NameRow, 1))
        cell->setText(m_Item->m_Places->m_Name);
}

void XPOISettingTable::rename(const QString& text)
{
    ZPOI* places = m_Item->m_Places;
    if (refuseBlankName(NameRow, text, places->m_Name))
        return;
    // The old name is emitted before it is overwritten, so receivers get both the old and the new
    // name.
    emit NameChanged(places->m_Name, text);
    places->m_Name = text;
    m_Item->setText(0, text);
    m_Item->UpdateOnMapLegend();
}

void XPOISettingTable::ValueChanged(int row, int column)
{
    ZPOI* places = m_Item ? m_Item->m_Places : nullptr;
    // m_Initialised keeps the cell changes made while the rows are built from being taken as
    // edits.
    if (!m_Initialised || m_Closing || column != 1 || !places)
        return;
    if (g_AppData)
        g_AppData->m_Modified = true;
    auto* box = qobject_cast<XComboBox*>(cellWidget(row, 1));
    auto* slider = qobject_cast<XSliderControl*>(cellWidget(row, 1));
    // A new value is stored and drawn; the same value changes nothing.
    auto store = [this](auto& stored, auto value) {
        if (stored == value)
            return;
        stored = value;
        m_Item->Redraw(true);
    };
    switch (row) {
    case NameRow:
        rename(item(row, 1) ? item(row, 1)->text() : QString());
        return;
    case OpacityRow:
        if (slider)
            store(places->m_Opacity, double(int(slider->value())));
        return;
    case LayerRow:
        if (slider)
            store(places->m_LayerLevel, int(slider->value()));
        return;
    case LabelRow:
        if (box)
            store(places->m_LabelKind, box->currentIndex());
        return;
    case LabelDisplayRow:
        if (box)
            store(places->m_LabelDisplay, box->currentIndex());
        return;
    case SymbolRow:
        if (box) {
            // The symbol is always stored and redrawn, even when it is unchanged, and the tree
            // icon and legend follow it.
            places->m_Symbol = box->currentData().toString();
            m_Item->setIcon(0, box->itemIcon(box->currentIndex()));
            m_Item->Redraw(true);
            m_Item->UpdateOnMapLegend();
        }
        return;
    default:
        // All other rows belong to the legend section and are handled by the shared legend code.
        SettingTableRows::legendRowChanged(this, row, LegendVisibleRow, m_Item);
        return;
    }
}
