#pragma once

#include <QList>
#include <QMap>
#include <QString>

// The signed-in user. The application state creates it empty; sign-in fills
// it and a project switch updates it. Reachable everywhere as g_CurrentUser.
class UserData
{
public:
    UserData();
    virtual ~UserData();

    bool m_IsDataManager = false;       // holds a data-manager role
    QList<int> m_RoleIDs;               // role (right) numbers in the current database
    int m_UserID = 0;                   // sent with every service request
    int m_OrganizationID = 0;
    int m_ProjectID = 0;
    int m_DefaultProjectID = 0;
    int m_DatabaseID = 1;               // 1 is the master database
    int m_DefaultDatabaseID = 1;
    int m_UnitSystemID = 1;             // 1 US customary (feet, miles), 2 metric
    QString m_FullName;                 // first name, a blank, last name
    QString m_UserName;                 // sign-in name
    QString m_Password;                 // sign-in password, for remote SQL and the credential block
    QMap<QString, QString> m_ProjectMap;
};

extern UserData* g_CurrentUser;
