#pragma once

#include "ui_SwitchProject.h"

#include <QDialog>
#include <QMap>
#include <QString>

// The choice of one of the user's databases and one of the user's active
// projects in it, and whether the pair becomes the default. The caller hands
// it the database list and the current choice with setData, runs it and reads
// the result with getData; it holds no state of the program. OK is enabled
// only while a project is listed, so an accepted choice never names project 0.
class SwitchProject : public QDialog, public Ui::SwitchProject
{
    Q_OBJECT
public:
    explicit SwitchProject(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

public slots:
    // The ids of the current database and project entries (0 when a box has
    // no current entry) and the make-default state.
    virtual void getData(int& SelectedDatabaseID, int& SelectedProjectID, bool& setDefault);
    // databaseIdName maps database ids (decimal text) to names; entries keep
    // the map's key order. Run once before exec().
    virtual void setData(QMap<QString, QString> databaseIdName, int SelectedDatabaseID, int SelectedProjectID,
                         bool setDefault, QString username, QString password);
    virtual void OK_Clicked();
    virtual void Cancel_Clicked();
    // Lists the user's active projects of the database now shown, by name.
    virtual void DatabaseChanged();
    virtual void init();
    virtual void languageChange();

protected:
    QString m_UserName;
    QString m_Password;
    int m_SelectedProjectID = 0;    // the project to preselect
};
