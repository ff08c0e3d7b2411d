#pragma once

#include <QModelIndex>
#include <QTableView>

// The viewers' data table: rows 20 pixels high, sorting by a click on a
// column header, and a current-cell signal sent only after the view has
// caught up with a move between two valid cells.
class XTableView : public QTableView
{
    Q_OBJECT
public:
    explicit XTableView(QWidget* parent = nullptr);

signals:
    void currentChangedSignal(const QModelIndex& current, const QModelIndex& previous);

protected slots:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
};
