#pragma once

#include "ui_AboutQuorvelDialog.h"

#include <QDialog>

// "About Quorvel Explorer": the product logo, name, version and copyright,
// and a short legal notice. The Help menu sets the version label.
class AboutQuorvelDialog : public QDialog, public Ui::AboutQuorvelDialog
{
    Q_OBJECT
public:
    explicit AboutQuorvelDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

public slots:
    virtual void languageChange();
};
