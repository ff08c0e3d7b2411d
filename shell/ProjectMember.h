#pragma once

#include "ui_ProjectMember.h"

#include <QDialog>

// "Project Members": the current project's name and a read-only table of its
// members' names and e-mail addresses, asked once from the data service with
// GetProjectUsers. A failed call leaves the table empty under its headers.
class ProjectMember : public QDialog, public Ui::ProjectMember
{
    Q_OBJECT
public:
    explicit ProjectMember(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

public slots:
    virtual void init();
    virtual void languageChange();
};
