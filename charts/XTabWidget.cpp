/*
 * Wraps a QTabWidget in a plain widget whose vertical layout has 3-pixel margins and spacing, so
 * callers add their pages to m_TabWidget.
 */
#include "charts/XTabWidget.h"

#include <QTabWidget>
#include <QVBoxLayout>

XTabWidget::XTabWidget(QWidget* parent)
    : QWidget(parent)
    , m_TabWidget(new QTabWidget(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(3);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->addWidget(m_TabWidget);
}
