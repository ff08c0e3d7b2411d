#pragma once

#include <QDockWidget>

// "Table of Contents": the dock whose widget is the object tree (XObjectList).
class XObjectDockWindow : public QDockWidget
{
    Q_OBJECT
public:
    XObjectDockWindow(const QString& title, QWidget* parent);
    ~XObjectDockWindow() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    // Every resize restarts the map's single-shot redraw timer with 1000 ms.
    void resizeEvent(QResizeEvent* event) override;
};
