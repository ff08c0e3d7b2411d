#include "framework/XTableView.h"

#include <QCoreApplication>
#include <QHeaderView>

XTableView::XTableView(QWidget* parent)
    : QTableView(parent)
{
    // The default size is bounded below by the minimum, which the header
    // otherwise takes from the font (taller than 20 pixels).
    verticalHeader()->setMinimumSectionSize(20);
    verticalHeader()->setDefaultSectionSize(20);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
        [this](int column) { sortByColumn(column, horizontalHeader()->sortIndicatorOrder()); });
}

void XTableView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    if (!current.isValid() || !previous.isValid())
        return;
    QTableView::currentChanged(current, previous);
    QCoreApplication::processEvents();
    emit currentChangedSignal(current, previous);
}
