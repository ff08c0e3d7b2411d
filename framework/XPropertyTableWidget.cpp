/*
 * Base table behind the setting and property docks. It applies the widget's pixel font size and
 * family through a style sheet, builds read-only, editable and section-title cells, and keeps row
 * heights in step with resizes. Collapsible sections work through sectionFlag and sectionEnd,
 * which derived tables override: a click toggles the flag and applySection shows or hides the
 * section's rows. Indicator changes and blank-name restores run with signals blocked, so the
 * family's cellChanged handler never sees them.
 */
#include "framework/XPropertyTableWidget.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"

#include <QBrush>
#include <QCoreApplication>
#include <QFontInfo>
#include <QHeaderView>
#include <QIcon>
#include <QPixmap>
#include <QScrollBar>
#include <QSignalBlocker>

XPropertyTableWidget::XPropertyTableWidget(QWidget* parent)
    : QTableWidget(parent)
{
    QCoreApplication::processEvents();
    // The size actually used in pixels: a font given in points has no pixel
    // size of its own.
    const QFontInfo font(this->font());
    const QString size = QString::number(font.pixelSize());
    const QString family = font.family();
    setStyleSheet(QStringLiteral("QTableView {font-size: ") + size + QStringLiteral("px; font-family: ") + family
        + QStringLiteral(" } ") + QStringLiteral("QTableView::item {font-size: ") + size
        + QStringLiteral("px; font-family: ") + family + QStringLiteral(" } "));
}

XPropertyTableWidget::~XPropertyTableWidget() = default;

void XPropertyTableWidget::updateInformation()
{
}

void XPropertyTableWidget::showFeature(const QString& featureId)
{
    Q_UNUSED(featureId);
}

void XPropertyTableWidget::refreshFeature()
{
    showFeature(m_FeatureId);
}

void XPropertyTableWidget::CellClicked(int row, int column)
{
    // Only column 0 can toggle a section. Rows without a flag (null from sectionFlag) ignore the
    // click.
    bool* flag = column == 0 ? sectionFlag(row) : nullptr;
    if (!flag)
        return;
    *flag = !*flag;
    applySection(row);
}

bool* XPropertyTableWidget::sectionFlag(int sectionRow) const
{
    Q_UNUSED(sectionRow);
    // The base table has no sections, so CellClicked never toggles anything here.
    return nullptr;
}

int XPropertyTableWidget::sectionEnd(int sectionRow) const
{
    Q_UNUSED(sectionRow);
    // By default a section runs to the last row of the table.
    return rowCount();
}

void XPropertyTableWidget::applySection(int sectionRow)
{
    const bool* flag = sectionFlag(sectionRow);
    // A row without a flag counts as open. Example: a closed section at row 2 whose end is 6 hides
    // rows 3, 4 and 5, and leaves row 2 itself visible.
    const bool open = !flag || *flag;
    setSectionIndicator(sectionRow, open);
    const int end = sectionEnd(sectionRow);
    for (int row = sectionRow + 1; row < end; ++row)
        setRowHidden(row, !open);
}

void XPropertyTableWidget::SectionResized()
{
    // Without a scroll bar every header resize re-measures the rows and restarts the count.
    if (!verticalScrollBar()->isVisible()) {
        resizeRowsToContents();
        m_ResizeCount = 0;
        return;
    }
    // While the scroll bar stays visible, only the first resize after it appeared re-measures. For
    // example, the count goes 0 to 1 and later resizes skip.
    if (m_ResizeCount < 1)
        resizeRowsToContents();
    ++m_ResizeCount;
}

void XPropertyTableWidget::resizeEvent(QResizeEvent* event)
{
    resizeRowsToContents();
    QTableWidget::resizeEvent(event);
}

void XPropertyTableWidget::setReadOnlyItem(int row, int column, const QString& text, bool visible, QPixmap* icon)
{
    auto* item = new QTableWidgetItem(text);
    // Enabled only: the cell can be neither selected nor edited.
    item->setFlags(Qt::ItemIsEnabled);
    item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    if (icon)
        item->setData(Qt::DecorationRole, *icon);
    setItem(row, column, item);
    // The row is measured before it is hidden, so it already has its height when shown later.
    resizeRowToContents(row);
    setRowHidden(row, !visible);
}

void XPropertyTableWidget::setReadOnlyItemWithToolTip(int row, int column, const QString& text, bool visible,
    const QString& toolTip, QPixmap* icon)
{
    setReadOnlyItem(row, column, text, visible, icon);
    if (QTableWidgetItem* cell = item(row, column))
        cell->setToolTip(toolTip);
}

void XPropertyTableWidget::setEditableItem(int row, int column, const QString& text, bool visible, QPixmap* icon)
{
    setReadOnlyItem(row, column, text, visible, icon);
    if (QTableWidgetItem* cell = item(row, column))
        cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsEditable);
}

void XPropertyTableWidget::setColumns(const QString& first, const QString& second)
{
    setColumnCount(2);
    setHorizontalHeaderLabels({ first, second });
    // The header items exist once setHorizontalHeaderLabels has run.
    for (int column = 0; column < 2; ++column)
        horizontalHeaderItem(column)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setColumnWidth(0, 130);
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
}

void XPropertyTableWidget::setSectionItem(int row, const QString& title, bool open)
{
    auto* section = new QTableWidgetItem(title);
    section->setFlags(Qt::ItemIsEnabled);
    section->setBackground(QBrush(QColor(240, 240, 240)));
    setItem(row, 0, section);
    // The title spans both columns, which relies on the two columns from setColumns.
    setSpan(row, 0, 1, 2);
    setSectionIndicator(row, open);
}

void XPropertyTableWidget::setSectionIndicator(int row, bool open)
{
    // Changing the icon changes item data, which would otherwise emit cellChanged to the family's
    // value handler.
    const QSignalBlocker blocker(this);
    if (QTableWidgetItem* section = item(row, 0))
        section->setIcon(QIcon(open ? QStringLiteral(":/images/IndicatorOpen.png")
                                    : QStringLiteral(":/images/IndicatorClose.png")));
}

bool XPropertyTableWidget::refuseBlankName(int row, const QString& name, const QString& stored)
{
    // simplified() trims and collapses white space, so "   " counts as blank.
    if (!name.simplified().isEmpty())
        return false;
    XPrompt::warning(this, GAppData::applicationName(), tr("The name of the object may not be blank.\n\n"),
        QMessageBox::Ok);
    // Putting the stored name back must not reach the value handler as a new edit.
    const QSignalBlocker blocker(this);
    if (QTableWidgetItem* cell = item(row, 1))
        cell->setText(stored);
    return true;
}
