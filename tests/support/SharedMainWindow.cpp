#include "support/SharedMainWindow.h"

#include "shell/Mainform.h"

#include <QCoreApplication>
#include <QEvent>

SharedMainWindow::~SharedMainWindow()
{
    close();
}

Mainform& SharedMainWindow::open(bool keep, bool* built)
{
    *built = !keep || !m_Window;
    if (*built) {
        close();
        m_Window = std::make_unique<Mainform>();
    }
    return *m_Window;
}

void SharedMainWindow::close()
{
    if (!m_Window)
        return;
    m_Window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
