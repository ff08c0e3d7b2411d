#pragma once

#include "framework/XDialog.h"
#include "ui_GTWellDialog.h"

#include <QStringList>

class QCloseEvent;
class ZGTWells;

// The creation dialog of a GeoTracker monitoring-well collection: the area
// (current map view, project area or a saved view) and the least numbers of
// water-level and water-quality values a well must have. On OK it writes
// them into the collection; an area whose extent cannot be determined is
// refused with a message and the dialog stays open.
class GTWellDialog : public XDialog, public Ui::GTWellDialog
{
    Q_OBJECT
public:
    GTWellDialog(QWidget* parent, Qt::WindowFlags flags);
    ~GTWellDialog() override;

    ZGTWells* m_Target = nullptr;   // filled on OK; not owned
    QStringList m_AreaKeys;         // one key per cbArea entry

signals:
    void closed();

public slots:
    // Lists the saved views after the two fixed entries, shows the
    // collection's counts and restores the dialog's place.
    void initialize();
    void accept() override;
    void saveSettings();
    void languageChange();

protected:
    void closeEvent(QCloseEvent* event) override;
};
