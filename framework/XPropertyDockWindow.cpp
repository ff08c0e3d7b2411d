#include "framework/XPropertyDockWindow.h"

#include "app/GAppData.h"

#include <QHeaderView>
#include <QTableWidget>

XPropertyDockWindow::XPropertyDockWindow(const QString& title, QWidget* parent)
    : QDockWidget(title, parent)
{
    if (g_AppData)
        g_AppData->m_PropertyDockWindow = this;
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
    setTable(nullptr);
}

XPropertyDockWindow::~XPropertyDockWindow()
{
    // Layer tables belong to their tree items: take the shown one out of the
    // dock so that the dock does not delete it.
    if (m_CurrentTable && m_CurrentTable != m_DefaultTable && widget() == m_CurrentTable) {
        m_CurrentTable->hide();
        m_CurrentTable->setParent(nullptr);
    }
    if (g_AppData && g_AppData->m_PropertyDockWindow == this)
        g_AppData->m_PropertyDockWindow = nullptr;
}

void XPropertyDockWindow::setTable(QWidget* table)
{
    if (m_CurrentTable)
        m_CurrentTable->hide();
    m_CurrentTable = table ? table : m_DefaultTable;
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
