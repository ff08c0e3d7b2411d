// The property table of a base-map layer: its section of read-only rows.
#include "layers/basemaps/BaseMapPropertyTable.h"

#include "framework/XObjectItem.h"
#include "framework/ZObjectData.h"

#include <QHeaderView>
#include <QPixmap>

BaseMapPropertyTable::BaseMapPropertyTable(XObjectItem* layer, const QString& title, bool open,
                                           const QList<QPair<QString, QString>>& rows, QWidget* dock)
    : XPropertyTableWidget(dock)
    , m_Layer(layer)
{
    // Row 0 is the section header, so the table has one row more than the list, and list entry i
    // lands in table row i + 1.
    setColumns(tr("Property"), tr("Value"));
    setRowCount(rows.size() + 1);
    setSectionItem(0, title, open);
    // One indicator pixmap is loaded once and shared by every caption cell.
    QPixmap nothing(QStringLiteral(":/images/IndicatorNothing.png"));
    for (int i = 0; i < rows.size(); ++i) {
        setReadOnlyItem(i + 1, 0, rows.at(i).first, true, &nothing);
        setReadOnlyItem(i + 1, 1, rows.at(i).second, true);
    }
    // The flag is written to the layer before applySection, which reads it back from there. So the
    // state given here replaces whatever the layer held.
    layer->m_Data->m_SectionExpanded[0] = open;
    applySection();
    connect(this, &QTableWidget::cellClicked, this, &BaseMapPropertyTable::CellClicked);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &XPropertyTableWidget::SectionResized);
    m_Initialised = true;
}

// Sets the header's indicator and, when the section is closed, hides every data row. With no data
// rows, only row 0 is touched.
void BaseMapPropertyTable::applySection()
{
    const bool open = m_Layer->m_Data->m_SectionExpanded[0];
    setSectionIndicator(0, open);
    for (int row = 1; row < rowCount(); ++row)
        setRowHidden(row, !open);
}

void BaseMapPropertyTable::CellClicked(int row, int column)
{
    // Only the header's caption cell toggles the section. A click elsewhere, or one made when the
    // layer has no data, changes nothing.
    if (row != 0 || column != 0 || !m_Layer->m_Data)
        return;
    // The flag is flipped on the layer itself, so the section's state outlives this table.
    bool& open = m_Layer->m_Data->m_SectionExpanded[0];
    open = !open;
    applySection();
}
