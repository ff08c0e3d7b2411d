#pragma once

#include "shell/FindSiteDialog.h"
#include "ui_FindStationDialog.h"

// The modeless "Find Station" tool of the View menu: one of the stations
// that the checked surface-water station layers display, chosen by station
// ID or name, is flown to, made the tree's current layer and picked.
class FindStationDialog : public FindSiteDialog, public Ui::FindStationDialog
{
    Q_OBJECT
public:
    explicit FindStationDialog(QWidget* parent = nullptr);

public slots:
    // Fills the station list with the ids or the names of the stations.
    virtual void SetupStationList();
    void languageChange() override;

protected:
    XFolder* folder() const override;
    int siteCount(ZObjectData* data) const override;
    QList<Site> displayedSites(ZObjectData* data) const override;
    QStringList searchByEntries() const override;
    int defaultSearchBy() const override;
    void setupList() override;
    QString wantedId(const QString& text) override;
};
