#pragma once

#include "ui_PreferencesDialog.h"

#include <QComboBox>
#include <QDialog>
#include <QVector>

// "Preferences": the signed-in user's display preferences (units, non-detect
// replacement, standards, default time-series symbols, saved on the data
// service) and the current project's two animation settings. Nothing is
// stored before OK.
class PreferencesDialog : public QDialog, public Ui::PreferencesDialog
{
    Q_OBJECT
public:
    PreferencesDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

public slots:
    // Runs the cache-clearing dialog; its deletions stay whatever this dialog's outcome.
    virtual void clearDownloadedData_slot();
    // Stores the values, saves the preferences of the signed-in user and accepts.
    virtual void OK_slot();

private:
    // The fourteen symbol and size boxes with the preference fields they edit.
    QVector<QPair<QComboBox*, int*>> symbolFields() const;
};
