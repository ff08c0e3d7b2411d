#pragma once

#include "framework/XDialog.h"
#include "service/DBGetMappedList.h"
#include "ui_WellImportFromDBDialog.h"

#include <QStringList>
#include <QTimer>

class QCheckBox;
class QCloseEvent;
class QListWidget;
class QTableWidget;
class XStationItem;
class ZStationData;

// "Wells": chooses the wells of a well collection. The active filters (area,
// access mode, county, region, basin, status, use, owner, presence of data,
// patterns on id, alias and name) become one condition that the data service
// runs on the project database; the matching wells are counted and read in
// pages into "Filtered Wells", from where the user moves them into "Wells to
// be Displayed" (or reads them from a well-ID list file). On OK the filter
// settings go back into the collection, which then takes the displayed wells.
class WellImportFromDBDialog : public XDialog, public Ui::WellImportFromDBDialog
{
    Q_OBJECT
public:
    static constexpr int PageSize = 2000;
    static constexpr int FilterDelay = 300;     // ms after the last change of a filter list

    WellImportFromDBDialog(QWidget* parent, Qt::WindowFlags flags);

    // The settings group: version, "/" and the class name.
    static QString settingsGroup();
    // Runs the dialog over the main window for the collection's data (and its
    // item when the wells of an existing collection change); on OK the ids of
    // "Wells to be Displayed", in row order, go into wellIDs.
    static bool chooseWells(ZStationData* data, XStationItem* item, QStringList* wellIDs);

    DBGetMappedList m_AliasLookup;          // well id -> alias of the source shown
    XStationItem* m_StationItem = nullptr;  // the collection whose wells change; null for a new one
    ZStationData* m_StationData = nullptr;  // set by the opener before initialize
    QStringList m_AreaKeys;                 // one key per entry of comboArea
    int m_Initialized = 0;
    DBGetMappedList m_CountyList;           // counties holding wells the user may see
    QTimer m_FilterTimer;                   // single shot, FilterDelay
    int m_MaxWells = 50000;                 // most wells "Filtered Wells" shows

public slots:
    void accept() override;
    void reject() override;

    virtual void init();
    // Fills the filter lists, restores the collection's filter settings and
    // shows its wells in "Wells to be Displayed".
    virtual void initialize();
    virtual void AutoApplyFiltersStateChanged();
    // Appends the IN condition of one list filter when its switch is on; with
    // a null map the names are the values.
    virtual void buildCondition(QCheckBox* pCheck, QListWidget* pList, QString& sCondition, QString fieldName,
                                DBGetMappedList* pMapList);
    virtual void filteredStationSelectionChanged();
    virtual void selectedStationSelectionChanged();
    virtual void clearFiltersClicked();
    // Counts and reads the wells that pass the active filters into "Filtered Wells".
    virtual void applyFiltersClicked();
    virtual void removeClicked();
    virtual void removeAllClicked();
    virtual void addClicked();
    virtual void addAllClicked();
    virtual void filterChanged();
    virtual void filterchangedAccessMode();
    virtual void filterchangedManagementZone();
    virtual void filterchangedCounty();
    virtual void filterchangedGroundwaterBasin();
    virtual void filterchangedStatus();
    virtual void filterchangedWellUse();
    virtual void filterchangedWellOwner();
    virtual void showAliasAsClicked(int i);
    // Adds the wells of a well-ID list file to "Wells to be Displayed".
    virtual void importClicked();
    // Writes the ids of "Wells to be Displayed" to a file: "101,205,340".
    virtual void SaveClicked();
    virtual void languageChange();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void saveSettings();
    // Restarts the delay of a list filter when its switch and auto-apply are on.
    void delayFilters(QCheckBox* active);
    // Copies the rows of "Filtered Wells" not yet displayed (only selected ones when asked).
    void addRows(bool selectedOnly);
    void updateDisplayedLabel();
    // Appends a row of three cells to the table.
    static void setRow(QTableWidget* table, int row, const QString& id, const QString& alias, const QString& name);
    // The presence tests of data, with the bounds of the current time period.
    QString presenceCondition() const;
    QString aliasSourceID() const;
    void fillAliasColumns();
};
