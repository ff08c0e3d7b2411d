#pragma once

#include "ui_XGetItemDialog.h"

#include <QDialog>
#include <QStringList>

// "Select Item": the user picks one name of a list; the caller reads the
// current index of comboBox after acceptance (-1 for an empty list).
class XGetItemDialog : public QDialog, public Ui::XGetItemDialog
{
    Q_OBJECT
public:
    explicit XGetItemDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    void setItems(const QStringList& items);

public slots:
    virtual void OK_Clicked();
    virtual void Cancel_Clicked();
};
