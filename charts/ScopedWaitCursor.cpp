// A scope's wait cursor.
#include "charts/ScopedWaitCursor.h"

#include <QApplication>

ScopedWaitCursor::ScopedWaitCursor()
    : m_Set(!QApplication::overrideCursor())
{
    // m_Set records whether this object pushed the cursor, so the destructor pops only its own.
    if (m_Set)
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

ScopedWaitCursor::~ScopedWaitCursor()
{
    if (m_Set)
        QApplication::restoreOverrideCursor();
}
