// The Stiff pattern map's property table: one sample's 19 rows and its four
// sections.
#include "layers/chemistry/XStiffPropertyTable.h"

#include "app/XUtility.h"
#include "layers/chemistry/XStiffItem.h"
#include "layers/chemistry/ZStiff.h"

#include <QHeaderView>
#include <QPixmap>

XStiffPropertyTable::XStiffPropertyTable(XStiffItem* item, QWidget* parent)
    : XPropertyTableWidget(parent)
    , m_StiffItem(item)
{
    // m_Initialised is set only after the columns and both connections exist.
    setColumns(tr("Property"), tr("Value"));
    connect(this, &QTableWidget::cellClicked, this, &XStiffPropertyTable::CellClicked);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &XPropertyTableWidget::SectionResized);
    m_Initialised = true;
}

QString XStiffPropertyTable::valueText(double value)
{
    // Rounding comes before 6 significant digits are applied. For example, 12.3456789 becomes
    // "12.3457" and 0.000012345 becomes "1.2E-05".
    return QStringLiteral("%1").arg(XUtility::roundToDecimals(value, 6), 0, 'G', 6);
}

bool* XStiffPropertyTable::sectionFlag(int sectionRow) const
{
    // This table uses flags 5 to 8 of m_GroupExpanded and the setting table uses 0 to 4, so the
    // two share one array without overlap.
    ZStiff* d = m_StiffItem ? m_StiffItem->m_StiffData : nullptr;
    if (!d)
        return nullptr;
    switch (sectionRow) {
    case GeneralRow: return &d->m_GroupExpanded[5];
    case CationRow: return &d->m_GroupExpanded[6];
    case AnionRow: return &d->m_GroupExpanded[7];
    case TdsRow: return &d->m_GroupExpanded[8];
    default: return nullptr;
    }
}

void XStiffPropertyTable::applySection(int sectionRow)
{
    const bool* flag = sectionFlag(sectionRow);
    // A missing flag counts as open. Rows are hidden up to the next section row; for example,
    // CationRow governs SodiumRow through MagnesiumRow and stops at AnionRow.
    const bool open = !flag || *flag;
    setSectionIndicator(sectionRow, open);
    for (int row = sectionRow + 1; row < rowCount() && !sectionFlag(row); ++row)
        setRowHidden(row, !open);
}

void XStiffPropertyTable::showSample(int index)
{
    const ZStiff* d = m_StiffItem ? m_StiffItem->m_StiffData : nullptr;
    // If there is no data, or the index is outside the sample list, the table is emptied and only
    // its two column headers are kept.
    if (!d || index < 0 || index >= d->m_Samples.size()) {
        clear();
        setRowCount(0);
        setColumns(tr("Property"), tr("Value"));
        return;
    }
    const SampleResultForStiffDiagram& s = d->m_Samples.at(index);
    setRowCount(RowCount);
    const auto pair = [](double mg, double meq) {
        // Each ion shows its mg/L value with its meq/L value in brackets. For example, Ca 40.08
        // mg/L reads "40.08 (2)".
        return QStringLiteral("%1 (%2)").arg(valueText(mg), valueText(meq));
    };
    // Alkalinity counts at 0.6 and nitrate-N at 4.43, while bicarbonate and carbonate are left
    // out. For example, Ca 40 with alkalinity 100 and all else 0 gives 40 + 60 = 100.
    const double calculated = 4.43 * s.m_NitrateN + 0.6 * s.m_Alkalinity + s.m_Calcium + s.m_Magnesium + s.m_Sodium
        + s.m_Potassium + s.m_Chloride + s.m_Sulfate + s.m_Fluoride + s.m_Silica;
    const struct {
        int row;
        QString caption, value;
    } rows[] = {
        { StationIdRow, tr("Well/Station ID"), QString::number(s.m_StationID) },
        { StationNameRow, tr("Well/Station Name"), s.m_StationName },
        { SampleIdRow, tr("Sample ID"), QString::number(s.m_SampleID) },
        { SampleDateRow, tr("Sample Date"),
            XUtility::secondsToDateTime(s.m_SampleDate).toString(QStringLiteral("MM/dd/yyyy")) },
        { SodiumRow, tr("Sodium [Na+]"), pair(s.m_Sodium, s.m_Sodium / 22.99) },
        { PotassiumRow, tr("Potassium [K+]"), pair(s.m_Potassium, s.m_Potassium / 39.1) },
        { CalciumRow, tr("Calcium [Ca 2+]"), pair(s.m_Calcium, 2.0 * s.m_Calcium / 40.08) },
        { MagnesiumRow, tr("Magnesium [Mg 2+]"), pair(s.m_Magnesium, 2.0 * s.m_Magnesium / 24.31) },
        { ChlorideRow, tr("Chloride [Cl-]"), pair(s.m_Chloride, s.m_Chloride / 35.45) },
        { AlkalinityRow, tr("Alkalinity [CACO3]"), pair(s.m_Alkalinity, 2.0 * s.m_Alkalinity / 100.09) },
        { BicarbonateRow, tr("Bicarbonate [HCO3-]"), pair(s.m_Bicarbonate, s.m_Bicarbonate / 61.01) },
        { CarbonateRow, tr("Carbonate [CO3 2-]"), pair(s.m_Carbonate, 2.0 * s.m_Carbonate / 60.01) },
        { SulfateRow, tr("Sulfate [SO4 2-]"), pair(s.m_Sulfate, 2.0 * s.m_Sulfate / 96.0) },
        { MeasuredTdsRow, tr("Measured TDS "), valueText(s.m_TDS) },
        { CalculatedTdsRow, tr("Calculated TDS"), valueText(calculated) },
    };
    // The section rows and all value rows are filled before any section is applied, so the hidden
    // rows match the stored flags.
    setSectionItem(GeneralRow, tr("General"), true);
    setSectionItem(CationRow, tr("Cation mg/L (meq/L)"), true);
    setSectionItem(AnionRow, tr("Anion mg/L (meq/L)"), true);
    setSectionItem(TdsRow, tr("TDS mg/L"), true);
    QPixmap nothing(QStringLiteral(":/images/IndicatorNothing.png"));
    for (const auto& r : rows) {
        setReadOnlyItem(r.row, 0, r.caption, true, &nothing);
        setReadOnlyItem(r.row, 1, r.value, true);
    }
    for (int section : { GeneralRow, CationRow, AnionRow, TdsRow })
        applySection(section);
}

void XStiffPropertyTable::CellClicked(int row, int column)
{
    // Only column 0 of a filled table toggles a section; an emptied table has no rows to toggle.
    bool* flag = column == 0 && rowCount() == RowCount ? sectionFlag(row) : nullptr;
    if (!flag)
        return;
    *flag = !*flag;
    applySection(row);
}
