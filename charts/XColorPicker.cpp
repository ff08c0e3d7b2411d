/*
 * Wraps a colour button as a table cell widget and turns its colour changes and clicks into the
 * table's own cellChanged and cellClicked signals. Before each report the row is looked up again,
 * so it follows the cell when rows move.
 */
#include "charts/XColorPicker.h"

#include "platform/QtColorPicker.h"

#include <QHBoxLayout>
#include <QTableWidget>

XColorPicker::XColorPicker(QTableWidget* table, int row, int column)
    : QWidget(table)
    , m_Picker(new QtColorPicker(this, -1, true))
    , m_Row(row)
    , m_Column(column)
    , m_Table(table)
{
    m_Picker->setStandardColors();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_Picker);

    connect(m_Picker, &QtColorPicker::colorChanged, this, &XColorPicker::XcolorChanged);
    connect(m_Picker, &QtColorPicker::clicked, this, &XColorPicker::clickedSlot);
    // These are signal-to-signal connections, so each report is re-emitted by the table itself; a
    // picker built without a table emits its signals only to whoever connects to them.
    if (table) {
        connect(this, &XColorPicker::valueChanged, table, &QTableWidget::cellChanged);
        connect(this, &XColorPicker::clicked2, table, &QTableWidget::cellClicked);
    }
}

void XColorPicker::setColor(const QColor& color)
{
    m_Picker->setCurrentColor(color);
}

void XColorPicker::XcolorChanged(const QColor&)
{
    emit valueChanged(currentRow(), m_Column);
}

void XColorPicker::clickedSlot()
{
    emit clicked2(currentRow(), m_Column);
}

int XColorPicker::currentRow()
{
    // A widget not (yet) placed in a cell keeps the row it was given.
    if (m_Table) {
        // Scans the widget's column for this widget. For example, a picker given row 5 and moved
        // to row 2 by a sort reports row 2 next time, and m_Row keeps that value.
        for (int r = 0; r < m_Table->rowCount(); ++r) {
            if (m_Table->cellWidget(r, m_Column) == this) {
                m_Row = r;
                break;
            }
        }
    }
    return m_Row;
}
