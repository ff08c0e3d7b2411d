#include "shell/ReportMenu.h"

#include <QAction>
#include <QIcon>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

ReportMenu::ReportMenu(QMainWindow* window)
    : QObject(window)
    , m_Menu(window->menuBar()->addMenu(QString()))
    , m_GWReportAction(new QAction(QIcon(QStringLiteral(":/images/well.png")), QString(), window))
    , m_SWReportAction(new QAction(QIcon(QStringLiteral(":/images/sw.png")), QString(), window))
{
    m_Menu->setObjectName(QStringLiteral("ReportMenu"));
    m_Menu->addAction(m_GWReportAction);
    m_Menu->addAction(m_SWReportAction);
    languageChange();
    updateReportActions();
    ReportActions::setCurrent(this);
}

ReportMenu::~ReportMenu() = default;

void ReportMenu::updateReportActions()
{
    // Without the request dialogs no report can be ordered.
    m_GWReportAction->setEnabled(false);
    m_SWReportAction->setEnabled(false);
}

void ReportMenu::languageChange()
{
    m_Menu->setTitle(tr("&Report"));
    m_GWReportAction->setText(tr("&Groundwater..."));
    m_GWReportAction->setToolTip(tr("Create reports related to groundwater"));
    m_SWReportAction->setText(tr("&Surface Water..."));
    m_SWReportAction->setToolTip(tr("Create reports related to surface water"));
}
