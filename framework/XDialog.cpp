/*
 * Passes the parent and window flags straight on to QDialog.
 */
#include "framework/XDialog.h"

XDialog::XDialog(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
}
