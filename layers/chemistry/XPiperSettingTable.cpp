// The Piper layer's setting table: its eleven rows, the two sections and
// what each edit changes in the layer.
#include "layers/chemistry/XPiperSettingTable.h"

#include "app/GAppData.h"
#include "charts/SettingTableRows.h"
#include "charts/XSliderControl.h"
#include "framework/XComboBox.h"
#include "layers/chemistry/XPiperItem.h"
#include "layers/chemistry/ZPiper.h"

#include <QHeaderView>

XPiperSettingTable::XPiperSettingTable(XPiperItem* item, QWidget* parent)
    : XPropertyTableWidget(parent)
    , m_PiperItem(item)
{
    setColumns(tr("Setting"), tr("Value"));
    setRowCount(RowCount);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked);
    setWordWrap(false);

    const ZPiper& d = *item->m_PiperData;
    setSectionItem(GeneralRow, tr("General"), true);
    SettingTableRows::setCaption(this, NameRow, tr("Name"));
    setEditableItem(NameRow, 1, d.m_Name, true);
    SettingTableRows::addCombo(this, LabelRow, tr("Label"),
        { tr("None"), tr("Well/Station ID"), tr("Well/Station Name") }, d.m_LabelContent);
    SettingTableRows::addCombo(this, LabelDisplayRow, tr("Display Label"),
        { tr("When Mouseover a Symbol"), tr("When Zoomed In"), tr("Always"), tr("Never") }, d.m_LabelDisplay);
    SettingTableRows::addSlider(this, OpacityRow, tr("Opacity"), 0, 100, int(d.m_Opacity));
    SettingTableRows::addSlider(this, LayerRow, tr("Layer"), 1000, 2000, d.m_Layer);
    setSectionItem(LegendSectionRow, tr("On-map Legend"), true);
    SettingTableRows::addLegendRows(this, LegendVisibleRow, item);
    applySection(GeneralRow);
    applySection(LegendSectionRow);

    connect(this, &QTableWidget::cellClicked, this, &XPropertyTableWidget::CellClicked);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &XPropertyTableWidget::SectionResized);
    connect(this, &QTableWidget::cellChanged, this, &XPiperSettingTable::ValueChanged);
    m_Initialised = true;
    hide();
}

void XPiperSettingTable::resizeEvent(QResizeEvent* event)
{
    resizeRowsToContents();
    XPropertyTableWidget::resizeEvent(event);
}

bool* XPiperSettingTable::sectionFlag(int sectionRow) const
{
    ZPiper* d = m_PiperItem ? m_PiperItem->m_PiperData : nullptr;
    if (!d)
        return nullptr;
    switch (sectionRow) {
    case GeneralRow: return &d->m_SectionExpanded[1];
    case LegendSectionRow: return &d->m_SectionExpanded[6];
    default: return nullptr;
    }
}

int XPiperSettingTable::sectionEnd(int sectionRow) const
{
    return sectionRow == GeneralRow ? LegendSectionRow : RowCount;
}

void XPiperSettingTable::rename(const QString& text)
{
    ZPiper* d = m_PiperItem->m_PiperData;
    if (refuseBlankName(NameRow, text, d->m_Name))
        return;
    const QString name = text.simplified();
    d->m_Name = name;
    m_PiperItem->setText(0, name);
    m_PiperItem->UpdateOnMapLegend();
}

void XPiperSettingTable::ValueChanged(int row, int column)
{
    ZPiper* d = m_PiperItem ? m_PiperItem->m_PiperData : nullptr;
    if (!m_Initialised || column != 1 || !d || !g_AppData)
        return;
    g_AppData->m_Modified = true;
    auto* box = qobject_cast<XComboBox*>(cellWidget(row, 1));
    auto* slider = qobject_cast<XSliderControl*>(cellWidget(row, 1));
    switch (row) {
    case NameRow:
        rename(item(row, 1) ? item(row, 1)->text() : QString());
        return;
    case LabelRow:
        if (box) {
            d->m_LabelContent = box->currentIndex();
            m_PiperItem->Redraw(true);
        }
        return;
    case LabelDisplayRow:
        if (box && box->currentIndex() != d->m_LabelDisplay) {
            d->m_LabelDisplay = box->currentIndex();
            m_PiperItem->Redraw(true);
        }
        return;
    case OpacityRow:
        if (slider) {
            d->m_Opacity = slider->value();
            m_PiperItem->Redraw(true);
        }
        return;
    case LayerRow:
        if (slider) {
            d->m_Layer = int(slider->value());
            m_PiperItem->Redraw(true);
        }
        return;
    default:
        SettingTableRows::legendRowChanged(this, row, LegendVisibleRow, m_PiperItem);
        return;
    }
}
