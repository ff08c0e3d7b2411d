#pragma once

#include "ui_Update.h"

#include <QDialog>

// Announces a required update with its release notes and asks whether to install it.
class Update : public QDialog, private Ui::Update
{
    Q_OBJECT
public:
    explicit Update(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    // Replaces the built-in notes with the release's own HTML; an empty text keeps them.
    void setReleaseMessage(const QString& html);
    QString notesHtml() const;

public slots:
    void OK_Clicked();
    void Cancel_Clicked();
};
