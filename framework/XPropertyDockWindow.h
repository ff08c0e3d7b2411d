#pragma once

#include <QDockWidget>

class QTableWidget;

// The dock that shows the property table of the current layer, or an empty
// default table when no layer table is shown.
class XPropertyDockWindow : public QDockWidget
{
    Q_OBJECT
public:
    XPropertyDockWindow(const QString& title, QWidget* parent);
    ~XPropertyDockWindow() override;

    // Hides the table shown now and shows the given one, or the empty
    // default table when it is null. The dock never deletes a layer table.
    void setTable(QWidget* table);

    QWidget* m_CurrentTable = nullptr;
    QTableWidget* m_DefaultTable = nullptr;
};
