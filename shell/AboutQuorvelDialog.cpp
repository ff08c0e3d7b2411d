/*
 * Builds the about dialog from its form and sets its translated texts.
 */
#include "shell/AboutQuorvelDialog.h"

AboutQuorvelDialog::AboutQuorvelDialog(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    setupUi(this);
    languageChange();
}

void AboutQuorvelDialog::languageChange()
{
    retranslateUi(this);
}
