#pragma once

#include "framework/ReportActions.h"

#include <QObject>

class QAction;
class QMainWindow;
class QMenu;

// The "&Report" menu of the main window with its groundwater and
// surface-water report entries. The object is a child of the main window,
// adds its menu to the window's menu bar when built and is the registered
// ReportActions while it exists. The report request dialogs are not part of
// the program yet, so both entries stay disabled.
class ReportMenu : public QObject, public ReportActions
{
    Q_OBJECT
public:
    explicit ReportMenu(QMainWindow* window);
    ~ReportMenu() override;

    void updateReportActions() override;

    QMenu* m_Menu;
    QAction* m_GWReportAction;
    QAction* m_SWReportAction;

public slots:
    void languageChange();
};
