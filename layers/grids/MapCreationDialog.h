#pragma once

#include "framework/XDialog.h"

class QCloseEvent;

// The frame of a map layer's creation dialog: its place kept under its own settings group, and
// the closed signal the folder waits for, sent when OK is taken and when the dialog is closed.
class MapCreationDialog : public XDialog
{
    Q_OBJECT
public:
    ~MapCreationDialog() override;

signals:
    void closed();

public slots:
    // Fills the choices and restores the dialog's place. Called once, before the dialog is shown.
    virtual void initialize() = 0;
    void saveSettings();

protected:
    // The settings group names the dialog's place; the versioned group holds it.
    MapCreationDialog(const char* settingsGroup, QWidget* parent, Qt::WindowFlags flags);

    void restorePlace();
    // Keeps the place, sends closed and accepts the dialog.
    void acceptChoices();
    void closeEvent(QCloseEvent* event) override;

private:
    const char* m_SettingsGroup;
};
