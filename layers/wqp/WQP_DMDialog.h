#pragma once

#include "layers/grids/MapCreationDialog.h"
#include "layers/wqp/NWQMCSite.h"
#include "ui_WQP_DMDialog.h"

#include <QList>
#include <QStringList>

class WQPStationSearch;
class ZWQP_DM;

// The creation dialog of a Water Quality Portal data map ("NWQMC Scatter
// Map"): the characteristic, the area and the time span. OK writes them into
// the data map and searches the area's stations that report the
// characteristic, waiting for the search behind its progress window; the
// dialog is accepted only when the search has ended on its own, so a stopped
// or capped search keeps it open, and Cancel or closing the dialog during the
// search ends the search with the dialog rejected. The folder then hands the
// found sites to the data map.
class WQP_DMDialog : public MapCreationDialog, public Ui::WQP_DMDialog
{
    Q_OBJECT
public:
    explicit WQP_DMDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~WQP_DMDialog() override;

    // Runs the station search over the chosen area with the data map's
    // characteristic and waits for it; true unless it was stopped or
    // reached the site cap (a message told the user) or the area could
    // not be resolved.
    bool DownloadSiteList();
    WQPStationSearch* search() const { return m_Search; }

    ZWQP_DM* m_Data = nullptr;      // set by the folder before initialize; not owned
    QStringList m_ViewDataNames;    // one key per area entry
    QList<NWQMCSite> m_Sites;       // the stations found, in reply order

public slots:
    // Nothing while a search runs: a second OK starts no search inside the first.
    void accept() override;
    // During a search also ends it.
    void reject() override;
    virtual void cancelDownload();
    // Lists the code lists' characteristics and the saved views, shows the
    // data map's span and restores the dialog's place.
    void initialize() override;

private:
    // Appends the sites of one reply up to the cap; answers the list's size.
    int addSites(const QList<NWQMCSite>& sites);

    WQPStationSearch* m_Search;
    bool m_Cancelled = false;
    bool m_Searching = false;       // DownloadSiteList is waiting for the search
};
