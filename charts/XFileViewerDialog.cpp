/*
 * Shows the reference files linked to one object, grouped by file type under headers that open and
 * close, and opens a file on double-click. The constructor runs buildLayout, load and fillTable in
 * that order: load fetches the files and the type list and restores saved state, and fillTable
 * turns them into header and file rows. m_HeaderRows, m_Expanded and m_GroupTypeIDs are parallel
 * per-group lists shared by the toggling and search code. A search paints every matching row and
 * records it in m_Matches, and Next and Previous then step through that list. Leaving the dialog
 * saves position, term and group states.
 */
#include "charts/XFileViewerDialog.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "charts/LibraryDialog.h"
#include "charts/TableRowGroups.h"
#include "framework/XDialogSettings.h"
#include "framework/XPropertyTableWidget.h"
#include "service/DBReferenceFileTable.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpacerItem>

// Name of the settings group; it is always wrapped by XDialogSettings::versionGroup before use,
// both when restoring and when saving.
const QString XFileViewerDialog::SettingsGroup = QStringLiteral("XFileViewerDialogGeometry");

namespace {
// Background of the group header rows.
const QColor HeaderColor(240, 240, 240);
// Background painted on rows that match the search term.
const QColor MatchColor(177, 210, 243);

} // namespace

// buildLayout must run first because load writes into m_FindEdit. load must run before fillTable
// because fillTable reads m_Files and m_FileTypes.
XFileViewerDialog::XFileViewerDialog(QWidget* parent, int width, int objectId, int objectType, Qt::WindowFlags flags)
    : XDialog(parent, flags)
    , m_ObjectID(objectId)
    , m_ObjectType(objectType)
{
    Q_UNUSED(width);
    buildLayout();
    load();
    fillTable();
}

XFileViewerDialog::~XFileViewerDialog()
{
    delete m_Files;
}

void XFileViewerDialog::buildLayout()
{
    setWindowTitle(tr("Documents"));
    setSizeGripEnabled(true);
    auto* grid = new QGridLayout(this);

    auto* findRow = new QHBoxLayout;
    findRow->addWidget(new QLabel(tr("Find:"), this));
    m_FindEdit = new QLineEdit(this);
    m_FindEdit->setFixedWidth(120);
    findRow->addWidget(m_FindEdit);
    m_PreviousButton = new QPushButton(QIcon(QStringLiteral(":/images/arrowleft.png")), tr("&Previous"), this);
    m_PreviousButton->setFixedHeight(24);
    m_PreviousButton->setEnabled(false);
    m_PreviousButton->setAutoDefault(false);
    m_NextButton = new QPushButton(QIcon(QStringLiteral(":/images/arrowright.png")), tr("&Next"), this);
    m_NextButton->setFixedHeight(24);
    m_NextButton->setEnabled(false);
    m_NextButton->setAutoDefault(false);
    findRow->addWidget(m_PreviousButton);
    findRow->addWidget(m_NextButton);
    findRow->addStretch();
    grid->addLayout(findRow, 0, 0);

    m_Table = new XPropertyTableWidget(this);
    // Column 3 is hidden. It holds the server path that CellDoubleClicked passes on for download.
    m_Table->setColumnCount(4);
    m_Table->setHorizontalHeaderLabels({tr("File"), tr("Size"), tr("Description"), tr("Path on Server")});
    for (int column = 0; column < 3; ++column)
        m_Table->horizontalHeaderItem(column)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_Table->setColumnWidth(0, 200);
    m_Table->setColumnWidth(1, 150);
    m_Table->horizontalHeader()->setStretchLastSection(true);
    m_Table->setColumnHidden(3, true);
    m_Table->verticalHeader()->hide();
    m_Table->setSelectionMode(QAbstractItemView::NoSelection);
    m_Table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_Table->setWordWrap(false);
    m_Table->setShowGrid(true);
    m_Table->setStyleSheet(QStringLiteral("selection-background-color: #6eb9fa; selection-color: black; "));
    grid->addWidget(m_Table, 1, 0);

    grid->addWidget(new QLabel(tr("Double-click an entry to view file"), this), 2, 0);

    auto* buttons = new QHBoxLayout;
    auto* collapse = new QPushButton(tr("Co&llapse"), this);
    auto* expand = new QPushButton(tr("&Expand"), this);
    auto* close = new QPushButton(tr("&Close"), this);
    for (QPushButton* button : {collapse, expand, close})
        button->setAutoDefault(false);
    buttons->addWidget(collapse);
    buttons->addWidget(expand);
    buttons->addStretch();
    buttons->addWidget(close);
    grid->addLayout(buttons, 3, 0);

    // A text change clears the current matches, so the next Next or Previous press runs a fresh
    // search.
    connect(m_Table, &QTableWidget::cellClicked, this, &XFileViewerDialog::CellClicked);
    connect(m_Table, &QTableWidget::cellDoubleClicked, this, &XFileViewerDialog::CellDoubleClicked);
    connect(close, &QPushButton::clicked, this, &XFileViewerDialog::reject);
    connect(collapse, &QPushButton::clicked, this, &XFileViewerDialog::collapseAll);
    connect(expand, &QPushButton::clicked, this, &XFileViewerDialog::expandAll);
    connect(m_NextButton, &QPushButton::clicked, this, &XFileViewerDialog::FindNext);
    connect(m_PreviousButton, &QPushButton::clicked, this, &XFileViewerDialog::FindPrevious);
    connect(m_FindEdit, &QLineEdit::textChanged, this, &XFileViewerDialog::SearchTermChanged);
}

void XFileViewerDialog::load()
{
    // The returned flag is handed back to restoreCursor at the end of the method.
    bool wait = XUtility::setWaitCursor();
    // Deleting the previous table first lets a second call replace it instead of leaking it.
    delete m_Files;
    m_Files = new DBReferenceFileTable(this);
    m_Files->ObjectID = m_ObjectID;
    m_Files->ObjectType = m_ObjectType;
    m_Files->FileTypeID = 0;
    m_Files->m_ShowProgress = 0;
    // fillTable later reads the file list from m_Files->m_Files.
    m_Files->run();

    // One query per object type, indexed 0, 1 and 2. Each ends in an id comparison, so the object
    // id is appended as a number.
    static const char* const typeQueries[] = {
        "Select distinct ft.FileTypeID, ft.Name from ReferenceFileType as ft, WellReferenceFile wrf, ReferenceFile rf "
        "where ft.FileTypeId = rf.FileTypeId and rf.ReferenceFileID = wrf.ReferenceFileID and wrf.WellID = ",
        "Select distinct ft.FileTypeID, ft.Name from ReferenceFileType as ft, SWStationReferenceFile swrf, "
        "ReferenceFile rf where ft.FileTypeId = rf.FileTypeId and rf.ReferenceFileID = swrf.ReferenceFileID and "
        "swrf.SWStationID = ",
        "Select distinct ft.FileTypeID, ft.Name from ReferenceFileType as ft, ProjectReferenceFile prf, ReferenceFile rf "
        "where ft.FileTypeId = rf.FileTypeId and rf.ReferenceFileID = prf.ReferenceFileID and prf.ProjectID = "};
    // Any other object type leaves m_FileTypes unfilled, so fillTable builds no groups and no file
    // row is written.
    if (m_ObjectType >= 0 && m_ObjectType <= 2) {
        m_FileTypes.m_SQL = QLatin1String(typeQueries[m_ObjectType]) + QString::number(m_ObjectID);
        m_FileTypes.m_CacheStore = g_AppData->m_Cache;
        // The cache key holds both type and id, so each object's type list is cached separately.
        m_FileTypes.m_CacheKey = QStringLiteral("FileTypes_%1_%2").arg(m_ObjectType).arg(m_ObjectID);
        m_FileTypes.m_Tables = QStringList {QStringLiteral("ReferenceFileType"), QStringLiteral("ReferenceFile")};
        m_FileTypes.execute(true);
    }

    const QString group = XDialogSettings::versionGroup(SettingsGroup);
    {
        QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
        settings.beginGroup(group);
        // If the key is missing, m_GroupStates stays empty and every group opens by default.
        if (settings.contains(QStringLiteral("FiletypeSetting")))
            m_GroupStates = XDialogSettings::groupStatesFromBytes(
                settings.value(QStringLiteral("FiletypeSetting")).toByteArray());
        // textChanged is already connected here, so restoring a term also enables the Next and
        // Previous buttons.
        m_FindEdit->setText(settings.value(QStringLiteral("find")).toString());
    }
    XDialogSettings::restorePositionOrCenter(this, group, QSize(600, 400));
    XUtility::restoreCursor(wait);
}

void XFileViewerDialog::fillTable()
{
    bool wait = XUtility::setWaitCursor();
    const QVector<ZReferenceFile>& files = m_Files->m_Files;
    // Taking the shorter of the two lists keeps the at() calls below in range if ids and names
    // differ in length.
    const int groups = qMin(m_FileTypes.m_IDs.size(), m_FileTypes.m_Names.size());
    m_Table->clearContents();
    m_Table->setRowCount(groups + files.size());
    // The three per-group lists are rebuilt together, so index g in each refers to the same group.
    m_Expanded.clear();
    m_HeaderRows.clear();
    m_GroupTypeIDs.clear();

    const QIcon fileIcon(QStringLiteral(":/images/IndicatorNothing.png"));
    auto cell = [this](const QString& text) {
        auto* item = new QTableWidgetItem(text);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        item->setFont(m_Table->font());
        return item;
    };
    int row = 0;
    for (int group = 0; group < groups; ++group) {
        const QString typeId = m_FileTypes.m_IDs.at(group);
        // A type with no saved state defaults to 1, which means open.
        const bool expanded = m_GroupStates.value(typeId.toInt(), 1) != 0;
        m_Expanded.append(expanded);
        m_HeaderRows.append(row);
        m_GroupTypeIDs.append(typeId);
        auto* header = new QTableWidgetItem(m_FileTypes.m_Names.at(group));
        header->setData(Qt::DecorationRole, TableRowGroups::indicator(expanded));
        header->setFlags(Qt::ItemIsEnabled);
        header->setBackground(HeaderColor);
        m_Table->setItem(row, 0, header);
        // The header spans all four columns of its row.
        m_Table->setSpan(row, 0, 1, 4);
        m_Table->setRowHidden(row, false);
        ++row;
        // Every file is compared with every group. The match compares the file's type id as text
        // with the group's id string.
        for (const ZReferenceFile& file : files) {
            if (QString::number(file.m_FileTypeID) != typeId)
                continue;
            QTableWidgetItem* name = cell(file.m_FileName);
            name->setIcon(fileIcon);
            m_Table->setItem(row, 0, name);
            // For example, a size of 2048 shows as "2 KB".
            m_Table->setItem(row, 1, cell(QStringLiteral("%1 KB").arg(file.m_FileSize / 1024)));
            m_Table->setItem(row, 2, cell(file.m_Description));
            m_Table->setItem(row, 3, cell(file.m_Path));
            m_Table->setRowHeight(row, 26);
            // Rows of a closed group are written but hidden.
            m_Table->setRowHidden(row, !expanded);
            ++row;
        }
    }
    // This runs the search for a restored term. m_Populated is still false, so no warning appears
    // if nothing matches.
    FindNext();
    m_Populated = true;
    XUtility::restoreCursor(wait);
}

// A group's rows run from its header row up to the next header, or to the table's end for the last
// group. For example, with headers at rows 0 and 4, group 0 ends at row 4.
void XFileViewerDialog::setGroupExpanded(int group, bool expanded)
{
    m_Expanded[group] = expanded;
    // The state is stored by type id rather than by group index, so it is saved and reapplied even
    // if groups come back in another order.
    m_GroupStates.insert(m_GroupTypeIDs.at(group).toInt(), expanded ? 1 : 0);
    const int end = group + 1 < m_HeaderRows.size() ? m_HeaderRows.at(group + 1) : m_Table->rowCount();
    TableRowGroups::showGroup(m_Table, m_HeaderRows.at(group), end, expanded);
}

void XFileViewerDialog::CellClicked(int row, int column)
{
    // indexOf returns -1 for a file row, so only header rows toggle, and only through column 0.
    const int group = m_HeaderRows.indexOf(row);
    if (column != 0 || group < 0)
        return;
    setGroupExpanded(group, !m_Expanded.at(group));
}

void XFileViewerDialog::collapseAll()
{
    for (int group = 0; group < m_HeaderRows.size(); ++group)
        setGroupExpanded(group, false);
}

void XFileViewerDialog::expandAll()
{
    for (int group = 0; group < m_HeaderRows.size(); ++group)
        setGroupExpanded(group, true);
}

QString XFileViewerDialog::term() const
{
    // simplified trims the ends and collapses inner whitespace, so "  a   b " becomes "a b".
    return m_FindEdit->text().simplified();
}

void XFileViewerDialog::selectMatch()
{
    // Needs m_CurrentMatch to be a valid index into m_Matches. A match inside a closed group opens
    // that group first so the marked row can be seen.
    const int row = m_Matches.at(m_CurrentMatch);
    const int group = TableRowGroups::groupOfRow(m_HeaderRows, row);
    if (group >= 0 && !m_Expanded.at(group))
        setGroupExpanded(group, true);
    TableRowGroups::markRow(m_Table, row, QAbstractItemView::SingleSelection);
}

// An empty term leaves the current matches untouched. Otherwise every file row whose name or
// description holds the term, ignoring case, is painted and recorded, and the first match is then
// selected.
void XFileViewerDialog::Find_and_Select_All()
{
    const QString text = term();
    if (text.isEmpty())
        return;
    m_Matches.clear();
    for (int row = 0; row < m_Table->rowCount(); ++row) {
        // Header rows hold only the type name and are never matched.
        if (m_HeaderRows.contains(row))
            continue;
        const QTableWidgetItem* name = m_Table->item(row, 0);
        const QTableWidgetItem* description = m_Table->item(row, 2);
        const bool match = (name && name->text().contains(text, Qt::CaseInsensitive))
            || (description && description->text().contains(text, Qt::CaseInsensitive));
        if (!match)
            continue;
        const int group = TableRowGroups::groupOfRow(m_HeaderRows, row);
        // A match opens its group so its painted row is visible.
        if (group >= 0 && !m_Expanded.at(group))
            setGroupExpanded(group, true);
        TableRowGroups::paintRows(m_Table, {row}, MatchColor, 0, m_Table->columnCount() - 1);
        m_Matches.append(row);
    }
    if (m_Matches.isEmpty()) {
        // The warning is shown only after the first fill, so a restored term with no matches stays
        // silent.
        if (m_Populated)
            XPrompt::warning(this, g_AppData->m_ApplicationName,
                             tr("Could not find any item containing the search term:\n") + text);
        return;
    }
    m_CurrentMatch = 0;
    selectMatch();
}

void XFileViewerDialog::FindNext()
{
    // With no matches yet, a full search runs and selects the first match instead of stepping.
    if (m_Matches.isEmpty()) {
        Find_and_Select_All();
        return;
    }
    // Steps forward and wraps around. With 3 matches, index 2 goes back to 0.
    m_CurrentMatch = (m_CurrentMatch + 1) % m_Matches.size();
    selectMatch();
}

void XFileViewerDialog::FindPrevious()
{
    // After a fresh search sets the index to 0, the step below lands on the last match. With 3
    // matches, (0 - 1 + 3) % 3 = 2.
    if (m_Matches.isEmpty())
        Find_and_Select_All();
    if (m_Matches.isEmpty())
        return;
    m_CurrentMatch = (m_CurrentMatch - 1 + m_Matches.size()) % m_Matches.size();
    selectMatch();
}

void XFileViewerDialog::SearchTermChanged(QString term)
{
    m_NextButton->setEnabled(!term.isEmpty());
    m_PreviousButton->setEnabled(!term.isEmpty());
    // -1 marks that no match is current until a new search runs.
    m_CurrentMatch = -1;
    m_Table->clearSelection();
    // Paints the old matches back to the table's base colour before forgetting them, so no
    // highlight is left behind.
    TableRowGroups::paintRows(m_Table, m_Matches, m_Table->palette().base(), 0, m_Table->columnCount() - 1);
    m_Matches.clear();
}

void XFileViewerDialog::CellDoubleClicked(int row, int column)
{
    Q_UNUSED(column);
    const QTableWidgetItem* path = m_Table->item(row, 3);
    const QTableWidgetItem* name = m_Table->item(row, 0);
    // Header rows have no path item, so a double-click on a header does nothing.
    if (!path || path->text().isEmpty() || !name)
        return;
    LibraryDialog::downloadAndOpen(this, path->text(), name->text(), false);
}

// Stores position, the raw search text and the group states under the same versioned group that
// load reads.
void XFileViewerDialog::saveSettings()
{
    XDialogSettings::savePosition(this, XDialogSettings::versionGroup(SettingsGroup));
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    settings.beginGroup(XDialogSettings::versionGroup(SettingsGroup));
    settings.setValue(QStringLiteral("find"), m_FindEdit->text());
    settings.setValue(QStringLiteral("FiletypeSetting"), XDialogSettings::groupStatesBytes(m_GroupStates));
    g_AppData->m_Modified = true;
}

void XFileViewerDialog::reject()
{
    // Saving happens before the base reject closes the dialog, so Close and the window's close
    // button both keep the state.
    saveSettings();
    XDialog::reject();
}

void XFileViewerDialog::closeEvent(QCloseEvent* event)
{
    // The window's close button rejects, and with it saves.
    event->ignore();
    reject();
}
