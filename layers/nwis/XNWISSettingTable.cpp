// The setting table of an NWIS layer: its rows, sections and what each
// edit changes.
#include "layers/nwis/XNWISSettingTable.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "charts/SettingTableRows.h"
#include "layers/nwis/XNWISItem.h"
#include "layers/nwis/XNWISViewer.h"
#include "layers/nwis/ZNWISData.h"

#include <QHeaderView>
#include <QSignalBlocker>

XNWISSettingTable::XNWISSettingTable(XNWISItem* item, QWidget* parent)
    : XPropertyTableWidget(parent)
    , m_Item(item)
{
    setColumns(tr("Setting"), tr("Value"));
    setRowCount(RowCount);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked);
    setWordWrap(false);
    connect(this, &QTableWidget::cellClicked, this, &XPropertyTableWidget::CellClicked);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &XPropertyTableWidget::SectionResized);

    const ZNWISData& d = *item->m_NWISData;
    setSectionItem(GeneralRow, tr("General"), true);
    SettingTableRows::setCaption(this, NameRow, tr("Name"));
    setEditableItem(NameRow, 1, d.m_Name, true);
    SettingTableRows::addDisplayRows(this, LabelRow, { tr("Site Name"), tr("Site ID") }, d.m_LabelField,
        d.m_LabelDisplay, d.m_Opacity, d.m_Layer);
    setSectionItem(LegendSectionRow, tr("On-map Legend"), true);
    SettingTableRows::addLegendRows(this, LegendVisibleRow, item);
    setSectionItem(InformationRow, tr("Additional Information"), true);
    SettingTableRows::setCaption(this, DisplayedRow, tr("Number of displayed sites"));
    SettingTableRows::setCaption(this, SelectedRow, tr("Number of selected sites"));
    updateInformation();
    for (int row = 0; row < RowCount; ++row)
        resizeRowToContents(row);
    if (rowHeight(GeneralRow) < 26) {
        for (int row = 0; row < RowCount; ++row)
            setRowHeight(row, 26);
    }
    for (int section : { int(GeneralRow), int(LegendSectionRow), int(InformationRow) })
        applySection(section);
    connect(this, &QTableWidget::cellChanged, this, &XNWISSettingTable::ValueChanged);
    m_Initialised = true;
    hide();
}

XNWISSettingTable::~XNWISSettingTable() = default;

void XNWISSettingTable::updateInformation()
{
    ZNWISData* d = m_Item ? m_Item->m_NWISData : nullptr;
    if (!d)
        return;
    const QSignalBlocker blocker(this);
    const bool shown = !isRowHidden(DisplayedRow);
    setReadOnlyItem(DisplayedRow, 1, QString::number(d->DisplayedSiteCount()), shown);
    setReadOnlyItem(SelectedRow, 1, QString::number(d->SelectedSiteCount()), shown);
}

bool* XNWISSettingTable::sectionFlag(int sectionRow) const
{
    ZNWISData* d = m_Item ? m_Item->m_NWISData : nullptr;
    if (!d)
        return nullptr;
    switch (sectionRow) {
    case GeneralRow: return &d->m_GeneralExpanded;
    case LegendSectionRow: return &d->m_SectionExpanded[6];
    case InformationRow: return &d->m_SectionExpanded[5];
    default: return nullptr;
    }
}

int XNWISSettingTable::sectionEnd(int sectionRow) const
{
    switch (sectionRow) {
    case GeneralRow: return LegendSectionRow;
    case LegendSectionRow: return InformationRow;
    default: return RowCount;
    }
}

void XNWISSettingTable::rename(const QString& text)
{
    ZNWISData* d = m_Item->m_NWISData;
    if (text.simplified().isEmpty()) {
        XPrompt::warning(this, GAppData::applicationName(), tr("The name of the object may not be blank.\n\n"),
            QMessageBox::Ok);
        const QSignalBlocker blocker(this);
        if (QTableWidgetItem* cell = item(NameRow, 1))
            cell->setText(d->m_Name);
        return;
    }
    emit NameChanged(d->m_Name, text);
    d->m_Name = text;
    m_Item->setText(0, text);
    if (m_Item->m_Viewer)
        m_Item->m_Viewer->setWindowTitle(m_Item->viewerTitle(text));
    m_Item->UpdateOnMapLegend();
}

void XNWISSettingTable::ValueChanged(int row, int column)
{
    ZNWISData* d = m_Item ? m_Item->m_NWISData : nullptr;
    if (!m_Initialised || column != 1 || !d || !g_AppData)
        return;
    g_AppData->m_Modified = true;
    if (row == NameRow)
        rename(item(row, 1) ? item(row, 1)->text() : QString());
    else if (!SettingTableRows::displayRowChanged(this, row, LabelRow, m_Item, d->m_LabelField, d->m_LabelDisplay,
                 d->m_Opacity, d->m_Layer))
        SettingTableRows::legendRowChanged(this, row, LegendVisibleRow, m_Item);
}
