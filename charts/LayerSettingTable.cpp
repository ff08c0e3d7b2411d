// The rows and edits that the layers' setting tables share.
#include "charts/LayerSettingTable.h"

#include "app/GAppData.h"
#include "charts/SettingTableRows.h"
#include "framework/XObjectItem.h"
#include "framework/ZObjectData.h"

#include <QHeaderView>

LayerSettingTable::LayerSettingTable(XObjectItem* item, int rowCount, const SharedRows& rows,
    QWidget* parent)
    : XPropertyTableWidget(parent)
    , m_LayerItem(item)
    , m_Rows(rows)
{
    setColumns(tr("Setting"), tr("Value"));
    setRowCount(rowCount);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked);
    setWordWrap(false);
}

void LayerSettingTable::addNameRows()
{
    setSectionItem(m_Rows.name - 1, tr("General"), true);
    SettingTableRows::setCaption(this, m_Rows.name, tr("Name"));
    setEditableItem(m_Rows.name, 1, m_LayerItem->m_Data->m_Name, true);
}

void LayerSettingTable::addLegendSection()
{
    setSectionItem(m_Rows.legendSection, tr("On-map Legend"), true);
    SettingTableRows::addLegendRows(this, m_Rows.legendSection + 1, m_LayerItem);
}

void LayerSettingTable::finishRows()
{
    connect(this, &QTableWidget::cellClicked, this, &XPropertyTableWidget::CellClicked);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &XPropertyTableWidget::SectionResized);
    connect(this, &QTableWidget::cellChanged, this, &LayerSettingTable::ValueChanged);
    m_Initialised = true;
    hide();
}

int LayerSettingTable::sectionEnd(int sectionRow) const
{
    int row = sectionRow + 1;
    while (row < rowCount() && !sectionFlag(row))
        ++row;
    return row;
}

bool LayerSettingTable::editStarts(int column)
{
    if (!m_Initialised || column != 1 || !m_LayerItem || !m_LayerItem->m_Data || !g_AppData)
        return false;
    g_AppData->m_Modified = true;
    return true;
}

bool LayerSettingTable::sharedRowChanged(int row, int& labelField, int& labelDisplay, int& layer)
{
    if (row == m_Rows.name) {
        rename(item(row, 1) ? item(row, 1)->text() : QString());
        return true;
    }
    return SettingTableRows::displayRowChanged(this, row, m_Rows.label, m_LayerItem, labelField, labelDisplay,
               m_LayerItem->m_Data->m_Opacity, layer)
        || SettingTableRows::legendRowChanged(this, row, m_Rows.legendSection + 1, m_LayerItem);
}

void LayerSettingTable::rename(const QString& text)
{
    ZObjectData* d = m_LayerItem->m_Data;
    if (refuseBlankName(m_Rows.name, text, d->m_Name))
        return;
    const QString name = text.simplified();
    d->m_Name = name;
    m_LayerItem->setText(0, name);
    m_LayerItem->UpdateOnMapLegend();
}
