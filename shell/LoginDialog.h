#pragma once

#include "ui_LoginDialog.h"

#include <QDialog>
#include <QMap>
#include <QString>
#include <QStringList>

// The first window after start-up: takes a user name and password, has the
// data service confirm them by listing the user's databases, settles the
// database and project (from a ".quorvel" project file, from the remembered
// choice, or by asking with SwitchProject), loads the user's row, roles and
// preferences into the application state and remembers the choice in the
// settings file. It ends with accept() only after a complete login and with
// reject() when the user quits; every failure leaves it open.
//
// Start-up runs it as
//   LoginDialog login(nullptr, false, commandLinePath, flags);
//   if (login.exec() != QDialog::Accepted) ... quit
// and afterwards reads "openMostRecent" and "mostRecentQuorvelFile" of the
// settings itself to decide which project file to open.
class LoginDialog : public QDialog, public Ui::LoginDialog
{
    Q_OBJECT
public:
    LoginDialog(QWidget* parent, bool forceProjectChoice, QString projectFile,
                Qt::WindowFlags flags = Qt::WindowFlags());

public slots:
    virtual void OK_Clicked();
    virtual void Cancel_Clicked();
    virtual void cbRememberUserNameChanged(int checked);
    virtual void passwordChanged(QString pwd);
    virtual void userNameChanged(QString userName);
    virtual void init();
    virtual void languageChange();

protected:
    QString m_UserName;             // simplified user name of the last OK
    QString m_Password;             // simplified password of the last OK
    QString m_ProjectFile;          // the project file whose ids decide the choice; may be empty
    int m_ProjectID = 0;            // the chosen project
    int m_DatabaseID = 0;           // the chosen database
    bool m_SetDefault = false;      // the choice becomes the user's default
    bool m_ForceProjectChoice;      // always ask with the project choice dialog

private:
    // Settles the database and project without a project file; false when
    // the user closed the choice dialog.
    bool chooseProject(const QMap<QString, QString>& databases);
    // The ids of the user's active projects in the named database (empty for
    // an empty name or when the user has no row there).
    QStringList activeProjects(const QString& databaseName) const;
    // Reads the user row, roles, data-manager flag and preferences of the
    // chosen database into the application state; false when the database
    // holds no authorised row for the credentials.
    bool loadUser(const QMap<QString, QString>& databases);
    void enableOk();
    void writeSettings();
};
