#pragma once

#include <QDockWidget>

class QTableWidget;

// The common part of the setting and property docks: a dock that shows one
// layer table at a time, or its own empty default table ("Property",
// "Value") when none is shown. Layer tables belong to their tree items; the
// dock never deletes one.
class XTableDockWindow : public QDockWidget
{
    Q_OBJECT
public:
    XTableDockWindow(const QString& title, QWidget* parent);
    ~XTableDockWindow() override;

    // Hides the table shown now and shows the given one, or the empty
    // default table when it is null.
    void setTable(QWidget* table);

    QWidget* m_CurrentTable = nullptr;
    QTableWidget* m_DefaultTable = nullptr;

protected:
    // Every resize restarts the map's single-shot redraw timer with 1000 ms,
    // so that dragging a dock border costs one render, after the last move.
    void resizeEvent(QResizeEvent* event) override;
};
