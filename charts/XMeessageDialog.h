#pragma once

#include "ui_XMeessageDialog.h"

#include <QDialog>

// "Message": an information text with a "Do not show this message again."
// box. The caller sets the text of message, runs the dialog and keeps
// showing the notice only while the box stayed unchecked.
class XMeessageDialog : public QDialog, public Ui::XMeessageDialog
{
    Q_OBJECT
public:
    explicit XMeessageDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

public slots:
    virtual void languageChange();
};
