#pragma once

#include "charts/SitePageReader.h"
#include "framework/XDialog.h"

#include <QStringList>
#include <QTimer>

#include <initializer_list>

class DBGetMappedList;
class QCheckBox;
class QCloseEvent;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;
class QToolBox;

// The frame the station query dialogs share (surface-water and weather stations): "Filtered
// Stations" read page by page from a counted query, "Stations to be Displayed" and the buttons
// that move stations between them, the ID list file, the filter pages' marks, the automatic query
// after a delay when a filter list changes, and the layout saved on closing. The filters, their
// condition, the station-ID import and what OK keeps stay each dialog's own.
class StationQueryDialog : public XDialog
{
    Q_OBJECT
public:
    static constexpr int PageSize = 1000;

    QStringList m_AreaDataNames;                // one key per entry of the area list
    int m_bInitialized = 0;
    QTimer m_FilterTimer;                       // single shot: the delay of the automatic query
    int m_MaxStations = 20000;                  // most stations "Filtered Stations" shows

public slots:
    void reject() override;

    virtual void applyFiltersClicked() = 0;
    virtual void AutoApplyFiltersStateChanged();
    // Appends the IN condition of one list filter when its switch is on; with a null map the
    // names are the values.
    virtual void buildCondition(QCheckBox* pCheck, QListWidget* pList, QString& sCondition, QString fieldName,
                                DBGetMappedList* pMapList);
    virtual void filteredStationSelectionChanged();
    virtual void selectedStationSelectionChanged();
    virtual void addClicked();
    virtual void addAllClicked();
    virtual void removeClicked();
    virtual void removeAllClicked();
    // Writes the ids of "Stations to be Displayed" to a file, each followed by "\r\n".
    virtual void SaveClicked();

protected:
    // The form's widgets that the frame works on.
    struct Form {
        QTableWidget* filtered = nullptr;
        QLabel* filteredCount = nullptr;
        QTableWidget* displayed = nullptr;
        QLabel* displayedCount = nullptr;
        QPushButton* add = nullptr;
        QPushButton* remove = nullptr;
        QPushButton* save = nullptr;
        QCheckBox* autoApply = nullptr;
        QToolBox* filterPages = nullptr;
        QCheckBox* area = nullptr;
        QComboBox* areas = nullptr;
    };

    // filterDelay: ms from the last change of a filter list to the automatic query.
    StationQueryDialog(QWidget* parent, Qt::WindowFlags flags, int filterDelay);

    // Takes the form once it is built and follows the selections of its station tables.
    void setForm(const Form& form);
    void closeEvent(QCloseEvent* event) override;
    virtual void saveSettings() = 0;

    void updateDisplayedLabel();
    // Marks each filter page, in page order, as active or not, then queries when auto apply is on.
    void markFilterPages(std::initializer_list<bool> active);
    // Restarts the delay of a list filter when its switch and auto apply are on.
    void delayFilters(const QCheckBox* active);
    // The start of a query: nothing before the dialog is initialized; the waiting delay stopped and
    // "Filtered Stations" emptied; true when one of the filter switches is on.
    bool startQuery(std::initializer_list<const QCheckBox*> filters);
    // Adds the stations read from an ID list file (rows of id and name) that are not displayed yet
    // to "Stations to be Displayed" and tells how many of the read ids were added.
    void addImportedStations(const QList<QStringList>& rows, int readCount);
    // Appends the bounds of the chosen area (station table alias "sws") while the area filter is on;
    // false when the area has no bounds (the user was told).
    bool addAreaCondition(QString& condition);
    // Reads the counted stations into "Filtered Stations", inside the chosen saved view when the
    // area filter names one.
    void readFilteredStations(const QString& countSql, const SitePageReader::PageSql& pageSql, bool& waiting);

private:
    // Copies the rows of "Filtered Stations" not yet displayed (only the selected ones when asked).
    void addRows(bool selectedOnly);

    Form m_Form;
};
