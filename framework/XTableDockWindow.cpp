/*
 * Runs a dock that swaps between table widgets owned elsewhere and its own two-column default
 * table. A widget that leaves the dock is detached so that QDockWidget never deletes it. The
 * constructor builds the default table and shows it through setTable(nullptr), and each resize
 * postpones the map redraw.
 */
#include "framework/XTableDockWindow.h"

#include "app/GAppData.h"

#include <QHeaderView>
#include <QTableWidget>

XTableDockWindow::XTableDockWindow(const QString& title, QWidget* parent)
    : QDockWidget(title, parent)
{
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable
        | QDockWidget::DockWidgetFloatable);
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);

    m_DefaultTable = new QTableWidget(0, 2, this);
    m_DefaultTable->setHorizontalHeaderLabels({ tr("Property"), tr("Value") });
    for (int column = 0; column < 2; ++column)
        m_DefaultTable->horizontalHeaderItem(column)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_DefaultTable->setColumnWidth(0, 130);
    m_DefaultTable->horizontalHeader()->setStretchLastSection(true);
    m_DefaultTable->verticalHeader()->hide();
    m_DefaultTable->setSelectionMode(QAbstractItemView::NoSelection);
    // Installs the default table as the dock's widget, so m_CurrentTable is not null after
    // construction.
    setTable(nullptr);
}

XTableDockWindow::~XTableDockWindow()
{
    // Take the shown layer table out of the dock so that the dock does not
    // delete it.
    if (m_CurrentTable && m_CurrentTable != m_DefaultTable && widget() == m_CurrentTable) {
        m_CurrentTable->hide();
        m_CurrentTable->setParent(nullptr);
    }
}

void XTableDockWindow::setTable(QWidget* table)
{
    if (m_CurrentTable)
        m_CurrentTable->hide();
    // The default table was created with the dock as parent, so it is the one widget the dock may
    // delete; it is never detached.
    m_CurrentTable = table ? table : m_DefaultTable;
    // Calls setWidget only when the widget changes, so showing the same table again does not take
    // it out and put it back.
    if (widget() != m_CurrentTable) {
        // Taking the previous widget out keeps the dock from deleting it.
        if (QWidget* previous = widget()) {
            if (previous != m_DefaultTable)
                previous->setParent(nullptr);
        }
        setWidget(m_CurrentTable);
    }
    m_CurrentTable->show();
}

void XTableDockWindow::resizeEvent(QResizeEvent* event)
{
    if (g_AppData)
        g_AppData->RestartUpdateTimer(1000, true);
    QDockWidget::resizeEvent(event);
}
