#pragma once

#include <QTableWidget>

// The item table of the viewers' control tables: item icons are drawn
// centred, above any text.
class XTableWidget : public QTableWidget
{
    Q_OBJECT
public:
    explicit XTableWidget(QWidget* parent = nullptr);

protected:
    QStyleOptionViewItem viewOptions() const override;
};
