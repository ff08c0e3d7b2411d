#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

class QTableWidget;
class QtColorPicker;

// The colour cell of setting and control tables. A colour change (by the user,
// or by setColor with another colour) reaches the table as cellChanged(row,
// column), a click on the button as cellClicked(row, column), so the owner
// handles it with its plain item edits.
class XColorPicker : public QWidget
{
    Q_OBJECT
public:
    XColorPicker(QTableWidget* table, int row, int column);

    void setColor(const QColor& color);

    // The wrapped button; tables read its current colour.
    QtColorPicker* m_Picker;
    // The row and column the cell reports. Before each report the row is
    // taken again from the cell the widget stands in, so that it stays right
    // after the owner sorted, inserted or removed rows.
    int m_Row;
    int m_Column;

signals:
    void clicked2(int row, int column);
    void valueChanged(int row, int column);

public slots:
    virtual void XcolorChanged(const QColor& color);
    virtual void clickedSlot();

private:
    int currentRow();

    QPointer<QTableWidget> m_Table;
};
