#pragma once

#include "shell/FindSiteDialog.h"
#include "ui_FindWellDialog.h"

// The modeless "Find Well" tool of the View menu: one of the wells that the
// checked well layers display, chosen by well ID, well name or an alias of
// an alias source, is flown to, made the tree's current layer and picked.
// The last well found is kept in the application state.
class FindWellDialog : public FindSiteDialog, public Ui::FindWellDialog
{
    Q_OBJECT
public:
    explicit FindWellDialog(QWidget* parent = nullptr);

public slots:
    // Fills the well list for the current search-by entry: ids, names or
    // the aliases of the chosen source.
    virtual void SetupWellList();
    void languageChange() override;

protected:
    XFolder* folder() const override;
    int siteCount(ZObjectData* data) const override;
    QList<Site> displayedSites(ZObjectData* data) const override;
    QStringList searchByEntries() const override;
    // The first alias source for organisation 14, else "Well ID".
    int defaultSearchBy() const override;
    void setupList() override;
    QString wantedId(const QString& text) override;
    void siteFound(const QString& id) override;

private:
    enum SearchBy { ByWellID, ByWellName, FirstAliasSource };
    // The id of the chosen alias source as a whole number in decimal;
    // empty when the source has none.
    QString aliasSourceID() const;
};
