/*
 * Fills comboBox with the list given to setItems. OK accepts the dialog and Cancel rejects it.
 */
#include "charts/XGetItemDialog.h"

XGetItemDialog::XGetItemDialog(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    setupUi(this);
    setWindowTitle(tr("Select Item"));
    connect(buttonOk, &QPushButton::clicked, this, &XGetItemDialog::OK_Clicked);
    connect(buttonCancel, &QPushButton::clicked, this, &XGetItemDialog::Cancel_Clicked);
}

void XGetItemDialog::setItems(const QStringList& items)
{
    // Clearing first means a repeated call replaces the list rather than appending to it.
    comboBox->clear();
    comboBox->addItems(items);
}

void XGetItemDialog::OK_Clicked()
{
    accept();
}

void XGetItemDialog::Cancel_Clicked()
{
    reject();
}
