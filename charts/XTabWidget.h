#pragma once

#include <QWidget>

class QTabWidget;

// The tab container of the viewer dialogs; pages are added to m_TabWidget.
class XTabWidget : public QWidget
{
    Q_OBJECT
public:
    explicit XTabWidget(QWidget* parent = nullptr);

    QTabWidget* m_TabWidget;
};
