// The setting table of a Water Quality Portal site collection: its rows,
// sections and what each edit changes.
#include "layers/wqp/XNWQMCSettingTable.h"

#include "app/GAppData.h"
#include "charts/SettingTableRows.h"
#include "framework/XComboBox.h"
#include "layers/wqp/NWQMCGlyphs.h"
#include "layers/wqp/XNWQMCSiteItem.h"
#include "layers/wqp/ZNWQMCData.h"

#include <QHeaderView>
#include <QIcon>
#include <QSignalBlocker>

namespace {

// The shape's picture for the combo box: every pixel that is not fully
// transparent black in one light blue.
QIcon nwqmcShapeIcon(int shape)
{
    QImage image = ZNWQMCData::symbolImage(shape).convertToFormat(QImage::Format_ARGB32);
    const QRgb blue = qRgba(55, 170, 253, 255);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] != 0)
                line[x] = blue;
        }
    }
    return QIcon(QPixmap::fromImage(image.scaledToHeight(13, Qt::SmoothTransformation)));
}

} // namespace

XNWQMCSettingTable::XNWQMCSettingTable(XNWQMCSiteItem* item, QWidget* parent)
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

    const ZNWQMCData& d = *item->m_NWQMCData;
    setSectionItem(GeneralRow, tr("General"), true);
    SettingTableRows::setCaption(this, NameRow, tr("Name"));
    setEditableItem(NameRow, 1, d.m_Name, true);
    addSymbolRow(d.m_SymbolType);
    SettingTableRows::addDisplayRows(this, LabelRow,
        { tr("Site Name"), tr("Site ID"), tr("Site Type"), tr("Organization ID"), tr("Organization Name") },
        d.m_LabelField, d.m_LabelMode, d.m_Opacity, d.m_Layer);
    setSectionItem(LegendSectionRow, tr("On-map Legend"), true);
    SettingTableRows::addLegendRows(this, LegendVisibleRow, item);
    setSectionItem(InformationRow, tr("Additional Information"), true);
    SettingTableRows::setCaption(this, DisplayedRow, tr("Number of displayed sites"));
    SettingTableRows::setCaption(this, SelectedRow, tr("Number of selected sites"));
    updateInformation();
    if (rowHeight(GeneralRow) < 26) {
        for (int row = 0; row < RowCount; ++row)
            setRowHeight(row, 26);
    }
    for (int section : { int(GeneralRow), int(LegendSectionRow), int(InformationRow) })
        applySection(section);
    connect(this, &QTableWidget::cellChanged, this, &XNWQMCSettingTable::ValueChanged);
    m_Initialised = true;
    hide();
}

XNWQMCSettingTable::~XNWQMCSettingTable() = default;

void XNWQMCSettingTable::addSymbolRow(int shape)
{
    static const char* const names[NWQMCGlyphs::ShapeCount] = { "triangle", "triangle (left)", "triangle (down)",
        "triangle (right)", "diamond", "square", "pentagon", "hexagon", "circle", "star" };
    SettingTableRows::setCaption(this, SymbolRow, tr("Symbol type"));
    m_SymbolBox = new XComboBox(this, SymbolRow, 1);
    for (int i = 0; i < NWQMCGlyphs::ShapeCount; ++i)
        m_SymbolBox->addItem(nwqmcShapeIcon(i), tr(names[i]), i);
    m_SymbolBox->setCurrentIndex(shape);
    setCellWidget(SymbolRow, 1, m_SymbolBox);
}

void XNWQMCSettingTable::updateInformation()
{
    ZNWQMCData* d = m_Item ? m_Item->m_NWQMCData : nullptr;
    if (!d)
        return;
    const QSignalBlocker blocker(this);
    const bool shown = !isRowHidden(DisplayedRow);
    setReadOnlyItem(DisplayedRow, 1, QString::number(d->DisplayedSiteCount()), shown);
    setReadOnlyItem(SelectedRow, 1, QString::number(d->SelectedSiteCount()), shown);
}

bool* XNWQMCSettingTable::sectionFlag(int sectionRow) const
{
    ZNWQMCData* d = m_Item ? m_Item->m_NWQMCData : nullptr;
    if (!d)
        return nullptr;
    switch (sectionRow) {
    case GeneralRow: return &d->m_GeneralSectionOpen;
    case LegendSectionRow: return &d->m_SectionExpanded[6];
    case InformationRow: return &d->m_SectionExpanded[5];
    default: return nullptr;
    }
}

int XNWQMCSettingTable::sectionEnd(int sectionRow) const
{
    switch (sectionRow) {
    case GeneralRow: return LegendSectionRow;
    case LegendSectionRow: return InformationRow;
    default: return RowCount;
    }
}

void XNWQMCSettingTable::rename(const QString& text)
{
    ZNWQMCData* d = m_Item->m_NWQMCData;
    if (refuseBlankName(NameRow, text, d->m_Name))
        return;
    emit NameChanged(d->m_Name, text);
    d->m_Name = text;
    m_Item->setText(0, text);
    m_Item->UpdateOnMapLegend();
}

void XNWQMCSettingTable::ValueChanged(int row, int column)
{
    ZNWQMCData* d = m_Item ? m_Item->m_NWQMCData : nullptr;
    if (!m_Initialised || column != 1 || !d || !g_AppData)
        return;
    g_AppData->m_Modified = true;
    if (row == NameRow) {
        rename(item(row, 1) ? item(row, 1)->text() : QString());
    } else if (row == SymbolRow) {
        d->m_SymbolType = m_SymbolBox->currentIndex();
        m_Item->Redraw(true);
        m_Item->legendPixmap();
        m_Item->UpdateOnMapLegend();
    } else if (!SettingTableRows::displayRowChanged(this, row, LabelRow, m_Item, d->m_LabelField, d->m_LabelMode,
                   d->m_Opacity, d->m_Layer)) {
        SettingTableRows::legendRowChanged(this, row, LegendVisibleRow, m_Item);
    }
}
