/*
 * Builds the message dialog from its form; OK accepts, and a language change re-applies the form's
 * texts.
 */
#include "charts/XMeessageDialog.h"

XMeessageDialog::XMeessageDialog(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    setupUi(this);
    connect(buttonOk, &QPushButton::clicked, this, &XMeessageDialog::accept);
}

void XMeessageDialog::languageChange()
{
    retranslateUi(this);
}
