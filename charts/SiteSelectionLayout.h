#pragma once

#include <QList>
#include <QPair>
#include <QString>

class QDialog;
class QSplitter;
class QTableWidget;

// Where a site selection dialog keeps its layout between runs, in its settings group: the header
// states of its two tables under their object names (read only while "TableStateVersion" is 1),
// the position and size ("x", "y", "width", "height") and the widths of its three splitter panes
// ("spv0" to "spv2"). Without a stored place the dialog opens 800 by 600 pixels, centred on the
// first screen, with the panes 300, 220 and 220 wide.
class SiteSelectionLayout
{
public:
    using Tables = QList<QTableWidget*>;

    SiteSelectionLayout() = delete;

    static void restore(QDialog* dialog, const QString& group, QSplitter* splitter, const Tables& tables);
    static void save(const QDialog* dialog, const QString& group, const QSplitter* splitter, const Tables& tables);
};
