#pragma once

#include "charts/PublicSiteDialogOf.h"
#include "layers/wqp/NWQMCSite.h"
#include "ui_NWQMCDialog.h"

#include <QStringList>

class QListWidget;
class QTimer;
class WQPStationSearch;
class ZNWQMCData;

// The dialog in which the user builds a Water Quality Portal site
// collection: the area and the five filter pages with their "Active" boxes,
// the station search over them (NWQMCDialogSearch.cpp, run by
// WQPStationSearch), the found sites and the sites to display. Acceptance
// writes the filter options and the chosen sites into the collection; until
// then the collection is left as it was.
class NWQMCDialog : public PublicSiteDialogOf<NWQMCSite>, public Ui::NWQMCDialog
{
    Q_OBJECT
public:
    NWQMCDialog(ZNWQMCData* data, QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~NWQMCDialog() override;

    // The filter parameters of the Station/search request from the active
    // pages: characteristic names, characteristic types, site types, the
    // first selected provider and sample media.
    QString filterQuery() const;

    WQPStationSearch* search() const { return m_Search; }
    QTimer* filterTimer() const { return m_FilterTimer; }

public slots:
    void accept() override;
    void initialize() override;
    virtual void languageChange();
    virtual void filterchangedAnalyteName();
    virtual void filterchangedAnalyteType();
    virtual void filterchangedSiteType();
    virtual void filterchangedProvider();
    virtual void filterchangedSampleMedia();
    virtual void selectedSiteSelectionChanged();
    virtual void cancelDownload();
    virtual void clearFiltersClicked();
    // The search (NWQMCDialogSearch.cpp).
    void applyFiltersClicked() override;

protected:
    // Each page's icon: checked while its filter is on.
    void markFilterPages() override;

private:
    // A selection change of a filter list: with its page and Auto Apply
    // Filters on, the search runs once the selections rest for 300 ms.
    void listSelectionChanged(const QCheckBox* active);
    // Adds the sites of one station reply to the found sites and the
    // Filtered Sites table; answers the table's row count.
    int addFoundSites(const QList<NWQMCSite>& sites);
    static QStringList selectedTexts(const QListWidget* list);
    QList<QCheckBox*> activeBoxes() const;

    ZNWQMCData* m_Data;
    QStringList m_ViewDataNames;
    QTimer* m_FilterTimer;
    WQPStationSearch* m_Search;
};
