#pragma once

#include <QMenu>

// A menu that shows the tool tip of its active entry while the mouse rests
// on it (a plain QMenu shows none), and hides a shown tool tip on any other
// event. The "Time Series" submenus of the site layers use it.
class XMenu : public QMenu
{
    Q_OBJECT
public:
    explicit XMenu(QWidget* parent = nullptr);
    XMenu(const QString& title, QWidget* parent = nullptr);

protected:
    bool event(QEvent* e) override;
};
