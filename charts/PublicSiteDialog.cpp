// The shared body of the public-service site dialogs: the two site tables,
// their buttons and count labels, the layout settings and the close.
#include "charts/PublicSiteDialog.h"

#include "framework/XDialogSettings.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>

namespace {
const QString PublicSiteCountText = QStringLiteral("Number of sites in this list: %1");
}

// The group name given here is what restoreLayout and saveSettings use.
PublicSiteDialog::PublicSiteDialog(const char* settingsGroup, QWidget* parent, Qt::WindowFlags flags)
    : XDialog(parent, flags)
    , m_SettingsGroup(settingsGroup)
{
}

PublicSiteDialog::~PublicSiteDialog() = default;

Qt::WindowFlags PublicSiteDialog::layerWindowFlags()
{
    return Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;
}

// Start decides whether initialize runs before the dialog is shown or after; the result is true
// only when the dialog ends accepted.
bool PublicSiteDialog::runForLayer(Start start)
{
    setModal(false);
    if (start == Start::InitializeFirst)
        initialize();
    show();
    if (start == Start::ShowFirst)
        initialize();
    return exec() == QDialog::Accepted;
}

// Must be called before any slot runs, since every slot works through the widget pointers in
// m_Form. The first two columns of both tables get widths of 100 and 150.
void PublicSiteDialog::setForm(const Form& form)
{
    m_Form = form;
    for (QTableWidget* table : { form.found, form.displayed }) {
        table->setColumnWidth(0, 100);
        table->setColumnWidth(1, 150);
    }
    connect(form.autoApply, &QCheckBox::stateChanged, this, &PublicSiteDialog::AutoApplyFiltersStateChanged);
    connect(form.add, &QPushButton::clicked, this, &PublicSiteDialog::addClicked);
    connect(form.addAll, &QPushButton::clicked, this, &PublicSiteDialog::addAllClicked);
    connect(form.remove, &QPushButton::clicked, this, &PublicSiteDialog::removeClicked);
    connect(form.removeAll, &QPushButton::clicked, this, &PublicSiteDialog::removeAllClicked);
    connect(form.ok, &QPushButton::clicked, this, &PublicSiteDialog::accept);
    connect(form.cancel, &QPushButton::clicked, this, &PublicSiteDialog::reject);
    connect(form.found, &QTableWidget::itemSelectionChanged, this, &PublicSiteDialog::filteredSiteSelectionChanged);
}

void PublicSiteDialog::AutoApplyFiltersStateChanged(int state)
{
    // Only checking the box applies the filters; unchecking it does nothing.
    if (state == Qt::Checked)
        applyFiltersClicked();
}

void PublicSiteDialog::filterChanged()
{
    // Filter changes are ignored until m_Initialized is set.
    if (!m_Initialized)
        return;
    // The filter pages are marked even when auto-apply is off.
    markFilterPages();
    if (m_Form.autoApply->isChecked())
        applyFiltersClicked();
}

void PublicSiteDialog::filteredSiteSelectionChanged()
{
    m_Form.add->setEnabled(SiteSelectionTables::hasSelectedRow(m_Form.found));
}

void PublicSiteDialog::displayedSelectionChanged()
{
    m_Form.remove->setEnabled(SiteSelectionTables::hasSelectedRow(m_Form.displayed));
}

void PublicSiteDialog::addClicked()
{
    addFoundRows(true);
}

void PublicSiteDialog::addAllClicked()
{
    addFoundRows(false);
}

void PublicSiteDialog::removeClicked()
{
    removeDisplayedRows(true);
}

void PublicSiteDialog::removeAllClicked()
{
    removeDisplayedRows(false);
}

void PublicSiteDialog::addFoundRows(bool selectedOnly)
{
    // Shows the sites appendMissingSites returns, which are found rows not yet displayed, either
    // only the selected ones or all of them.
    bool cursorSet = XUtility::setWaitCursor();
    showSites(SiteSelectionTables::appendMissingSites(m_Form.found, m_Form.displayed, selectedOnly));
    updateCountLabel(m_Form.displayed);
    // Clearing the selection lets filteredSiteSelectionChanged disable the add button.
    m_Form.found->clearSelection();
    XUtility::restoreCursor(cursorSet);
}

void PublicSiteDialog::removeDisplayedRows(bool selectedOnly)
{
    hideSites(SiteSelectionTables::removeSites(m_Form.displayed, selectedOnly));
    updateCountLabel(m_Form.displayed);
    // The removed rows were the selection, so remove is disabled until a new row is selected.
    m_Form.remove->setEnabled(false);
}

void PublicSiteDialog::updateCountLabel(QTableWidget* table)
{
    // Any table other than the found one updates the displayed table's label.
    QLabel* label = table == m_Form.found ? m_Form.foundCount : m_Form.displayedCount;
    label->setText(PublicSiteCountText.arg(table->rowCount()));
}

void PublicSiteDialog::clearFoundSites()
{
    m_Form.found->setRowCount(0);
    updateCountLabel(m_Form.found);
}

void PublicSiteDialog::restoreLayout()
{
    // Both this and saveSettings use the version group of the dialog's settings name.
    const QString group = XDialogSettings::versionGroup(QLatin1String(m_SettingsGroup));
    XDialogSettings::restoreSplitterSizes(m_Form.splitter, group);
    XDialogSettings::restorePosition(this, group);
}

void PublicSiteDialog::saveSettings()
{
    const QString group = XDialogSettings::versionGroup(QLatin1String(m_SettingsGroup));
    XDialogSettings::savePosition(this, group);
    XDialogSettings::saveSplitterSizes(m_Form.splitter, group);
}

void PublicSiteDialog::acceptChoice()
{
    // acceptChoice and closeEvent both save the layout and emit closed before closing.
    saveSettings();
    emit closed();
    XDialog::accept();
}

void PublicSiteDialog::closeEvent(QCloseEvent* event)
{
    saveSettings();
    emit closed();
    XDialog::closeEvent(event);
}
