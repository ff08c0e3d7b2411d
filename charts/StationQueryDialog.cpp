// The shared frame of the station query dialogs: the two station tables and their buttons, the
// filter pages' marks, the delayed automatic query and the paged read of the filtered stations.
#include "charts/StationQueryDialog.h"

#include "app/GAppData.h"
#include "app/SiteQuery.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "charts/SiteSelectionArea.h"
#include "charts/SiteSelectionTables.h"
#include "charts/StationPageTable.h"
#include "service/DBGetMappedList.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBox>

#include <algorithm>

StationQueryDialog::StationQueryDialog(QWidget* parent, Qt::WindowFlags flags, int filterDelay)
    : XDialog(parent, flags)
{
    // The timer is single-shot, so a restart from delayFilters leads to one query, not a repeating
    // one.
    m_FilterTimer.setSingleShot(true);
    m_FilterTimer.setInterval(filterDelay);
    connect(&m_FilterTimer, &QTimer::timeout, this, &StationQueryDialog::applyFiltersClicked);
}

void StationQueryDialog::setForm(const Form& form)
{
    m_Form = form;
    // Both connections are made here, so setForm must be called once before the tables are used; a
    // second call would connect the slots again.
    connect(m_Form.filtered, &QTableWidget::itemSelectionChanged, this,
            &StationQueryDialog::filteredStationSelectionChanged);
    connect(m_Form.displayed, &QTableWidget::itemSelectionChanged, this,
            &StationQueryDialog::selectedStationSelectionChanged);
}

void StationQueryDialog::updateDisplayedLabel()
{
    m_Form.displayedCount->setText(StationPageTable::countText(m_Form.displayed->rowCount()));
    // Saving is possible only while the displayed table has rows.
    m_Form.save->setEnabled(m_Form.displayed->rowCount() > 0);
}

void StationQueryDialog::markFilterPages(std::initializer_list<bool> active)
{
    int page = 0;
    for (const bool on : active) {
        // Flags beyond the number of pages are ignored; pages without a flag keep their icon.
        if (page >= m_Form.filterPages->count())
            break;
        m_Form.filterPages->setItemIcon(page++, QIcon(on ? QStringLiteral(":/images/check.png")
                                                         : QStringLiteral(":/images/uncheck.png")));
    }
    // With auto-apply on, the query runs at once, without the timer's delay.
    if (m_Form.autoApply->isChecked())
        applyFiltersClicked();
}

void StationQueryDialog::delayFilters(const QCheckBox* active)
{
    // A burst of selection changes runs the query once, after the last of them.
    if (!active->isChecked() || !m_Form.autoApply->isChecked())
        return;
    // Restarting measures the delay from the latest change. Example: with a 500 ms delay and
    // changes at 0, 200 and 400 ms, the query runs at 900 ms.
    m_FilterTimer.stop();
    m_FilterTimer.start();
}

void StationQueryDialog::AutoApplyFiltersStateChanged()
{
    if (m_Form.autoApply->isChecked())
        applyFiltersClicked();
}

void StationQueryDialog::buildCondition(QCheckBox* pCheck, QListWidget* pList, QString& sCondition,
                                        QString fieldName, DBGetMappedList* pMapList)
{
    // An unchecked filter adds no condition.
    if (!pCheck->isChecked())
        return;
    QStringList ids;
    for (const QString& name : SiteSelectionTables::selectedNames(pList))
        ids.append(pMapList ? pMapList->m_NameToID.value(name) : name);
    sCondition += SiteQuery::inCondition(fieldName, ids);
}

bool StationQueryDialog::startQuery(std::initializer_list<const QCheckBox*> filters)
{
    // Before initialization nothing is cleared and no query is asked for.
    if (!m_bInitialized)
        return false;
    // This query also serves a list change still waiting for its delay.
    m_FilterTimer.stop();
    m_Form.filtered->clearContents();
    m_Form.filtered->setRowCount(0);
    // The count follows the emptied table, also when the query stops on an error.
    m_Form.filteredCount->setText(StationPageTable::countText(0));
    // True when at least one filter is checked; an empty filter list gives false.
    return std::any_of(filters.begin(), filters.end(), [](const QCheckBox* box) { return box->isChecked(); });
}

bool StationQueryDialog::addAreaCondition(QString& condition)
{
    // An unchecked area adds nothing and lets the query go on; false comes only from a failed
    // bounds lookup.
    if (!m_Form.area->isChecked())
        return true;
    double lonMin = 0.0, latMin = 0.0, lonMax = 0.0, latMax = 0.0;
    if (!SiteSelectionArea::bounds(this, m_AreaDataNames, m_Form.areas->currentIndex(), lonMin, latMin, lonMax,
                                   latMax))
        return false;
    condition += SiteQuery::areaCondition(QStringLiteral("sws"), lonMin, lonMax, latMin, latMax);
    return true;
}

void StationQueryDialog::readFilteredStations(const QString& countSql, const SitePageReader::PageSql& pageSql,
                                              bool& waiting)
{
    // From index 2 on, the chosen entry's saved view is passed so each station is also checked
    // against its footprint; below that only the area condition applies.
    const bool inView = m_Form.area->isChecked() && m_Form.areas->currentIndex() >= 2;
    StationPageTable::read(m_Form.filtered, m_Form.filteredCount, countSql, pageSql, inView,
                           inView ? SiteSelectionArea::savedView(m_AreaDataNames, m_Form.areas->currentIndex())
                                  : nullptr,
                           PageSize, m_MaxStations, waiting);
}

void StationQueryDialog::filteredStationSelectionChanged()
{
    m_Form.add->setEnabled(SiteSelectionTables::hasSelectedRow(m_Form.filtered));
}

void StationQueryDialog::selectedStationSelectionChanged()
{
    m_Form.remove->setEnabled(SiteSelectionTables::hasSelectedRow(m_Form.displayed));
}

void StationQueryDialog::addRows(bool selectedOnly)
{
    bool waiting = XUtility::setWaitCursor();
    SiteSelectionTables::appendMissingRows(m_Form.filtered, m_Form.displayed, selectedOnly);
    updateDisplayedLabel();
    // Clearing the selection emits itemSelectionChanged, so the handler connected in setForm turns
    // the Add button off.
    m_Form.filtered->clearSelection();
    XUtility::restoreCursor(waiting);
}

void StationQueryDialog::addClicked()
{
    addRows(true);
}

void StationQueryDialog::addAllClicked()
{
    addRows(false);
}

void StationQueryDialog::removeClicked()
{
    SiteSelectionTables::removeSelectedRows(m_Form.displayed);
    updateDisplayedLabel();
    // The removed rows took their selection with them, so Remove is turned off directly.
    m_Form.remove->setEnabled(false);
}

void StationQueryDialog::removeAllClicked()
{
    // Setting the row count to 0 removes every row with its items.
    m_Form.displayed->setRowCount(0);
    updateDisplayedLabel();
    m_Form.remove->setEnabled(false);
}

void StationQueryDialog::addImportedStations(const QList<QStringList>& rows, int readCount)
{
    bool waiting = XUtility::setWaitCursor();
    const int added = SiteSelectionTables::appendNewRows(m_Form.displayed, rows);
    updateDisplayedLabel();
    XUtility::restoreCursor(waiting);
    // The added count can be lower than readCount, since ids already listed or repeated in the
    // file are skipped.
    XPrompt::warning(GAppData::dialogParent(), GAppData::applicationName(),
                     QStringLiteral("%1 stations have been read from the selected file. \n%2 stations have been added "
                                    "to the Stations to be Displayed list.")
                             .arg(readCount)
                             .arg(added)
                         + QStringLiteral("\n"));
}

void StationQueryDialog::SaveClicked()
{
    const QString fileName = XPrompt::getSaveFileName(this, QStringLiteral("Save Stations"));
    if (fileName.isEmpty())
        return;
    // The result is not used; writeIDFile has already shown the warning on failure.
    SiteSelectionTables::writeIDFile(fileName, SiteSelectionTables::idFileContent(m_Form.displayed));
}

void StationQueryDialog::reject()
{
    // Settings are saved both here and in closeEvent, so the layout is kept whichever way the
    // dialog is closed.
    saveSettings();
    XDialog::reject();
}

void StationQueryDialog::closeEvent(QCloseEvent* event)
{
    saveSettings();
    event->accept();
}
