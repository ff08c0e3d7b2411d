#pragma once

#include <QString>
#include <QTableWidgetItem>

// A table item holding an integer and a fixed text: the item behind every
// check-box cell and every cell that sorts by a hidden flag. It shows only
// its text (for an empty text " " when the value is above 0, so that checked
// rows sort after unchecked ones), its value for editing and as a check
// state; every other role is empty.
class QInt32Item : public QTableWidgetItem
{
public:
    QInt32Item(int value, const QString& text);

    QVariant data(int role) const override;
    void setData(int role, const QVariant& value) override;

private:
    int m_Value;
    QString m_Text;
};
