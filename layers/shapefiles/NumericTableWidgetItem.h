#pragma once

#include <QTableWidgetItem>

// A table cell that sorts by the number its text holds (a text that is no
// number counts 0), so that "9" comes before "10".
class NumericTableWidgetItem : public QTableWidgetItem
{
public:
    explicit NumericTableWidgetItem(const QString& text);

    bool operator<(const QTableWidgetItem& other) const override;
};
