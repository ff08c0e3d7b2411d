#pragma once

#include "layers/grids/MapCreationDialog.h"
#include "ui_EnvSiteAreaDialog.h"

#include <QStringList>

class ZEnvSiteData;

// The area dialog before an environmental-site layer is downloaded: the
// current map view, the project area or a saved view. On OK it writes the
// choice into the target data object as a longitude/latitude box and, for a
// saved view, its outline; an area whose extent cannot be determined is
// refused with a message and the dialog stays open. The three families'
// dialogs differ only in texts, size and settings group.
class EnvSiteAreaDialog : public MapCreationDialog, public Ui::EnvSiteAreaDialog
{
    Q_OBJECT
public:
    ~EnvSiteAreaDialog() override;

    // Writes the area of the entry into the target: the polygon emptied,
    // then the box in degrees and a saved view's outline; false, after the
    // message, when the area's extent cannot be determined (the box kept).
    static bool applyArea(QWidget* parent, const QStringList& keys, int index, ZEnvSiteData* target);

    ZEnvSiteData* m_Target = nullptr;   // filled on OK; not owned
    QStringList m_AreaKeys;             // one key per cbArea entry

public slots:
    // Lists the saved views after the two fixed entries and restores the
    // dialog's place.
    void initialize() override;
    void accept() override;
    virtual void languageChange();

protected:
    EnvSiteAreaDialog(QWidget* parent, Qt::WindowFlags flags, const QString& name, const char* settingsGroup,
        const QSize& size);
};
