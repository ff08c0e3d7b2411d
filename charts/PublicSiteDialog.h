#pragma once

#include "app/XUtility.h"
#include "charts/SiteSelectionTables.h"
#include "framework/XDialog.h"

#include <QColor>
#include <QCoreApplication>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTableWidget>

class QCheckBox;
class QCloseEvent;
class QLabel;
class QPushButton;
class QSplitter;

// The body shared by the site dialogs of the public data services: a search
// fills a table of found sites, the user moves sites from it into a table of
// sites to display, and acceptance writes the chosen sites, each with its
// colour and map position, into the layer's data. The filters, the search
// and what a site keeps across a change stay with each service's dialog.
class PublicSiteDialog : public XDialog
{
    Q_OBJECT
public:
    // When a layer's run sets the dialog up: before it shows (a new layer)
    // or once it shows ("Modify...").
    enum class Start { InitializeFirst, ShowFirst };

    ~PublicSiteDialog() override;

    // The window of a site dialog that a layer runs: title bar, system menu,
    // maximise and close buttons.
    static Qt::WindowFlags layerWindowFlags();
    // Runs the dialog for its layer: marked not modal, set up and shown in
    // the order start gives, then executed. Whether it was accepted.
    bool runForLayer(Start start);

public slots:
    // Fills the form from the layer's data.
    virtual void initialize() = 0;
    virtual void applyFiltersClicked() = 0;
    virtual void AutoApplyFiltersStateChanged(int state);
    virtual void filteredSiteSelectionChanged();
    virtual void addClicked();
    virtual void addAllClicked();
    virtual void removeClicked();
    virtual void removeAllClicked();
    void saveSettings();
    // Once the dialog is initialised: the filter pages' icons follow the
    // filters, and with Auto Apply Filters on the search runs.
    void filterChanged();

signals:
    void closed();

protected:
    // The form's widgets the shared body works on.
    struct Form
    {
        Form() = default;
        // From a form whose shared widgets carry the names both services'
        // forms give them (textLabelFW, pbAdd, ...); the two site tables are
        // named by the service.
        template <class Ui>
        Form(Ui& ui, QTableWidget* foundTable, QTableWidget* displayedTable)
            : found(foundTable)
            , displayed(displayedTable)
            , foundCount(ui.textLabelFW)
            , displayedCount(ui.textLabelWD)
            , add(ui.pbAdd)
            , addAll(ui.pbAddAll)
            , remove(ui.pbRemove)
            , removeAll(ui.pbRemoveAll)
            , ok(ui.pbOK)
            , cancel(ui.pbCancel)
            , autoApply(ui.cbAutoApplyFilters)
            , splitter(ui.splitter)
        {
        }

        QTableWidget* found = nullptr;       // "Filtered Sites"
        QTableWidget* displayed = nullptr;   // "Sites to be Displayed"
        QLabel* foundCount = nullptr;
        QLabel* displayedCount = nullptr;
        QPushButton* add = nullptr;
        QPushButton* addAll = nullptr;
        QPushButton* remove = nullptr;
        QPushButton* removeAll = nullptr;
        QPushButton* ok = nullptr;
        QPushButton* cancel = nullptr;
        QCheckBox* autoApply = nullptr;
        QSplitter* splitter = nullptr;
    };

    // settingsGroup names the settings group of the dialog's layout.
    PublicSiteDialog(const char* settingsGroup, QWidget* parent, Qt::WindowFlags flags);

    // Called by the derived dialog once its form is set up: the tables'
    // column widths and the connections of the tables and their buttons.
    void setForm(const Form& form);
    const Form& form() const { return m_Form; }

    // Sites moved between the tables: the derived dialog keeps its site maps.
    virtual void showSites(const QStringList& ids) = 0;
    virtual void hideSites(const QStringList& ids) = 0;
    // The filter pages' icons show which filters are on.
    virtual void markFilterPages() = 0;
    // Enables Remove while a displayed row is selected; the derived dialog's
    // own slot of the displayed table forwards here.
    void displayedSelectionChanged();

    void updateCountLabel(QTableWidget* table);
    // The layout of the last session: splitter sizes and position.
    void restoreLayout();
    // Empties the found-site table.
    void clearFoundSites();

    // Fills the displayed table with one row (id, name) a site, in key order.
    template <class Site>
    void listDisplayedSites(const QMap<QString, Site>& sites)
    {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        bool cursorSet = XUtility::setWaitCursor();
        {
            const SiteSelectionTables::SortingPause pause(m_Form.displayed);
            m_Form.displayed->setRowCount(sites.size());
            int row = 0;
            for (const Site& site : sites)
                SiteSelectionTables::setSiteRow(m_Form.displayed, row++, site.m_SiteID, site.m_SiteName);
        }
        updateCountLabel(m_Form.displayed);
        XUtility::restoreCursor(cursorSet);
    }

    // Appends the sites of one search reply to the found sites and their
    // table, up to cap rows: a site already found, or one keep rejects, is
    // passed over. Answers the table's row count.
    template <class Site, class Keep>
    int appendFoundSites(QMap<QString, Site>& found, const QList<Site>& sites, int cap, Keep keep)
    {
        QTableWidget* table = m_Form.found;
        int row = table->rowCount();
        {
            const SiteSelectionTables::SortingPause pause(table);
            table->setRowCount(row + int(qMin<qsizetype>(sites.size(), qMax(0, cap - row))));
            for (const Site& site : sites) {
                if (row >= cap)
                    break;
                if (found.contains(site.m_SiteID) || !keep(site))
                    continue;
                found.insert(site.m_SiteID, site);
                SiteSelectionTables::setSiteRow(table, row++, site.m_SiteID, site.m_SiteName);
            }
            table->setRowCount(row);
        }
        updateCountLabel(table);
        return row;
    }

    // Replaces sites by the displayed sites in the order the table shows
    // them (the user may have sorted it), each once. place(site, colour, x, y)
    // gives a new site the colour of its place in the list and its Web
    // Mercator position; a site whose position does not convert is left out.
    // A site that stays keeps its selected and displayed flags, and
    // keep(site, old) hands on the rest of what the user gave it.
    template <class Site, class Place, class Keep>
    void storeDisplayedSites(const QMap<QString, Site>& displayed, QMap<QString, Site>& sites, Place place, Keep keep)
    {
        const QMap<QString, Site> previous = sites;
        sites.clear();
        const QString wge = QStringLiteral("WGE");
        int counter = 0;
        for (int row = 0; row < m_Form.displayed->rowCount(); ++row) {
            const auto found = displayed.constFind(SiteSelectionTables::siteID(m_Form.displayed, row));
            if (found == displayed.cend())
                continue;
            Site site = found.value();
            double x = 0.0, y = 0.0;
            if (XUtility::geodeticToMercator(site.m_Latitude, site.m_Longitude, wge, &x, &y, wge) != 0)
                continue;
            if (sites.contains(site.m_SiteID))
                continue;
            place(site, XUtility::colorByIndex(counter % 16, Qt::blue), x, y);
            sites.insert(site.m_SiteID, site);
            ++counter;
        }
        for (auto it = sites.begin(); it != sites.end(); ++it) {
            const auto old = previous.constFind(it.key());
            if (old == previous.cend())
                continue;
            it->m_Selected = old->m_Selected;
            it->m_Displayed = old->m_Displayed;
            keep(it.value(), old.value());
        }
    }

    // The end of acceptance: layout saved, closed signalled, accepted.
    void acceptChoice();
    void closeEvent(QCloseEvent* event) override;

    bool m_Initialized = false;

private:
    void addFoundRows(bool selectedOnly);
    void removeDisplayedRows(bool selectedOnly);

    const char* m_SettingsGroup;
    Form m_Form;
};
