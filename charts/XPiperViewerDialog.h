#pragma once

#include "framework/XDialog.h"
#include "ui_XPiperViewerDialog.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

// Base of the Piper diagram dialogs: the symbol colour-ramp choice on top,
// the button row at the bottom (row 1 of the grid belongs to the dialog's
// diagram and tables), the symbol colour of each site, the hooks through
// which the owning tree item removes sites, and the pick signal. Each dialog
// fills cbSymbolColor with "Random" followed by the colour ramps (item k is
// ramp k - 1) and connects the buttons to its own slots; "&Close" accepts.
class XPiperViewerDialog : public XDialog, public Ui::XPiperViewerDialog
{
    Q_OBJECT
public:
    XPiperViewerDialog(QWidget* parent, Qt::WindowFlags flags);

    // Removes a site that left the map layer (and with forget, from the
    // dialog's list of sites); whether the dialog handled it. The base
    // handles nothing.
    virtual bool RemoveSite(QString siteID, bool forget);
    virtual bool RemoveSites(QStringList siteIDs, bool forget);
    // The symbol colour of site index of count: with "Random" chosen (or no
    // sites, or no ramp behind the choice) one of the program's fixed
    // colours by rand(); otherwise the sites spread over the chosen ramp
    // from its first colour towards its last.
    virtual QColor GetSymbolColors(int index, int count);

    // The ramp colour of site index of count, index / count placed along the
    // ramp and kept within its ends; an invalid colour for an empty ramp or
    // no sites.
    static QColor rampSymbolColor(const QList<QColor>& ramp, int index, int count);

signals:
    void FeaturePickedSignal(QString FeatureID, int CallerID);

public slots:
    virtual void languageChange();
};
