#pragma once

#include <QPushButton>

// A push button in a cell of a setting table. A press and release arrives
// at the table as cellChanged(row, column).
class XPushButton : public QPushButton
{
    Q_OBJECT
public:
    // The parent is the table; its cellChanged signal carries the releases.
    XPushButton(QWidget* parent, int row, int column, const QString& text);

    int row;        // the cell the button sits in
    int column;

signals:
    void cellChanged(int row, int column);

public slots:
    void Released();
};
