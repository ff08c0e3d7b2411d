#include "framework/XPropertyTableWidget.h"

#include <QCoreApplication>
#include <QFontInfo>
#include <QPixmap>
#include <QScrollBar>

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
    Q_UNUSED(row);
    Q_UNUSED(column);
}

void XPropertyTableWidget::SectionResized()
{
    if (!verticalScrollBar()->isVisible()) {
        resizeRowsToContents();
        m_ResizeCount = 0;
        return;
    }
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
    item->setFlags(Qt::ItemIsEnabled);
    item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    if (icon)
        item->setData(Qt::DecorationRole, *icon);
    setItem(row, column, item);
    resizeRowToContents(row);
    setRowHidden(row, !visible);
}

void XPropertyTableWidget::setEditableItem(int row, int column, const QString& text, bool visible, QPixmap* icon)
{
    setReadOnlyItem(row, column, text, visible, icon);
    if (QTableWidgetItem* cell = item(row, column))
        cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsEditable);
}
