// The setting table of a GeoTracker monitoring-well collection: the well
// labels, the information rows and the unique collection name.
#include "layers/envsites/XGTWellsSettingTable.h"

#include "framework/XFolder.h"
#include "layers/envsites/XGTWellItem.h"
#include "layers/envsites/ZGTWells.h"

// The base is given the collection data, the address of its symbol size so the setting edits it in
// place, and the three well label choices.
XGTWellsSettingTable::XGTWellsSettingTable(XGTWellItem* item, QWidget* parent)
    : XEnvSiteSettingTable(item, item->m_WellsData, &item->m_WellsData->m_Parameters.symbolSize, nullptr,
        { tr("Field Point Name"), tr("Value Count (WL)"), tr("Value Count (WQ)") }, parent)
    , m_WellItem(item)
    , m_WellsData(item->m_WellsData)
{
    // Signals stay blocked while the rows are built, so filling them emits no change signals.
    const QSignalBlocker blocker(this);
    // WellRowCount ends the table three rows past SymbolSizeRow: the information header and the
    // two counts.
    setRowCount(WellRowCount);
    setSectionItem(InformationRow, tr("Additional Information"), true);
    setLabel(DisplayedRow, tr("Number of displayed wells"));
    setLabel(SelectedRow, tr("Number of selected wells"));
    setReadOnlyItem(DisplayedRow, 1, QString(), true);
    setReadOnlyItem(SelectedRow, 1, QString(), true);
    updateInformation();
    for (int section : { int(SymbolSectionRow), int(InformationRow) })
        applySection(section);
    // The added rows take the height of the general row.
    for (int row = InformationRow; row < WellRowCount; ++row)
        setRowHeight(row, rowHeight(GeneralRow));
}

XGTWellsSettingTable::~XGTWellsSettingTable() = default;

void XGTWellsSettingTable::updateInformation()
{
    // Signals are blocked so updating the counts is not taken as an edit. A missing cell is
    // skipped.
    const QSignalBlocker blocker(this);
    if (QTableWidgetItem* cell = item(DisplayedRow, 1))
        cell->setText(QString::number(m_WellsData->DisplayedSiteCount()));
    if (QTableWidgetItem* cell = item(SelectedRow, 1))
        cell->setText(QString::number(m_WellsData->SelectedSiteCount()));
}

// The information section's open state is kept in m_SectionExpanded[5] of the collection. Every
// other section is left to the base.
bool* XGTWellsSettingTable::sectionFlag(int sectionRow) const
{
    if (sectionRow == InformationRow)
        return &m_WellsData->m_SectionExpanded[5];
    return XEnvSiteSettingTable::sectionFlag(sectionRow);
}

int XGTWellsSettingTable::sectionEnd(int sectionRow) const
{
    // The symbol section stops at the information header, so folding it never hides the counts.
    if (sectionRow == SymbolSectionRow)
        return InformationRow;
    return XEnvSiteSettingTable::sectionEnd(sectionRow);
}

// A name already held by a child of the item's folder is refused with this text, and an empty
// string accepts the name. An item whose folder is not an XFolder is not checked.
QString XGTWellsSettingTable::nameRefusal(const QString& name) const
{
    auto* folder = dynamic_cast<XFolder*>(m_WellItem->m_Folder);
    if (folder && folder->childNames(false).contains(name))
        return tr("The name of the collection must be unique within the Monitoring Wells folder.\n\n");
    return QString();
}
