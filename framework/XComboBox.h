#pragma once

#include <QComboBox>

// A combo box in a cell of a setting table. A change of its current index
// arrives at the table as cellChanged(row, column), like an edit of a
// plain cell.
class XComboBox : public QComboBox
{
    Q_OBJECT
public:
    // The parent is the table; its cellChanged signal carries the changes.
    XComboBox(QWidget* parent, int row, int column);

    int row;        // the cell the box sits in
    int column;

signals:
    void cellChanged(int row, int column);

public slots:
    void currentChanged(int index);
};
