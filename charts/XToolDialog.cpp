// The closing of a modeless tool dialog: settings stored, closing announced.
#include "charts/XToolDialog.h"

#include <QCloseEvent>

XToolDialog::XToolDialog(QWidget* parent, Qt::WindowFlags flags)
    : XDialog(parent, flags)
{
}

void XToolDialog::accept()
{
    saveSettings();
    emit closed();
    XDialog::accept();
}

void XToolDialog::closeEvent(QCloseEvent* event)
{
    saveSettings();
    emit closed();
    XDialog::closeEvent(event);
}
