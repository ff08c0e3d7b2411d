#pragma once

#include "ui_ClearDownloadedDataDialog.h"

#include <QDialog>

// "Clear Cache Data": deletes chosen kinds of locally kept downloads (the
// shapefile folder and tables of the cache file) and, with "Everything Else",
// the window and dialog settings of the running version; then makes sure the
// cache file gives the freed space back.
class ClearDownloadedDataDialog : public QDialog, public Ui::ClearDownloadedDataDialog
{
    Q_OBJECT
public:
    ClearDownloadedDataDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

public slots:
    // Clears what is checked and accepts.
    virtual void clearData_slot();
};
