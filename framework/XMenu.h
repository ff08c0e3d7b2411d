#pragma once

#include <QMenu>

// A menu that shows the tool tip of its active entry, which a plain QMenu does not.
class XMenu : public QMenu
{
    Q_OBJECT
public:
    explicit XMenu(const QString& title, QWidget* parent = nullptr);

protected:
    // A tool-tip event shows the active entry's tool tip; any other event hides a shown one.
    bool event(QEvent* event) override;
};
