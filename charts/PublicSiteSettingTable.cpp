// The setting table of a public-service site layer: its shared rows,
// sections and what an edit of them changes.
#include "charts/PublicSiteSettingTable.h"

#include "app/GAppData.h"
#include "charts/SettingTableRows.h"
#include "framework/XObjectItem.h"
#include "framework/ZObjectData.h"

#include <QSignalBlocker>

PublicSiteSettingTable::PublicSiteSettingTable(XObjectItem* item, int familyRows, QWidget* parent)
    : XPropertyTableWidget(parent)
    , m_SiteItem(item)
    , m_FamilyRows(familyRows)
{
    // The row total follows familyRows: with 0 family rows, Name is row 1, Label 2, the legend
    // section 6, Visible 7, information 11, the counts 12 and 13, and 14 rows in all.
    SettingTableRows::setUpTable(this, rowTotal());
}

PublicSiteSettingTable::~PublicSiteSettingTable() = default;

void PublicSiteSettingTable::addRows(const QStringList& labelNames)
{
    // The rows read through f.data and the other pointers, so the table must have a layer at this
    // point.
    const Fields f = fields();
    setSectionItem(0, tr("General"), true);
    SettingTableRows::setCaption(this, nameRow(), tr("Name"));
    setEditableItem(nameRow(), 1, f.data->m_Name, true);
    // These four rows (label, label display, opacity, layer) are why the legend section starts at
    // labelRow() + 4.
    SettingTableRows::addDisplayRows(this, labelRow(), labelNames, *f.labelField, *f.labelDisplay,
        f.data->m_Opacity, *f.layer);
    setSectionItem(legendSectionRow(), tr("On-map Legend"), true);
    // These four legend rows are why the information section starts at legendVisibleRow() + 4.
    SettingTableRows::addLegendRows(this, legendVisibleRow(), m_SiteItem);
    setSectionItem(informationRow(), tr("Additional Information"), true);
    SettingTableRows::setCaption(this, displayedRow(), tr("Number of displayed sites"));
    SettingTableRows::setCaption(this, selectedRow(), tr("Number of selected sites"));
}

void PublicSiteSettingTable::finishRows(bool fitToContents)
{
    updateInformation();
    if (fitToContents) {
        for (int row = 0; row < rowTotal(); ++row)
            resizeRowToContents(row);
    }
    // Row 0's height decides for every row: when it is under 26 pixels, all rows are set to 26.
    if (rowHeight(0) < 26) {
        for (int row = 0; row < rowTotal(); ++row)
            setRowHeight(row, 26);
    }
    // Each section header is applied with its flag from sectionFlag, over the rows up to
    // sectionEnd.
    for (int section : { 0, legendSectionRow(), informationRow() })
        applySection(section);
    // The connection comes after the table is filled, so filling never reaches ValueChanged.
    connect(this, &QTableWidget::cellChanged, this, &PublicSiteSettingTable::ValueChanged);
    m_Initialised = true;
    hide();
}

void PublicSiteSettingTable::updateInformation()
{
    ZObjectData* data = fields().data;
    if (!data)
        return;
    const int displayed = data->DisplayedSiteCount();
    const int selected = data->SelectedSiteCount();
    // The blocker keeps these writes from firing cellChanged into ValueChanged.
    const QSignalBlocker blocker(this);
    // Both counts take their visibility from the displayed-count row, so a folded section stays
    // folded.
    const bool shown = !isRowHidden(displayedRow());
    setReadOnlyItem(displayedRow(), 1, QString::number(displayed), shown);
    setReadOnlyItem(selectedRow(), 1, QString::number(selected), shown);
}

bool* PublicSiteSettingTable::sectionFlag(int sectionRow) const
{
    const Fields f = fields();
    if (!f.data)
        return nullptr;
    // General's flag comes from the family's fields; the two later sections keep theirs in the
    // layer data's section array. Any other row, or no data, gives null.
    if (sectionRow == 0)
        return f.generalOpen;
    if (sectionRow == legendSectionRow())
        return &f.data->m_SectionExpanded[6];
    if (sectionRow == informationRow())
        return &f.data->m_SectionExpanded[5];
    return nullptr;
}

int PublicSiteSettingTable::sectionEnd(int sectionRow) const
{
    // Each end is the row after the section: with 0 family rows, General ends at 6, the legend at
    // 11 and the information section at 14.
    if (sectionRow == 0)
        return legendSectionRow();
    if (sectionRow == legendSectionRow())
        return informationRow();
    return rowTotal();
}

bool PublicSiteSettingTable::familyRowChanged(int)
{
    // There are no family rows at this level, so ValueChanged goes on to the shared rows.
    return false;
}

void PublicSiteSettingTable::renamed(const QString&)
{
}

void PublicSiteSettingTable::rename(const QString& text)
{
    ZObjectData* d = fields().data;
    // d is not checked for null here; ValueChanged only calls this after checking f.data.
    if (refuseBlankName(nameRow(), text, d->m_Name))
        return;
    // The signal goes out before the data takes the new name.
    emit NameChanged(d->m_Name, text);
    d->m_Name = text;
    m_SiteItem->setText(0, text);
    renamed(text);
    m_SiteItem->UpdateOnMapLegend();
}

void PublicSiteSettingTable::ValueChanged(int row, int column)
{
    const Fields f = fields();
    // Edits made before finishRows, edits outside the value column, and edits with no layer or app
    // data are ignored.
    if (!m_Initialised || column != 1 || !f.data || !g_AppData)
        return;
    // The project counts as modified even when a blank name is refused below.
    g_AppData->m_Modified = true;
    if (row == nameRow())
        rename(item(row, 1) ? item(row, 1)->text() : QString());
    else if (!familyRowChanged(row)
        && !SettingTableRows::displayRowChanged(this, row, labelRow(), m_SiteItem, *f.labelField, *f.labelDisplay,
            f.data->m_Opacity, *f.layer))
        SettingTableRows::legendRowChanged(this, row, legendVisibleRow(), m_SiteItem);
}
