/*
 * Builds the Settings table of a well collection, with rows fixed by the Row enum, four grey group
 * headers whose open flags live among the collection's section flags, and value cells made of
 * combo boxes, sliders, check items and an editable name. Each change in column 1 comes to
 * ValueChanged, which marks the application data modified, writes the value into the collection
 * and then redraws the item or tells its viewers, reading combo and slider values back from the
 * row's cell widget. The constructor needs the owner's collection data to exist, and the table
 * starts hidden.
 */
#include "layers/wells/XStationSettingTable.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "charts/QInt32Item.h"
#include "charts/SettingTableRows.h"
#include "charts/XSliderControl.h"
#include "framework/XComboBox.h"
#include "framework/XFolder.h"
#include "layers/wells/WellViewerSet.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/ZStationData.h"

#include <QBrush>
#include <QHeaderView>
#include <QIcon>
#include <QSignalBlocker>

namespace {

// The headers must stay in ascending row order, because groupEnd treats the next header as the end
// of a group; e.g. BaselineGroupRow (8) ends at LegendGroupRow (13), so rows 9 to 12 belong to it.
const int GroupRows[4] = { XStationSettingTable::GeneralRow, XStationSettingTable::BaselineGroupRow,
    XStationSettingTable::LegendGroupRow, XStationSettingTable::InformationRow };

int groupEnd(int groupRow)
{
    // Only the first three are searched, since the last header has no successor; it, and any row
    // that is no header, ends at RowCount (21), so rows 19 and 20 belong to InformationRow (18).
    for (int i = 0; i < 3; ++i) {
        if (GroupRows[i] == groupRow)
            return GroupRows[i + 1];
    }
    return XStationSettingTable::RowCount;
}

QInt32Item* checkItem(bool value)
{
    // The flag is stored as 1 or 0 with empty text; ValueChanged later treats any non-zero edit
    // value as checked.
    auto* item = new QInt32Item(value ? 1 : 0, QString());
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    return item;
}

} // namespace

XStationSettingTable::XStationSettingTable(XStationItem* owner, QWidget* dock)
    : XPropertyTableWidget(dock)
    , m_Owner(owner)
{
    setColumnCount(2);
    setRowCount(RowCount);
    setHorizontalHeaderLabels({ tr("Setting"), tr("Value") });
    for (int column = 0; column < 2; ++column)
        horizontalHeaderItem(column)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setColumnWidth(0, 130);
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
    // No selection, and editing starts only on a double click, so a single click on a header only
    // toggles the group.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked);
    setWordWrap(false);

    // Dereferenced without a check, unlike every other method here, so the owner and its
    // collection data must exist when the table is built.
    const ZStationData& d = *owner->m_CollectionData;
    const QStringList groupNames = { tr("General"), tr("Cross Section Baselines"), tr("On-map Legend"),
        tr("Additional Information") };
    for (int i = 0; i < 4; ++i) {
        auto* group = new QTableWidgetItem(groupNames.at(i));
        group->setFlags(Qt::ItemIsEnabled);
        group->setBackground(QBrush(QColor(240, 240, 240)));
        setItem(GroupRows[i], 0, group);
        setSpan(GroupRows[i], 0, 1, 2);
    }
    // Each combo takes its entries and its current index from the collection, and is told its own
    // row and column 1.
    auto combo = [this](int row, const QString& label, const QStringList& entries, int index) {
        SettingTableRows::setCaption(this, row, label);
        auto* box = new XComboBox(this, row, 1);
        box->addItems(entries);
        box->setCurrentIndex(index);
        setCellWidget(row, 1, box);
    };
    SettingTableRows::setCaption(this, NameRow, tr("Name"));
    setEditableItem(NameRow, 1, d.m_Name, true);
    combo(LabelRow, tr("Label"), { tr("None"), tr("Well ID"), tr("Well Name"), tr("Alias ID"), tr("Owner"),
        tr("Well Depth"), tr("Wellsite ID"), tr("GS Elevation"), tr("BOA Elevation") }, d.m_LabelField);
    combo(LabelDisplayRow, tr("Display Label"), { tr("When Mouseover a Symbol"), tr("When Zoomed In"), tr("Always"),
        tr("Never") }, d.m_LabelDisplay);
    combo(LabelSizeRow, tr("Size"), { tr("Small"), tr("Regular"), tr("Large"), tr("Extra Large") }, d.m_LabelSize);
    combo(LegendRow, tr("Legend"), { tr("Status"), tr("WL Measure Frequency"), tr("Well Site Use"),
        tr("Well Site Type"), tr("Access Mode") }, d.m_LegendCategory);
    SettingTableRows::setCaption(this, OpacityRow, tr("Opacity"));
    // Opacity runs from 0 to 100; the stored opacity is cut to an int for the slider.
    setCellWidget(OpacityRow, 1, new XSliderControl(this, OpacityRow, 1, 0, 100, int(d.m_Opacity)));
    SettingTableRows::setCaption(this, IndicatorsRow, tr("Indicators"));
    setItem(IndicatorsRow, 1, checkItem(d.m_ShowIndicators));

    SettingTableRows::setCaption(this, BaselineVisibleRow, tr("Visible"));
    setItem(BaselineVisibleRow, 1, checkItem(d.m_BaselinesVisible));
    SettingTableRows::setCaption(this, VerticesRow, tr("Show Vertices"));
    setItem(VerticesRow, 1, checkItem(d.m_ShowBaselineVertices));
    SettingTableRows::setCaption(this, LineWeightRow, tr("Line Weight"));
    setCellWidget(LineWeightRow, 1, new XSliderControl(this, LineWeightRow, 1, 1, 10, d.m_BaselineWidth));
    SettingTableRows::setCaption(this, BaselineOpacityRow, tr("Opacity"));
    setCellWidget(BaselineOpacityRow, 1, new XSliderControl(this, BaselineOpacityRow, 1, 0, 100, d.m_BaselineOpacity));

    // The on-map legend rows starting at LegendVisibleRow are built by SettingTableRows, and their
    // edits go back to it through the default case of ValueChanged.
    SettingTableRows::addLegendRows(this, LegendVisibleRow, owner);

    SettingTableRows::setCaption(this, DisplayedRow, tr("Number of displayed wells"));
    SettingTableRows::setCaption(this, SelectedRow, tr("Number of selected wells"));
    // Counts are filled and groups applied before cellChanged is connected, so building the table
    // never reaches ValueChanged.
    updateInformation();
    for (int group : GroupRows)
        applyGroup(group);

    connect(this, &QTableWidget::cellClicked, this, &XStationSettingTable::CellClicked);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &XPropertyTableWidget::SectionResized);
    connect(this, &QTableWidget::cellChanged, this, &XStationSettingTable::ValueChanged);
    m_Initialised = true;
    // The table is built hidden.
    hide();
}

bool* XStationSettingTable::groupFlag(int groupRow) const
{
    ZStationData* d = m_Owner ? m_Owner->m_CollectionData : nullptr;
    if (!d)
        return nullptr;
    // The collection keeps the open states among its section flags: General
    // as section 2, the baselines as its family section, then information
    // and legend.
    switch (groupRow) {
    case GeneralRow: return &d->m_SectionExpanded[1];
    case BaselineGroupRow: return &d->m_SectionExpanded[4];
    case InformationRow: return &d->m_SectionExpanded[5];
    case LegendGroupRow: return &d->m_SectionExpanded[6];
    // Rows that are no group header give null, so clicks on them and applyGroup treat them as
    // having no stored state.
    default: return nullptr;
    }
}

void XStationSettingTable::applyGroup(int groupRow)
{
    const bool* flag = groupFlag(groupRow);
    // Without a flag, as when there is no collection data, the group is shown open.
    const bool open = !flag || *flag;
    {
        // Blocks signals only while the icon changes, so the item change does not emit
        // cellChanged.
        const QSignalBlocker blocker(this);
        item(groupRow, 0)->setIcon(QIcon(open ? QStringLiteral(":/images/IndicatorOpen.png")
                                              : QStringLiteral(":/images/IndicatorClose.png")));
    }
    for (int row = groupRow + 1; row < groupEnd(groupRow); ++row)
        setRowHidden(row, !open);
}

void XStationSettingTable::CellClicked(int row, int column)
{
    // Only column-0 clicks on a header with a stored flag toggle it; the flag lives in the
    // collection, so the state goes with it.
    bool* flag = column == 0 ? groupFlag(row) : nullptr;
    if (!flag)
        return;
    *flag = !*flag;
    applyGroup(row);
}

void XStationSettingTable::updateInformation()
{
    ZStationData* d = m_Owner ? m_Owner->m_CollectionData : nullptr;
    if (!d)
        return;
    // New count cells replace the old ones on each call; blocking signals keeps that from reaching
    // ValueChanged.
    const QSignalBlocker blocker(this);
    const int counts[2] = { d->DisplayedSiteCount(), d->SelectedSiteCount() };
    for (int i = 0; i < 2; ++i) {
        auto* cell = new QTableWidgetItem(QString::number(counts[i]));
        cell->setFlags(Qt::ItemIsEnabled);
        setItem(DisplayedRow + i, 1, cell);
    }
}

void XStationSettingTable::restoreName(const QString& name)
{
    // Putting the old name back with signals blocked keeps ValueChanged from running again for the
    // restored text.
    const QSignalBlocker blocker(this);
    if (QTableWidgetItem* cell = item(NameRow, 1))
        cell->setText(name);
}

void XStationSettingTable::ValueChanged(int row, int column)
{
    ZStationData* d = m_Owner ? m_Owner->m_CollectionData : nullptr;
    if (!m_Initialised || column != 1 || !d || !g_AppData)
        return;
    // Set for every column-1 change that gets this far, including a rejected name or an unchanged
    // combo index.
    g_AppData->m_Modified = true;
    auto* box = qobject_cast<XComboBox*>(cellWidget(row, 1));
    auto* slider = qobject_cast<XSliderControl*>(cellWidget(row, 1));
    // An empty cell counts as unchecked.
    auto checked = [this, row]() { return item(row, 1) && item(row, 1)->data(Qt::EditRole).toInt() != 0; };
    switch (row) {
    case NameRow: {
        const QString text = item(row, 1) ? item(row, 1)->text() : QString();
        QWidget* parent = this;
        // A name that is empty or only whitespace, such as "   ", is refused and the stored name
        // is put back.
        if (text.simplified().isEmpty()) {
            XPrompt::warning(parent, g_AppData->m_ApplicationName, tr("The name of the object may not be blank.\n\n"),
                QMessageBox::Ok);
            restoreName(d->m_Name);
            return;
        }
        auto* folder = dynamic_cast<XFolder*>(m_Owner->m_Folder);
        // Names already used by the folder's children are refused the same way.
        if (folder && folder->childNames(false).contains(text)) {
            XPrompt::warning(parent, g_AppData->m_ApplicationName,
                tr("The name of the well collection must be unique within the Wells folder.\n\n"), QMessageBox::Ok);
            restoreName(d->m_Name);
            return;
        }
        const QString old = d->m_Name;
        // The signal carries the old name and goes out before the collection, the tree text, the
        // cross section, the viewers and the on-map legend take the new one.
        emit NameChanged(old, text);
        d->m_Name = text;
        m_Owner->setText(0, text);
        m_Owner->renameCrossSection();
        m_Owner->viewerSet()->collectionRenamed(text);
        m_Owner->UpdateOnMapLegend();
        return;
    }
    case LabelRow:
    case LabelDisplayRow:
        if (box) {
            // Picks the stored field by row; nothing is redrawn unless the chosen index differs
            // from it.
            int& stored = row == LabelRow ? d->m_LabelField : d->m_LabelDisplay;
            if (box->currentIndex() != stored) {
                stored = box->currentIndex();
                m_Owner->Redraw(false);
                // The section's well labels follow the label field.
                if (row == LabelRow) {
                    m_Owner->viewerSet()->refreshCrossSection();
                    m_Owner->viewerSet()->labelChanged();
                }
            }
        }
        return;
    case LabelSizeRow:
        // The size is stored and the item redrawn even when the index is unchanged.
        if (box)
            d->m_LabelSize = box->currentIndex();
        m_Owner->Redraw(true);
        return;
    case LegendRow:
        if (box && box->currentIndex() != d->m_LegendCategory) {
            // A new category rebuilds the legend pixmap, redraws, refreshes the counts, syncs the
            // viewers' wells and updates the on-map legend, in that order.
            d->m_LegendCategory = box->currentIndex();
            m_Owner->legendPixmap();
            m_Owner->Redraw(false);
            updateInformation();
            m_Owner->viewerSet()->synchronizeWells();
            m_Owner->UpdateOnMapLegend();
        }
        return;
    case OpacityRow:
        if (slider)
            d->m_Opacity = slider->value();
        m_Owner->Redraw(true);
        return;
    case IndicatorsRow:
        d->m_ShowIndicators = checked();
        m_Owner->Redraw(true);
        return;
    case BaselineVisibleRow:
        d->m_BaselinesVisible = checked();
        m_Owner->Redraw(true);
        return;
    case VerticesRow:
        d->m_ShowBaselineVertices = checked();
        m_Owner->Redraw(true);
        return;
    case LineWeightRow:
    case BaselineOpacityRow:
        if (slider)
            (row == LineWeightRow ? d->m_BaselineWidth : d->m_BaselineOpacity) = int(slider->value());
        m_Owner->Redraw(true);
        return;
    default:
        // Every other column-1 row, the legend rows among them, is handed to SettingTableRows with
        // LegendVisibleRow as the base of its rows.
        SettingTableRows::legendRowChanged(this, row, LegendVisibleRow, m_Owner);
        return;
    }
}
