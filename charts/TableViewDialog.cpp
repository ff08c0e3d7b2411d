/*
 * Shows a model in a read-only table that selects whole rows, sorts on a header click and lets
 * columns be moved. The window's position and the header's state are restored when the dialog is
 * built and saved by SaveSettings, which accept, reject and closeEvent each call before the base
 * class. Both live in the versioned group of m_SettingsGroup in the dialogs' INI settings file.
 * The header state is stored next to HeaderStateVersion and read back only while that number
 * matches.
 */
#include "charts/TableViewDialog.h"

#include "framework/XDialogSettings.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QHeaderView>
#include <QSettings>

namespace {
const QString VersionKey = QStringLiteral("HeaderStateVersion");
const QString HeaderKey = QStringLiteral("DataTableHorizontalHeaderState");
} // namespace

TableViewDialog::TableViewDialog(QWidget* parent, const QString& name)
    : XDialog(parent)
    , m_SettingsGroup(QStringLiteral("Dialogs/TableViewDialog/") + name)
{
    setupUi(this);
    connect(buttonOk, &QPushButton::clicked, this, &TableViewDialog::accept);

    tableView->setAlternatingRowColors(true);
    tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableView->verticalHeader()->hide();
    tableView->horizontalHeader()->setStretchLastSection(true);
    tableView->horizontalHeader()->setSectionsMovable(true);
    tableView->setSortingEnabled(true);
    // Sorting starts on column 0 ascending, before any model is set; a header state applied later
    // can change it.
    tableView->sortByColumn(0, Qt::AscendingOrder);

    // Position first; the on-screen check that follows it does not depend on
    // the header.
    XDialogSettings::restorePosition(this, XDialogSettings::versionGroup(m_SettingsGroup));
    RestoreHeaderState();
}

void TableViewDialog::SetModel(QAbstractItemModel* model)
{
    tableView->setModel(model);
}

void TableViewDialog::RestoreHeaderState()
{
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    settings.beginGroup(XDialogSettings::versionGroup(m_SettingsGroup));
    // A group saved without a version reads as 0, which never equals HeaderStateVersion, so such a
    // layout is ignored.
    const int version = settings.value(VersionKey, 0).toInt();
    if (!settings.contains(HeaderKey) || version != HeaderStateVersion)
        return;
    const QByteArray state = settings.value(HeaderKey).toByteArray();
    // An empty state is skipped rather than handed to restoreState.
    if (!state.isEmpty())
        tableView->horizontalHeader()->restoreState(state);
}

void TableViewDialog::SaveSettings()
{
    const QString group = XDialogSettings::versionGroup(m_SettingsGroup);
    XDialogSettings::savePosition(this, group);
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    settings.beginGroup(group);
    // The version is written next to the state so that RestoreHeaderState can reject a layout
    // saved under another number.
    settings.setValue(VersionKey, HeaderStateVersion);
    settings.setValue(HeaderKey, tableView->horizontalHeader()->saveState());
}

void TableViewDialog::accept()
{
    SaveSettings();
    XDialog::accept();
}

void TableViewDialog::reject()
{
    SaveSettings();
    XDialog::reject();
}

void TableViewDialog::closeEvent(QCloseEvent* event)
{
    SaveSettings();
    XDialog::closeEvent(event);
}
