#pragma once

#include "framework/XDialog.h"

class QCloseEvent;
class QStringList;
class ZPolygon2D;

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
    // The chosen entry of the area combo (SiteSelectionArea keys): polygon emptied, then the box in
    // degrees and, for a saved view, its footprint. False, after the message, when the box is not
    // known (the polygon stays empty).
    bool chosenArea(const QStringList& keys, int index, ZPolygon2D& polygon, double& lonMin, double& latMin,
                    double& lonMax, double& latMax);
    void closeEvent(QCloseEvent* event) override;

private:
    const char* m_SettingsGroup;
};
