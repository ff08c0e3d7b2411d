#pragma once

#include "ui_SetPasswordDialog.h"

#include <QDialog>

// "Change Password": checks a new password locally (both entries equal, no
// blank, at least six characters) and has the data service set it with one
// scrambled credential block through SetAllPassword. The user's current
// password is asked for too and sent as the block's current-password field,
// so the change needs the password itself, not only a session left open.
// After a successful change the new password becomes the signed-in user's.
class SetPasswordDialog : public QDialog, public Ui::SetPasswordDialog
{
    Q_OBJECT
public:
    explicit SetPasswordDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

public slots:
    virtual void OK_Clicked();
    virtual void languageChange();

private:
    // One warning, then both new-password fields are emptied.
    void refuse(const QString& text);
    // Up to three SetAllPassword calls; true when one answered true.
    bool sendNewPassword(const QString& currentPassword, const QString& newPassword);
};
