// The grouped, searchable choice of records: a table of type groups and
// record rows with check boxes, its search, and the settings that bring the
// dialog back as it was left.
#include "charts/XGroupedSelectionDialog.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "app/XPrompt.h"
#include "charts/QInt32Item.h"
#include "charts/SingleRowBackgroundDelegate.h"
#include "charts/TableRowGroups.h"
#include "framework/XDialogSettings.h"
#include "framework/XPropertyTableWidget.h"
#include "service/DBGetMappedList.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSettings>

namespace {

// Background of the group header rows.
const QColor GroupedSelectionHeaderColor(240, 240, 240);
// Background painted on the name through last columns of a matching record row.
const QColor GroupedSelectionHitColor(177, 210, 243);

} // namespace

// Builds only the widgets. The table stays empty until a derived class calls fillGroups.
XGroupedSelectionDialog::XGroupedSelectionDialog(const Layout& layout, QWidget* parent, Qt::WindowFlags flags)
    : XDialog(parent, flags)
    , m_Layout(layout)
{
    buildLayout();
}

XGroupedSelectionDialog::~XGroupedSelectionDialog() = default;

void XGroupedSelectionDialog::buildLayout()
{
    setSizeGripEnabled(true);
    auto* grid = new QGridLayout(this);

    auto* findRow = new QHBoxLayout;
    findRow->addWidget(new QLabel(tr("Find:"), this));
    m_SearchEdit = new QLineEdit(this);
    m_SearchEdit->setFixedWidth(120);
    findRow->addWidget(m_SearchEdit);
    m_PreviousButton = new QPushButton(QIcon(QStringLiteral(":/images/arrowleft.png")), tr("&Previous"), this);
    m_NextButton = new QPushButton(QIcon(QStringLiteral(":/images/arrowright.png")), tr("&Next"), this);
    for (QPushButton* button : {m_PreviousButton, m_NextButton}) {
        button->setFixedHeight(24);
        button->setEnabled(false);
        button->setAutoDefault(false);
        findRow->addWidget(button);
    }
    findRow->addStretch();
    grid->addLayout(findRow, 0, 0);

    m_Table = new XPropertyTableWidget(this);
    m_Table->setColumnCount(m_Layout.columns);
    // Columns 0 and 1 are narrow, for the header indicator and the check box. Column 2, the name,
    // takes the spare width.
    m_Table->setColumnWidth(0, 20);
    m_Table->setColumnWidth(1, 20);
    m_Table->horizontalHeader()->setStretchLastSection(false);
    m_Table->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    // Every column from 3 to the last is hidden, including the index column. Only the indicator,
    // check box and name show.
    for (int column = 3; column < m_Layout.columns; ++column)
        m_Table->setColumnHidden(column, true);
    m_Table->horizontalHeader()->hide();
    m_Table->verticalHeader()->hide();
    m_Table->setShowGrid(false);
    m_Table->setWordWrap(false);
    m_Table->setEditTriggers(QAbstractItemView::AllEditTriggers);
    m_Table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_Table->setSelectionMode(QAbstractItemView::NoSelection);
    m_Table->setStyleSheet(QStringLiteral("selection-background-color: #6eb9fa; selection-color: black; "));
    m_Table->setItemDelegate(new SingleRowBackgroundDelegate(m_Table));
    grid->addWidget(m_Table, 1, 0);

    auto* buttons = new QHBoxLayout;
    auto* collapse = new QPushButton(tr("Co&llapse"), this);
    auto* expand = new QPushButton(tr("&Expand"), this);
    auto* ok = new QPushButton(tr("&OK"), this);
    auto* cancel = new QPushButton(tr("&Cancel"), this);
    // Return in the find field neither collapses the groups nor ends the dialog.
    for (QPushButton* button : {collapse, expand, ok, cancel})
        button->setAutoDefault(false);
    buttons->addWidget(collapse);
    buttons->addWidget(expand);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 2, 0);

    connect(m_Table, &QTableWidget::cellClicked, this, &XGroupedSelectionDialog::CellClicked);
    connect(ok, &QPushButton::clicked, this, &XGroupedSelectionDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &XGroupedSelectionDialog::reject);
    connect(collapse, &QPushButton::clicked, this, &XGroupedSelectionDialog::collapseAll);
    connect(expand, &QPushButton::clicked, this, &XGroupedSelectionDialog::expandAll);
    connect(m_NextButton, &QPushButton::clicked, this, &XGroupedSelectionDialog::FindNext);
    connect(m_PreviousButton, &QPushButton::clicked, this, &XGroupedSelectionDialog::FindPrevious);
    connect(m_SearchEdit, &QLineEdit::textChanged, this, &XGroupedSelectionDialog::SearchTermChanged);
}

void XGroupedSelectionDialog::restoreSettings()
{
    // Clearing first means a missing key leaves every group expanded by default.
    m_TypeExpanded.clear();
    QString term;
    {
        QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
        settings.beginGroup(settingsGroup());
        if (settings.contains(m_Layout.groupStateKey))
            m_TypeExpanded = XDialogSettings::groupStatesFromBytes(
                settings.value(m_Layout.groupStateKey).toByteArray());
        term = settings.value(QStringLiteral("find")).toString();
    }
    XDialogSettings::restorePositionOrCenter(this, settingsGroup(), QSize(600, 400));
    // Setting the text fires SearchTermChanged and enables the buttons. The search itself runs
    // later, in fillGroups' FindNext, so this must come before the fill.
    m_SearchEdit->setText(term);
}

void XGroupedSelectionDialog::saveSettings()
{
    XDialogSettings::savePosition(this, settingsGroup());
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    settings.beginGroup(settingsGroup());
    settings.setValue(QStringLiteral("find"), searchTerm());
    settings.setValue(m_Layout.groupStateKey, XDialogSettings::groupStatesBytes(m_TypeExpanded));
}

QString XGroupedSelectionDialog::settingsGroup() const
{
    // Restore and save both go through here, so they read and write the same group.
    return XDialogSettings::versionGroup(m_Layout.settingsGroup);
}

void XGroupedSelectionDialog::fillGroups(const QString& typeSql, const QVector<Record>& list)
{
    // Without app or user data, 0 replaces %1 in the type query.
    const int projectID = g_AppData && g_AppData->m_UserData ? g_AppData->m_UserData->m_ProjectID : 0;
    DBGetMappedList types;
    types.m_SQL = typeSql.arg(projectID);
    types.execute(true);

    const int records = list.size();
    // Kept so accept can bound-check the positions read back from the index column.
    m_RecordCount = records;
    const int groups = types.m_IDs.size();
    const int indexColumn = m_Layout.columns - 1;
    m_Table->clearContents();
    // Records plus groups is an upper bound on the rows. The count is trimmed to the rows actually
    // written at the end.
    m_Table->setRowCount(records + groups);
    // Sizes both per-group vectors. The loop below overwrites each entry.
    m_GroupExpanded.fill(true, groups);
    m_GroupHeaderRow.fill(0, groups);
    m_HeaderRows.clear();
    m_GroupTypeIds = types.m_IDs;

    int row = 0;
    for (int group = 0; group < groups; ++group) {
        const int typeId = m_GroupTypeIds.at(group).toInt();
        // A type with no saved state defaults to 1, expanded.
        const bool expanded = m_TypeExpanded.value(typeId, 1) != 0;
        m_GroupExpanded[group] = expanded;
        m_GroupHeaderRow[group] = row;
        m_HeaderRows.append(row);
        QPixmap indicator = TableRowGroups::indicator(expanded);
        m_Table->setReadOnlyItem(row, 0, types.m_Names.at(group), true, &indicator);
        m_Table->item(row, 0)->setBackground(GroupedSelectionHeaderColor);
        m_Table->setSpan(row, 0, 1, m_Layout.headerSpan);
        ++row;
        for (int i = 0; i < records; ++i) {
            const Record& record = list.at(i);
            if (record.type != typeId)
                continue;
            m_Table->setReadOnlyItem(row, 0, QString(), expanded);
            // The check item holds 0 or 1. Its flags make it user-checkable but not editable.
            auto* check = new QInt32Item(record.checked ? 1 : 0, QString());
            check->setFlags(Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
            m_Table->setItem(row, 1, check);
            // Columns 2 up to the index column take texts[0], texts[1] and so on. value() yields
            // an empty string for a short list. For example, with 5 columns the index column is 4,
            // so columns 2 and 3 take texts[0] and texts[1].
            for (int column = 2; column < indexColumn; ++column)
                m_Table->setReadOnlyItem(row, column, record.texts.value(column - 2), expanded);
            m_Table->item(row, 2)->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            // Stores the record's position in the list, i, which accept reads back to find the
            // record.
            m_Table->setReadOnlyItem(row, indexColumn, QString::number(i), expanded);
            m_Table->setRowHeight(row, 26);
            ++row;
        }
    }
    // Records of a type the query does not name have no row.
    m_Table->setRowCount(row);

    // A search text restored from the settings is applied without a message.
    FindNext();
    m_Populated = true;
}

void XGroupedSelectionDialog::setGroupExpanded(int group, bool expanded)
{
    m_GroupExpanded[group] = expanded;
    m_TypeExpanded.insert(m_GroupTypeIds.at(group).toInt(), expanded ? 1 : 0);
    // A group ends at the next header row, or at the table's end for the last group. For example,
    // with headers at 0 and 3, group 0 ends at row 3.
    const int end = group + 1 < m_GroupHeaderRow.size() ? m_GroupHeaderRow.at(group + 1) : m_Table->rowCount();
    TableRowGroups::showGroup(m_Table, m_GroupHeaderRow.at(group), end, expanded);
}

void XGroupedSelectionDialog::CellClicked(int row, int column)
{
    // -1 for record rows, so only a header's column 0 toggles its group.
    const int group = m_GroupHeaderRow.indexOf(row);
    if (column != 0 || group < 0)
        return;
    setGroupExpanded(group, !m_GroupExpanded.at(group));
}

void XGroupedSelectionDialog::collapseAll()
{
    for (int group = 0; group < m_GroupHeaderRow.size(); ++group)
        setGroupExpanded(group, false);
}

void XGroupedSelectionDialog::expandAll()
{
    for (int group = 0; group < m_GroupHeaderRow.size(); ++group)
        setGroupExpanded(group, true);
}

QString XGroupedSelectionDialog::searchTerm() const
{
    return m_SearchEdit->text().simplified();
}

void XGroupedSelectionDialog::SearchTermChanged(QString term)
{
    m_NextButton->setEnabled(!term.isEmpty());
    m_PreviousButton->setEnabled(!term.isEmpty());
    m_HitIndex = -1;
    m_Table->clearSelection();
    // Paints the old hits back to the base colour before forgetting them.
    TableRowGroups::paintRows(m_Table, m_Hits, m_Table->palette().base(), 0, m_Table->columnCount() - 1);
    m_Hits.clear();
}

void XGroupedSelectionDialog::selectHit()
{
    // Needs m_HitIndex to be a valid index into m_Hits. A hit in a collapsed group expands it
    // first.
    const int row = m_Hits.at(m_HitIndex);
    const int group = TableRowGroups::groupOfRow(m_HeaderRows, row);
    if (group >= 0 && !m_GroupExpanded.at(group))
        setGroupExpanded(group, true);
    TableRowGroups::markRow(m_Table, row, QAbstractItemView::MultiSelection);
}

// Only the name in column 2 is searched, ignoring case. Each hit expands its group and is painted
// from column 2 to the last column.
void XGroupedSelectionDialog::Find_and_Select_All()
{
    const QString term = searchTerm();
    if (term.isEmpty())
        return;
    m_Hits.clear();
    for (int row = 0; row < m_Table->rowCount(); ++row) {
        const QTableWidgetItem* name = m_Table->item(row, 2);
        if (m_HeaderRows.contains(row) || !name || !name->text().contains(term, Qt::CaseInsensitive))
            continue;
        const int group = TableRowGroups::groupOfRow(m_HeaderRows, row);
        if (group >= 0 && !m_GroupExpanded.at(group))
            setGroupExpanded(group, true);
        TableRowGroups::paintRows(m_Table, {row}, GroupedSelectionHitColor, 2, m_Layout.columns - 1);
        m_Hits.append(row);
    }
    if (m_Hits.isEmpty()) {
        // The warning is shown only after the first fill, so a restored term with no hits stays
        // silent.
        if (m_Populated)
            XPrompt::warning(this, GAppData::applicationName(),
                             tr("Could not find any item containing the search term:\n") + term, QMessageBox::Ok);
        return;
    }
    m_HitIndex = 0;
    selectHit();
}

void XGroupedSelectionDialog::FindNext()
{
    // With an empty term nothing happens. This also covers the call from fillGroups when no text
    // was restored.
    if (searchTerm().isEmpty())
        return;
    if (m_Hits.isEmpty()) {
        Find_and_Select_All();
        return;
    }
    // Wraps around. With 3 hits, index 2 goes back to 0.
    m_HitIndex = (m_HitIndex + 1) % m_Hits.size();
    selectHit();
}

void XGroupedSelectionDialog::FindPrevious()
{
    // After a fresh search sets the index to 0, the step lands on the last hit. With 3 hits, (0 -
    // 1 + 3) % 3 = 2.
    if (m_Hits.isEmpty())
        Find_and_Select_All();
    if (m_Hits.isEmpty())
        return;
    m_HitIndex = (m_HitIndex - 1 + m_Hits.size()) % m_Hits.size();
    selectHit();
}

void XGroupedSelectionDialog::accept()
{
    const int indexColumn = m_Layout.columns - 1;
    const int records = m_RecordCount;
    // For each record row, the position read from the index column selects the record to receive
    // the check value. Positions outside 0 to m_RecordCount - 1 are skipped.
    for (int row = 0; row < m_Table->rowCount(); ++row) {
        const QTableWidgetItem* position = m_Table->item(row, indexColumn);
        const QTableWidgetItem* check = m_Table->item(row, 1);
        if (m_HeaderRows.contains(row) || !position || !check)
            continue;
        const int i = position->text().toInt();
        if (i >= 0 && i < records)
            writeRecordCheck(i, check->data(Qt::EditRole).toInt() != 0 ? 1 : 0);
    }
    // Settings are saved after the checks are written and before the dialog closes.
    saveSettings();
    XDialog::accept();
}

void XGroupedSelectionDialog::reject()
{
    saveSettings();
    XDialog::reject();
}

void XGroupedSelectionDialog::closeEvent(QCloseEvent* event)
{
    // Saves, then hands the event to the base class unchanged.
    saveSettings();
    XDialog::closeEvent(event);
}
