#pragma once

#include <QAbstractItemView>
#include <QList>
#include <QStringList>

class QWidget;
class XTableWidget;

// The frame of a viewer's control table: the table alone in its page's grid, no row header,
// editing on any trigger, whole rows selected with the current row's background kept, the
// columns' labels and widths, and the "Symbol" column's choice among the symbol names. The
// viewer adds its header icons and its own settings.
class ControlTableFrame
{
public:
    ControlTableFrame() = delete;

    struct Shape {
        QStringList labels;
        QList<int> widths;
        int defaultWidth;                               // of a column without a width
        int rowHeaderWidth;                             // of the hidden row header
        QAbstractItemView::SelectionMode selection;
        QStringList symbolNames;
        int symbolColumn;
    };

    static XTableWidget* build(QWidget* page, const Shape& shape);
};
