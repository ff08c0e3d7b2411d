#pragma once

#include "framework/XDialog.h"
#include "ui_SaveImageDialog.h"

#include <QString>

#include <functional>

// Asks where the map window is to be saved as an image and at which
// magnification. It writes nothing but its own place: the caller pre-fills
// the file field and the filter, runs it, and on acceptance reads back the
// file name, m_selectedFilter (the image type) and the magnification (the
// selected index plus 1). Its place is kept in "Dialogs/SaveImageDialog",
// a group without the application version.
class SaveImageDialog : public XDialog, public Ui::SaveImageDialog
{
    Q_OBJECT
public:
    explicit SaveImageDialog(QWidget* parent);

    virtual void readSettings();
    virtual void writeSettings();

    // Whether an existing file may be overwritten; the file system's answer
    // unless replaced (tests run with rights that can write anything).
    static std::function<bool(const QString& path)> s_IsWritable;

    QString m_selectedFilter;   // the filter picked in the file dialog
    QString m_settingsGroup;    // "Dialogs/SaveImageDialog"

public slots:
    virtual void getFilename();
    void accept() override;
    void reject() override;
};
