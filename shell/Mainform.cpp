#include "shell/Mainform.h"

#include <QCoreApplication>

Mainform::Mainform(QWidget* parent)
    : QMainWindow(parent)
{
    setWindowTitle(QCoreApplication::applicationName());
    resize(1200, 800);
}
