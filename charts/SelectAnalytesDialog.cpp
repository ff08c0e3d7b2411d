/*
 * Shows the caller's analyte ids as checks in a two-column table whose hidden second column holds
 * the ids. Choosing a group refills the rows with that group's members, fetched from the service,
 * and any user edit of a check drops the choice back to Custom ("-1") and marks the project
 * modified. Every refill goes through populateTable, which disconnects cellChanged around the
 * rewrite so that only the user's own edits count. Select All and Clear follow the same rule.
 * accept gathers the ids whose check value is at least 1.
 */
#include "charts/SelectAnalytesDialog.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "charts/QInt32Item.h"
#include "service/DBGetList.h"

#include <QHeaderView>
#include <QRegularExpression>

namespace {

QString customDescription()
{
    return QObject::tr("Customized list of analytes.");
}

} // namespace

SelectAnalytesDialog::SelectAnalytesDialog(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    setupUi(this);
    connect(buttonOk, &QPushButton::clicked, this, &SelectAnalytesDialog::accept);
    connect(buttonCancel, &QPushButton::clicked, this, &SelectAnalytesDialog::reject);
    connect(pbSelectAll, &QPushButton::clicked, this, &SelectAnalytesDialog::selectAllClicked);
    connect(pbClear, &QPushButton::clicked, this, &SelectAnalytesDialog::clearClicked);
    // activated: only the user's choices, never the dialog's own changes of the current item.
    connect(cbAnalyteGroup, &QComboBox::textActivated, this, &SelectAnalytesDialog::analyteGroupChanged);
    connect(cbShowSelectedAnalytesOnly, &QCheckBox::clicked, this,
            &SelectAnalytesDialog::cbShowSelectedAnalytesOnlyClicked);
}

QStringList SelectAnalytesDialog::groupMembers(const QString& groupGUID)
{
    // Both queries share the same join and condition. The GUID is appended quoted by sqlString.
    const QString condition = QStringLiteral(
        " from AnalyteInGroup as aig, analytegroup as ag where aig.analytegroupid = ag.analytegroupid and ag.GUID = ");
    DBGetList members;
    members.m_SQL1 = QStringLiteral("select analyteid") + condition + XUtility::sqlString(groupGUID);
    members.m_SQL2 = QStringLiteral("select count(analyteid)") + condition + XUtility::sqlString(groupGUID);
    members.run();
    return members.m_List;
}

void SelectAnalytesDialog::initialize()
{
    // The ids are split at commas or white space with empty pieces dropped, so "3, 5,,7" gives 3,
    // 5 and 7.
    const QStringList ids = m_AnalyteIDList.split(QRegularExpression(QStringLiteral("[,\\s]")), Qt::SkipEmptyParts);

    setUpAnalyteTable(pTableWidget);
    // UniqueConnection keeps this connect and the later ones in populateTable from stacking into
    // several connections.
    connectCells();

    const DBAnalyteGroup& groups = g_AppData->m_DBAnalyteGroup;
    // With no groups defined, the group box is hidden and the list is always custom.
    if (groups.m_Names.isEmpty()) {
        AnalyteGroupBox->hide();
        populateTable(ids);
        m_AnalyteGroupGUID = QStringLiteral("-1");
        groupDescrption->setText(customDescription());
        return;
    }
    AnalyteGroupBox->show();
    cbAnalyteGroup->clear();
    // Index 0 is always Custom and the group names follow it; analyteGroupChanged and ValueChanged
    // rely on that index.
    cbAnalyteGroup->addItem(tr("Custom"));
    cbAnalyteGroup->addItems(groups.m_Names);

    // A stored GUID counts only when it is not "-1" and the app data still holds that group.
    const bool known = m_AnalyteGroupGUID != QLatin1String("-1") && groups.m_Groups.contains(m_AnalyteGroupGUID);
    const QStringList members = known ? groupMembers(m_AnalyteGroupGUID) : QStringList();
    // The group is kept only when the ids match its members: the same count and every id a member.
    // Members 3, 5, 7 against ids 3, 7 differ in count, so the list shows as Custom.
    bool whole = known && members.size() == ids.size();
    for (const QString& id : ids)
        whole = whole && members.contains(id);
    if (!whole) {
        cbAnalyteGroup->setCurrentIndex(0);
        groupDescrption->setText(customDescription());
        populateTable(ids);
        return;
    }
    const AnalyteGroup group = groups.m_Groups.value(m_AnalyteGroupGUID);
    groupDescrption->setText(group.comments);
    cbAnalyteGroup->setCurrentIndex(XUtility::findComboText(cbAnalyteGroup, group.Name));
    // The rows come from the fetched members, which hold the same ids.
    populateTable(members);
}

void SelectAnalytesDialog::setUpAnalyteTable(QTableWidget* table)
{
    table->setColumnCount(2);
    table->setHorizontalHeaderLabels({tr("Analyte"), tr("Analyte ID")});
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->hide();
    if (QTableWidgetItem* header = table->horizontalHeaderItem(0))
        header->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setEditTriggers(QAbstractItemView::AllEditTriggers);
    table->setWordWrap(false);
    // The id column is hidden but still read back by checkedAnalyteIDs.
    table->setColumnHidden(1, true);
}

void SelectAnalytesDialog::fillAnalyteTable(QTableWidget* table, const QStringList& analyteIDList, bool selectedOnly)
{
    const DBGetMappedList* analytes = g_AppData ? &g_AppData->m_DBAnalyteList : nullptr;
    QStringList rowIDs;
    QStringList rowNames;
    QList<bool> rowChecked;
    if (!selectedOnly) {
        // Rows stop at the shorter of the id and name lists; without app data the full list has no
        // rows.
        for (int i = 0; analytes && i < analytes->m_IDs.size() && i < analytes->m_Names.size(); ++i) {
            rowIDs << analytes->m_IDs.at(i);
            rowNames << analytes->m_Names.at(i);
            rowChecked << analyteIDList.contains(analytes->m_IDs.at(i));
        }
    } else {
        for (const QString& id : analyteIDList) {
            rowIDs << id;
            // In selected-only mode the rows follow the list's order, all ticked; an id the
            // project does not list gets an empty name.
            rowNames << (analytes ? analytes->m_IDToName.value(id) : QString());
            rowChecked << true;
        }
    }
    // setRowCount trims or extends the table, and every remaining row is then rewritten.
    table->setRowCount(rowIDs.size());
    for (int row = 0; row < rowIDs.size(); ++row) {
        // The name item is created with 1 for ticked or 0 and the name; checkedAnalyteColumn reads
        // that value back through EditRole.
        auto* name = new QInt32Item(rowChecked.at(row) ? 1 : 0, rowNames.at(row));
        name->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        table->setItem(row, 0, name);
        auto* id = new QTableWidgetItem(rowIDs.at(row));
        id->setFlags(Qt::ItemIsEnabled);
        id->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        table->setItem(row, 1, id);
        table->resizeRowToContents(row);
        // showRow makes visible again any row an earlier state left hidden.
        table->showRow(row);
    }
}

void SelectAnalytesDialog::populateTable(const QStringList& analyteIDList)
{
    // Without the disconnect, the rewrite would run ValueChanged for each cell, marking the
    // project modified and forcing Custom.
    disconnectCells();
    pTableWidget->clearContents();
    fillAnalyteTable(pTableWidget, analyteIDList, cbShowSelectedAnalytesOnly->isChecked());
    connectCells();
}

void SelectAnalytesDialog::ValueChanged(int row, int column)
{
    Q_UNUSED(row);
    Q_UNUSED(column);
    // Any user change of a check marks the project modified; g_AppData must exist here.
    g_AppData->m_Modified = true;
    // An edited list no longer equals a group, so the choice falls back to Custom.
    if (!AnalyteGroupBox->isHidden()) {
        cbAnalyteGroup->setCurrentIndex(0);
        m_AnalyteGroupGUID = QStringLiteral("-1");
    }
}

void SelectAnalytesDialog::analyteGroupChanged(const QString& groupName)
{
    // Choosing Custom keeps the present checks and only resets the description and the GUID.
    if (cbAnalyteGroup->currentIndex() == 0) {
        showCustom();
        return;
    }
    const DBAnalyteGroup& groups = g_AppData->m_DBAnalyteGroup;
    m_AnalyteGroupGUID = groups.m_GUIDByName.value(groupName);
    populateTable(groupMembers(m_AnalyteGroupGUID));
    groupDescrption->setText(groups.m_Groups.value(m_AnalyteGroupGUID).comments);
}

void SelectAnalytesDialog::cbShowSelectedAnalytesOnlyClicked()
{
    // The table is rebuilt from the currently checked ids, so checks survive toggling the box. In
    // selected-only mode unchecked rows vanish, and they come back unchecked when the box is
    // cleared.
    populateTable(checkedAnalyteIDs(pTableWidget, 1));
}

void SelectAnalytesDialog::selectAllClicked()
{
    disconnectCells();
    setAllChecks(pTableWidget, 1);
    // Setting the index in code does not emit textActivated, and with the cells disconnected
    // ValueChanged does not run either.
    cbAnalyteGroup->setCurrentIndex(0);
    connectCells();
}

void SelectAnalytesDialog::clearClicked()
{
    disconnectCells();
    setAllChecks(pTableWidget, 0);
    cbAnalyteGroup->setCurrentIndex(0);
    connectCells();
}

void SelectAnalytesDialog::accept()
{
    // The checked ids (value at least 1), in row order, joined by ",".
    m_AnalyteIDList = checkedAnalyteIDs(pTableWidget, 1).join(QLatin1Char(','));
    QDialog::accept();
}

void SelectAnalytesDialog::languageChange()
{
    retranslateUi(this);
}

void SelectAnalytesDialog::connectCells()
{
    connect(pTableWidget, &QTableWidget::cellChanged, this, &SelectAnalytesDialog::ValueChanged,
            Qt::UniqueConnection);
}

void SelectAnalytesDialog::disconnectCells()
{
    disconnect(pTableWidget, &QTableWidget::cellChanged, this, &SelectAnalytesDialog::ValueChanged);
}

namespace {

// The column of the rows whose check value is at least minimum, in row order.
QStringList checkedAnalyteColumn(const QTableWidget* table, int minimum, int column)
{
    QStringList texts;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem* value = table->item(row, 0);
        const QTableWidgetItem* id = table->item(row, 1);
        // A row counts only when both its name and id items exist and the name item's EditRole
        // value reaches the minimum.
        if (value && id && value->data(Qt::EditRole).toInt() >= minimum)
            texts << table->item(row, column)->text();
    }
    return texts;
}

} // namespace

QStringList SelectAnalytesDialog::checkedAnalyteIDs(const QTableWidget* table, int minimum)
{
    return checkedAnalyteColumn(table, minimum, 1);
}

QStringList SelectAnalytesDialog::checkedAnalyteNames(const QTableWidget* table, int minimum)
{
    return checkedAnalyteColumn(table, minimum, 0);
}

void SelectAnalytesDialog::setAllChecks(QTableWidget* table, int value)
{
    for (int row = 0; row < table->rowCount(); ++row) {
        // Callers in this file disconnect the cells first, so these writes do not count as user
        // edits.
        if (QTableWidgetItem* item = table->item(row, 0))
            item->setData(Qt::EditRole, value);
    }
}

void SelectAnalytesDialog::showCustom()
{
    groupDescrption->setText(customDescription());
    m_AnalyteGroupGUID = QStringLiteral("-1");
}
