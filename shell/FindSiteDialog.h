#pragma once

#include "charts/XToolDialog.h"

#include <QList>
#include <QString>

class QComboBox;
class QPushButton;
class XFolder;
class XObjectItem;
class ZObjectData;

// What the find-well and find-station dialogs share: the sites they offer
// are the displayed sites of the checked layers of one folder; a chosen text
// is resolved to a site id (names through a query limited to the displayed
// ids), and the first checked layer that displays the site gets the map's
// flight, the tree's current row and the pick. The search-by list and the
// site list are the subclass's form; the subclass says what a layer holds
// and how a text becomes an id.
class FindSiteDialog : public XToolDialog
{
    Q_OBJECT
public:
    // One displayed site of a layer.
    struct Site {
        int id = 0;
        QString name;
        double x = 0.0;     // map coordinates
        double y = 0.0;
    };

    // Whether a checked layer of the folder holds any site, shown or not.
    bool checkedLayerHoldsSites() const;

public slots:
    virtual void panto_clicked();
    virtual void zoomto_clicked();
    // Refills the search-by entries and restores the place; skipped while
    // the initialized flag is set.
    virtual void initialize();
    // The search-by entry changed: the site list follows.
    virtual void SearchByClicked(int index);
    // Clears the initialized flag.
    virtual void init();
    void saveSettings() override;
    virtual void languageChange() = 0;

protected:
    FindSiteDialog(QWidget* parent, const QString& geometryGroup);
    // The subclass's form: the search-by and site combos and the buttons.
    void attachForm(QComboBox* searchBy, QComboBox* sites, QPushButton* panTo, QPushButton* zoomTo,
        QPushButton* close);

    virtual XFolder* folder() const = 0;
    // The layer's number of sites, and its displayed sites in key order.
    virtual int siteCount(ZObjectData* data) const = 0;
    virtual QList<Site> displayedSites(ZObjectData* data) const = 0;
    // The search-by entries, and the one selected after a refill.
    virtual QStringList searchByEntries() const = 0;
    virtual int defaultSearchBy() const = 0;
    // Refills the site list for the current search-by entry.
    virtual void setupList() = 0;
    // The id of the site list's text under the current search-by entry;
    // empty when nothing matches.
    virtual QString wantedId(const QString& text) = 0;
    // The T-SQL table variable of the displayed ids: its declaration with the
    // column and one insert per displayed site of the checked layers.
    QString idTablePrefix(const QString& column) const;
    // A found site: the application state may keep it.
    virtual void siteFound(const QString& id);

    // The displayed sites of the checked layers, layer by layer in folder order.
    QList<QPair<XObjectItem*, QList<Site>>> checkedLayers() const;
    // Fills the site list with the texts, empty and repeated ones left out,
    // in text order (so "10" comes before "9").
    void fillList(QStringList texts);
    // The first string of a list query whose second statement is "Select 1";
    // empty when there is none.
    static QString firstString(const QString& sql);

    bool m_Initialized = false;
    QComboBox* m_SearchBy = nullptr;
    QComboBox* m_Sites = nullptr;

private:
    // Resolves the site list's text and flies to the site, at the map's
    // scale or close up.
    void findSite(bool zoom);

    QString m_GeometryGroup;
};
