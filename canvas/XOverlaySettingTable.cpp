/*
 * Gives the overlay setting tables their common layout and edit rules. The constructor sets the
 * columns, the row count and the section title in row 0. A derived table then fills its rows and
 * calls finish, which connects cellChanged to ValueChanged only at that point, so the filling
 * itself raises no edits. Name edits pass through acceptName and acceptedText.
 */
#include "canvas/XOverlaySettingTable.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "framework/XObjectItem.h"

#include <QHeaderView>
#include <QPixmap>
#include <QSignalBlocker>

namespace {
constexpr int MinimumRowHeight = 26;
}

XOverlaySettingTable::XOverlaySettingTable(XObjectItem* item, QWidget* parent, int rows)
    : XPropertyTableWidget(parent)
    , m_Item(item)
{
    setColumns(tr("Setting"), tr("Value"));
    setRowCount(rows);
    setWordWrap(false);
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    connect(this, &QTableWidget::cellClicked, this, &XPropertyTableWidget::CellClicked);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &XPropertyTableWidget::SectionResized);

    setSectionItem(0, tr("General"), true);
}

void XOverlaySettingTable::setLabel(int row, const QString& label)
{
    QPixmap nothing(QStringLiteral(":/images/IndicatorNothing.png"));
    setReadOnlyItem(row, 0, label, true, &nothing);
}

void XOverlaySettingTable::addNameRow(int row, const QString& name)
{
    setLabel(row, tr("Name"));
    setEditableItem(row, 1, name, true);
}

bool XOverlaySettingTable::acceptName(int row, int column, QString& name)
{
    const QString accepted = acceptedText(row, column, name, tr("The name of the object may not be blank.\n\n"));
    if (accepted.isEmpty())
        return false;
    name = accepted;
    m_Item->setText(0, accepted);
    return true;
}

void XOverlaySettingTable::finish()
{
    // Only row 0 is measured: when it is below 26 pixels, every row is raised to 26.
    if (rowCount() > 0 && rowHeight(0) < MinimumRowHeight) {
        for (int row = 0; row < rowCount(); ++row)
            setRowHeight(row, MinimumRowHeight);
    }
    connect(this, &QTableWidget::cellChanged, this, &XOverlaySettingTable::ValueChanged);
    m_Initialised = true;
    hide();
}

void XOverlaySettingTable::CellClicked(int row, int column)
{
    if (row != 0 || column != 0)
        return;
    m_SectionOpen = !m_SectionOpen;
    setSectionIndicator(0, m_SectionOpen);
    // Row 0 stays visible so that the section title can be clicked again.
    for (int r = 1; r < rowCount(); ++r)
        setRowHidden(r, !m_SectionOpen);
}

QString XOverlaySettingTable::acceptedText(int row, int column, const QString& stored, const QString& blankMessage)
{
    QTableWidgetItem* cell = item(row, column);
    // simplified trims both ends and collapses inner runs of whitespace, so "  Big   Lake "
    // becomes "Big Lake" and a text of only spaces becomes empty.
    const QString text = cell ? cell->text().simplified() : QString();
    if (!text.isEmpty())
        return text;
    QWidget* parent = GAppData::dialogParent();
    const QString title = GAppData::applicationName();
    XPrompt::warning(parent, title, blankMessage, QMessageBox::Ok);
    if (cell) {
        // The blocker keeps the restoring setText from emitting cellChanged and running
        // ValueChanged on the refused edit.
        const QSignalBlocker blocker(this);
        cell->setText(stored);
    }
    return QString();
}
