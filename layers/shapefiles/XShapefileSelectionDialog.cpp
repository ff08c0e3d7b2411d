// The choice of the project's shapefiles shown as layers: a table of type
// groups and shapefile rows with check boxes, its search, and the settings
// that bring the dialog back as it was left.
#include "layers/shapefiles/XShapefileSelectionDialog.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "app/XPrompt.h"
#include "charts/QInt32Item.h"
#include "charts/SingleRowBackgroundDelegate.h"
#include "charts/TableRowGroups.h"
#include "charts/XDialogSettings.h"
#include "framework/XPropertyTableWidget.h"
#include "service/DBGetMappedList.h"
#include "service/DBShapefileTable.h"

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

const QString XShapefileSelectionDialog::SettingsGroup = QStringLiteral("ShapefileSelectionDialogGeometry");

namespace {

const QColor ShapefileHeaderColor(240, 240, 240);
const QColor ShapefileHitColor(177, 210, 243);

QString shapefileSettingsGroup()
{
    return XDialogSettings::versionGroup(XShapefileSelectionDialog::SettingsGroup);
}

} // namespace

XShapefileSelectionDialog::XShapefileSelectionDialog(QWidget* parent, Qt::WindowFlags flags)
    : XDialog(parent, flags)
{
    buildLayout();
}

XShapefileSelectionDialog::~XShapefileSelectionDialog() = default;

void XShapefileSelectionDialog::buildLayout()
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
    m_Table->setColumnCount(4);
    m_Table->setColumnWidth(0, 20);
    m_Table->setColumnWidth(1, 20);
    m_Table->horizontalHeader()->setStretchLastSection(false);
    m_Table->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    m_Table->setColumnHidden(3, true);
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

    connect(m_Table, &QTableWidget::cellClicked, this, &XShapefileSelectionDialog::CellClicked);
    connect(ok, &QPushButton::clicked, this, &XShapefileSelectionDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &XShapefileSelectionDialog::reject);
    connect(collapse, &QPushButton::clicked, this, &XShapefileSelectionDialog::collapseAll);
    connect(expand, &QPushButton::clicked, this, &XShapefileSelectionDialog::expandAll);
    connect(m_NextButton, &QPushButton::clicked, this, &XShapefileSelectionDialog::FindNext);
    connect(m_PreviousButton, &QPushButton::clicked, this, &XShapefileSelectionDialog::FindPrevious);
    connect(m_SearchEdit, &QLineEdit::textChanged, this, &XShapefileSelectionDialog::SearchTermChanged);
}

void XShapefileSelectionDialog::restoreSettings()
{
    m_TypeExpanded.clear();
    QString term;
    {
        QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
        settings.beginGroup(shapefileSettingsGroup());
        if (settings.contains(QStringLiteral("ShapefileTypeSetting")))
            m_TypeExpanded = XDialogSettings::groupStatesFromBytes(
                settings.value(QStringLiteral("ShapefileTypeSetting")).toByteArray());
        term = settings.value(QStringLiteral("find")).toString();
    }
    XDialogSettings::restorePositionOrCenter(this, shapefileSettingsGroup(), QSize(600, 400));
    m_SearchEdit->setText(term);
}

void XShapefileSelectionDialog::saveSettings()
{
    XDialogSettings::savePosition(this, shapefileSettingsGroup());
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    settings.beginGroup(shapefileSettingsGroup());
    settings.setValue(QStringLiteral("find"), searchTerm());
    settings.setValue(QStringLiteral("ShapefileTypeSetting"), XDialogSettings::groupStatesBytes(m_TypeExpanded));
}

void XShapefileSelectionDialog::populate(DBShapefileTable* table)
{
    const int projectID = g_AppData && g_AppData->m_UserData ? g_AppData->m_UserData->m_ProjectID : 0;
    DBGetMappedList types;
    types.m_SQL = QStringLiteral("select distinct ft.ShapefileTypeID, ft.Name from ShapefileType ft,"
                                 " ProjectShapefile ps, Shapefile s where s.ShapefileID = ps.ShapefileID and"
                                 " ft.ShapefileTypeID = s.FileTypeId and ps.ProjectID = ")
        + QString::number(projectID) + QStringLiteral(" order by ft.Name");
    types.execute(true);

    m_ShapefileTable = table;
    const QList<ShapefileData*>& files = table->m_Shapefiles;
    const int groups = types.m_IDs.size();
    m_Table->clearContents();
    m_Table->setRowCount(files.size() + groups);
    m_GroupExpanded.fill(true, groups);
    m_GroupHeaderRow.fill(0, groups);
    m_HeaderRows.clear();
    m_GroupTypeIds = types.m_IDs;

    int row = 0;
    for (int group = 0; group < groups; ++group) {
        const int typeId = m_GroupTypeIds.at(group).toInt();
        const bool expanded = m_TypeExpanded.value(typeId, 1) != 0;
        m_GroupExpanded[group] = expanded;
        m_GroupHeaderRow[group] = row;
        m_HeaderRows.append(row);
        QPixmap indicator = TableRowGroups::indicator(expanded);
        m_Table->setReadOnlyItem(row, 0, types.m_Names.at(group), true, &indicator);
        m_Table->item(row, 0)->setBackground(ShapefileHeaderColor);
        m_Table->setSpan(row, 0, 1, 3);
        ++row;
        for (int i = 0; i < files.size(); ++i) {
            const ShapefileData* file = files.at(i);
            if (file->FileTypeId != typeId)
                continue;
            m_Table->setReadOnlyItem(row, 0, QString(), expanded);
            auto* check = new QInt32Item(file->InUse ? 1 : 0, QString());
            check->setFlags(Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
            m_Table->setItem(row, 1, check);
            m_Table->setReadOnlyItem(row, 2, file->Name, expanded);
            m_Table->item(row, 2)->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            m_Table->setReadOnlyItem(row, 3, QString::number(i), expanded);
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

void XShapefileSelectionDialog::setGroupExpanded(int group, bool expanded)
{
    m_GroupExpanded[group] = expanded;
    m_TypeExpanded.insert(m_GroupTypeIds.at(group).toInt(), expanded ? 1 : 0);
    const int end = group + 1 < m_GroupHeaderRow.size() ? m_GroupHeaderRow.at(group + 1) : m_Table->rowCount();
    TableRowGroups::showGroup(m_Table, m_GroupHeaderRow.at(group), end, expanded);
}

void XShapefileSelectionDialog::CellClicked(int row, int column)
{
    const int group = m_GroupHeaderRow.indexOf(row);
    if (column != 0 || group < 0)
        return;
    setGroupExpanded(group, !m_GroupExpanded.at(group));
}

void XShapefileSelectionDialog::collapseAll()
{
    for (int group = 0; group < m_GroupHeaderRow.size(); ++group)
        setGroupExpanded(group, false);
}

void XShapefileSelectionDialog::expandAll()
{
    for (int group = 0; group < m_GroupHeaderRow.size(); ++group)
        setGroupExpanded(group, true);
}

QString XShapefileSelectionDialog::searchTerm() const
{
    return m_SearchEdit->text().simplified();
}

void XShapefileSelectionDialog::SearchTermChanged(QString term)
{
    m_NextButton->setEnabled(!term.isEmpty());
    m_PreviousButton->setEnabled(!term.isEmpty());
    m_HitIndex = -1;
    m_Table->clearSelection();
    TableRowGroups::paintRows(m_Table, m_Hits, m_Table->palette().base(), 0, m_Table->columnCount() - 1);
    m_Hits.clear();
}

void XShapefileSelectionDialog::selectHit()
{
    const int row = m_Hits.at(m_HitIndex);
    const int group = TableRowGroups::groupOfRow(m_HeaderRows, row);
    if (group >= 0 && !m_GroupExpanded.at(group))
        setGroupExpanded(group, true);
    TableRowGroups::markRow(m_Table, row, QAbstractItemView::MultiSelection);
}

void XShapefileSelectionDialog::Find_and_Select_All()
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
        TableRowGroups::paintRows(m_Table, {row}, ShapefileHitColor, 2, 3);
        m_Hits.append(row);
    }
    if (m_Hits.isEmpty()) {
        if (m_Populated)
            XPrompt::warning(this, GAppData::applicationName(),
                             tr("Could not find any item containing the search term:\n") + term, QMessageBox::Ok);
        return;
    }
    m_HitIndex = 0;
    selectHit();
}

void XShapefileSelectionDialog::FindNext()
{
    if (searchTerm().isEmpty())
        return;
    if (m_Hits.isEmpty()) {
        Find_and_Select_All();
        return;
    }
    m_HitIndex = (m_HitIndex + 1) % m_Hits.size();
    selectHit();
}

void XShapefileSelectionDialog::FindPrevious()
{
    if (m_Hits.isEmpty())
        Find_and_Select_All();
    if (m_Hits.isEmpty())
        return;
    m_HitIndex = (m_HitIndex - 1 + m_Hits.size()) % m_Hits.size();
    selectHit();
}

void XShapefileSelectionDialog::accept()
{
    if (m_ShapefileTable) {
        const QList<ShapefileData*>& files = m_ShapefileTable->m_Shapefiles;
        for (int row = 0; row < m_Table->rowCount(); ++row) {
            const QTableWidgetItem* position = m_Table->item(row, 3);
            const QTableWidgetItem* check = m_Table->item(row, 1);
            if (m_HeaderRows.contains(row) || !position || !check)
                continue;
            const int i = position->text().toInt();
            if (i >= 0 && i < files.size())
                files.at(i)->InUse = check->checkState() == Qt::Checked;
        }
    }
    saveSettings();
    XDialog::accept();
}

void XShapefileSelectionDialog::reject()
{
    saveSettings();
    XDialog::reject();
}

void XShapefileSelectionDialog::closeEvent(QCloseEvent* event)
{
    saveSettings();
    XDialog::closeEvent(event);
}
