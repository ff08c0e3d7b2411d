// The multi-site Piper dialog's control table: its columns and rows, edits
// that spread over the selected rows, header clicks (colour, symbol, sort)
// and the colour ramp.
#include "layers/chemistry/XPiperDiagramDialog.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "charts/PiperOptions.h"
#include "charts/QInt32Item.h"
#include "charts/SiteTableRows.h"
#include "charts/XColorPicker.h"
#include "charts/XTableWidget.h"
#include "framework/colorRamp.h"
#include "layers/chemistry/XPiperPlot.h"
#include "platform/QtColorPicker.h"

#include <QHeaderView>
#include <QIcon>
#include <QPixmap>

#include <cstdlib>
#include <memory>

namespace {

// A check cell holding 0 or 1 (its value for editing and as check state).
QInt32Item* piperCheckCell(bool on, Qt::ItemFlags flags)
{
    auto* cell = new QInt32Item(on ? 1 : 0, QString());
    cell->setFlags(flags);
    return cell;
}

QColor piperPickerColor(QTableWidget* table, int row)
{
    auto* cell = qobject_cast<XColorPicker*>(table->cellWidget(row, XPiperDiagramDialog::ColorColumn));
    // The result is an invalid QColor when the cell holds no XColorPicker, and
    // ControlTableValueChanged then stores no colour.
    return cell ? cell->m_Picker->currentColor() : QColor();
}

} // namespace

void XPiperDiagramDialog::SetupControlTable(QWidget* page)
{
    // The Symbol cells offer the form's own choices when it sets m_DelegateSymbolNames; otherwise
    // they offer m_SymbolNames.
    buildControlTable(page, m_ColumnLabels, m_ColumnWidths,
                      m_DelegateSymbolNames.isEmpty() ? m_SymbolNames : m_DelegateSymbolNames);
    if (m_HeaderToolTips) {
        m_ControlTable->horizontalHeaderItem(HighlightColumn)
            ->setToolTip(tr("Check this box of a well to highlight its samples."));
        m_ControlTable->horizontalHeaderItem(SiteIdColumn)
            ->setToolTip(tr("This column displays either Well ID or Surface Water Station ID\nWell ID starts with 'W'\n"
                            "Surface Water Station ID starts with 'S'"));
        m_ControlTable->horizontalHeaderItem(SiteNameColumn)
            ->setToolTip(tr("This column displays the names of Wells or Surface Water Stations"));
    }
    // There is one sort flag per column label, all starting at 0. Because a click flips the flag
    // before sorting, the first click on a header sorts descending and the next ascending.
    m_SortOrder.fill(0, m_ColumnLabels.size());
    m_TableReady = false;

    // connectRowSignals connects cellChanged again, and Qt::UniqueConnection makes that second
    // connect do nothing, so each edit still reaches the slot once.
    connectValueSignal(true);
    connectRowSignals(true);
    connect(m_ControlTable, &QTableWidget::cellClicked, this, &XPiperDiagramDialog::ControlTableClicked);
    connect(m_ControlTable->horizontalHeader(), &QHeaderView::sectionClicked, this,
        &XPiperDiagramDialog::ControlTableHeaderClicked);
}

void XPiperDiagramDialog::connectValueSignal(bool on)
{
    if (on)
        connect(m_ControlTable, &QTableWidget::cellChanged, this, &XPiperDiagramDialog::ControlTableValueChanged,
            Qt::UniqueConnection);
    else
        disconnect(m_ControlTable, &QTableWidget::cellChanged, this, &XPiperDiagramDialog::ControlTableValueChanged);
}

void XPiperDiagramDialog::connectRowSignals(bool on)
{
    // The row signals include the value signal, so switching them off silences both cell edits and
    // changes of the current row.
    connectValueSignal(on);
    if (on)
        connect(m_ControlTable, &QTableWidget::currentCellChanged, this,
            &XPiperDiagramDialog::ControlTableCurrentChanged, Qt::UniqueConnection);
    else
        disconnect(m_ControlTable, &QTableWidget::currentCellChanged, this,
            &XPiperDiagramDialog::ControlTableCurrentChanged);
}

void XPiperDiagramDialog::SetControlTableRow(int row, const SiteRow& site)
{
    // These flags are shared by every cell; a cell is editable only where Qt::ItemIsEditable is
    // added, and the comment cell keeps the item's default flags.
    const Qt::ItemFlags shown = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    m_ControlTable->setItem(row, OnColumn, piperCheckCell(site.shown, shown | Qt::ItemIsUserCheckable));
    m_ControlTable->setItem(row, HighlightColumn, piperCheckCell(site.highlighted, shown | Qt::ItemIsUserCheckable));
    // The picker stores its own row and column. Removing or sorting rows makes that stored row
    // stale, and renumberColorPickers corrects it.
    auto* picker = new XColorPicker(m_ControlTable, row, ColorColumn);
    picker->setColor(site.color);
    m_ControlTable->setCellWidget(row, ColorColumn, picker);
    auto* symbol = new QTableWidgetItem;
    // The symbol kind is stored as text in the edit role, so kind 2 is held as "2"; readers turn
    // it back into a number with toInt.
    symbol->setData(Qt::EditRole, QString::number(site.symbolKind));
    symbol->setFlags(shown | Qt::ItemIsEditable);
    m_ControlTable->setItem(row, SymbolColumn, symbol);
    // The identity columns can be selected, not edited.
    for (int i = 0; i < site.identity.size() && SiteIdColumn + i < m_CommentsColumn; ++i) {
        auto* cell = new QTableWidgetItem(site.identity.at(i));
        cell->setFlags(shown);
        m_ControlTable->setItem(row, SiteIdColumn + i, cell);
    }
    m_ControlTable->setItem(row, m_CommentsColumn, new QTableWidgetItem(site.comment));
    m_ControlTable->setRowHeight(row, RowHeight);
}

void XPiperDiagramDialog::PopulateControlTable()
{
    if (!m_ControlTable)
        return;
    // Signals are off while the rows are filled, so setting items counts neither as an edit nor as
    // a row pick.
    connectRowSignals(false);
    const QStringList ids = listedSiteIDs();
    // Rows are first made for every listed id and then trimmed to the sites the collection
    // returned: with 5 ids of which one is unknown, 5 rows are made and 4 are kept.
    m_ControlTable->setRowCount(ids.size());
    int row = 0;
    SiteRow site;
    for (const QString& id : ids) {
        if (siteRow(id, &site))
            SetControlTableRow(row++, site);
    }
    m_ControlTable->setRowCount(row);
    m_ControlTable->viewport()->update();
    connectRowSignals(true);
}

bool XPiperDiagramDialog::InsertRow2ControlTable(const SiteRow& site)
{
    // The duplicate check runs here too, so a caller that skips IsInControlTable still cannot add
    // a second row for the same site.
    if (IsInControlTable(site.id))
        return false;
    connectRowSignals(false);
    // New rows always go at the end, whatever the current sort order.
    const int row = m_ControlTable->rowCount();
    m_ControlTable->insertRow(row);
    SetControlTableRow(row, site);
    connectRowSignals(true);
    return true;
}

bool XPiperDiagramDialog::RemoveRowFromControlTable(const QString& siteID)
{
    for (int row = 0; m_ControlTable && row < m_ControlTable->rowCount(); ++row) {
        if (getSiteID(row) == siteID) {
            // The current row moves without the user choosing a site: no pick follows.
            connectRowSignals(false);
            m_ControlTable->removeRow(row);
            connectRowSignals(true);
            // Every row below the removed one has moved up by one, so the pickers' stored rows are
            // renumbered.
            renumberColorPickers();
            return true;
        }
    }
    return false;
}

void XPiperDiagramDialog::renumberColorPickers()
{
    for (int row = 0; m_ControlTable && row < m_ControlTable->rowCount(); ++row) {
        if (auto* cell = qobject_cast<XColorPicker*>(m_ControlTable->cellWidget(row, ColorColumn)))
            cell->m_Row = row;
    }
}

QString XPiperDiagramDialog::getSiteID(int row) const
{
    return SiteTableRows::idAt(m_ControlTable, row, SiteIdColumn);
}

bool XPiperDiagramDialog::IsInControlTable(const QString& siteID) const
{
    // rowOf gives a negative row when no row holds the id.
    return SiteTableRows::rowOf(m_ControlTable, siteID, SiteIdColumn) >= 0;
}

void XPiperDiagramDialog::updateButtons()
{
    // Export and Save need at least one row; an empty table, or no table at all, disables both
    // buttons.
    const bool rows = m_ControlTable && m_ControlTable->rowCount() > 0;
    pbExport->setEnabled(rows);
    pbSave->setEnabled(rows);
}

// ---- Edits ----

void XPiperDiagramDialog::ControlTableValueChanged(int row, int column)
{
    // While rows are being built or synced, m_Built is false and cell writes are not treated as
    // user edits.
    if (!m_Built)
        return;
    markProjectModified();
    // The value signal is off while other rows are written, so those writes do not re-enter this
    // slot; every path out of the slot switches it back on.
    connectValueSignal(false);
    // An edit of a selected row reaches every selected row.
    const QList<int> targets = isRowSelected(row) ? selectedRows() : QList<int>{ row };
    if (column == OnColumn || column == HighlightColumn) {
        const int value = m_ControlTable->item(row, column)->data(Qt::EditRole).toInt();
        for (int target : targets) {
            storeSiteValue(getSiteID(target), column == OnColumn ? ShownValue : HighlightValue, value);
            // The edited row already shows the value, so only the other targets get a new cell.
            if (target != row)
                m_ControlTable->setItem(target, column, new QInt32Item(value, QString()));
        }
    } else if (column == ColorColumn) {
        const QColor color = piperPickerColor(m_ControlTable, row);
        // An invalid colour makes the target list empty, so no site is recoloured.
        for (int target : color.isValid() ? targets : QList<int>{}) {
            storeSiteValue(getSiteID(target), ColorValue, color);
            if (auto* cell = qobject_cast<XColorPicker*>(m_ControlTable->cellWidget(target, ColorColumn)))
                cell->setColor(color);
        }
    } else if (column == SymbolColumn) {
        const int kind = m_ControlTable->item(row, column)->data(Qt::EditRole).toInt();
        for (int target : targets) {
            storeSiteValue(getSiteID(target), SymbolValue, kind);
            if (target != row)
                m_ControlTable->setItem(target, column, new QTableWidgetItem(QString::number(kind)));
        }
    } else if (column == m_CommentsColumn) {
        // Comments go only to the edited row; they never spread to the other selected rows.
        storeSiteValue(getSiteID(row), CommentValue, m_ControlTable->item(row, column)->text());
    } else {
        // Cells in the identity columns hold nothing that needs storing, so nothing is repainted.
        connectValueSignal(true);
        return;
    }
    if (m_Plot)
        m_Plot->update();
    connectValueSignal(true);
}

void XPiperDiagramDialog::ControlTableHeaderClicked(int column)
{
    if (!m_ControlTable)
        return;
    if (column == ColorColumn) {
        // A cancelled colour dialog gives an invalid colour and leaves every site as it was.
        const QColor color = XPrompt::getColor(Qt::white, nullptr, QString());
        if (!color.isValid())
            return;
        connectValueSignal(false);
        // A header click applies to every row, whether or not it is selected.
        for (int row = 0; row < m_ControlTable->rowCount(); ++row) {
            storeSiteValue(getSiteID(row), ColorValue, color);
            if (auto* cell = qobject_cast<XColorPicker*>(m_ControlTable->cellWidget(row, ColorColumn)))
                cell->setColor(color);
        }
        connectValueSignal(true);
        if (m_Plot)
            m_Plot->update();
        return;
    }
    if (column == SymbolColumn) {
        bool ok = false;
        const QString choice =
            XPrompt::getItem(this, m_SymbolChoiceTitle, tr("Symbol:"), m_SymbolNames, 0, false, &ok);
        if (!ok || choice.isEmpty())
            return;
        // The position of the chosen name in m_SymbolNames is the symbol kind, so the third name
        // gives kind 2.
        const int kind = m_SymbolNames.indexOf(choice);
        connectValueSignal(false);
        for (int row = 0; row < m_ControlTable->rowCount(); ++row) {
            storeSiteValue(getSiteID(row), SymbolValue, kind);
            if (QTableWidgetItem* cell = m_ControlTable->item(row, SymbolColumn))
                cell->setData(Qt::EditRole, QString::number(kind));
        }
        connectValueSignal(true);
        if (m_Plot)
            m_Plot->update();
        return;
    }
    if (column < 0 || column >= m_SortOrder.size())
        return;
    // The current site is remembered by its id, because sorting moves rows.
    m_CurrentSiteID = getSiteID(m_ControlTable->currentRow());
    m_SortOrder[column] = m_SortOrder[column] == 0 ? 1 : 0;
    const bool ready = m_TableReady;
    m_TableReady = false;
    m_ControlTable->sortItems(column, m_SortOrder[column] == 1 ? Qt::DescendingOrder : Qt::AscendingOrder);
    m_ControlTable->clearSelection();
    // After the sort the pickers' stored rows no longer match where they sit, so they are
    // renumbered.
    renumberColorPickers();
    m_ControlTable->setFocus();
    // The remembered site is found again, made current and selected; when there was no current row
    // the id is empty and the search is skipped.
    for (int row = 0; !m_CurrentSiteID.isEmpty() && row < m_ControlTable->rowCount(); ++row) {
        if (getSiteID(row) == m_CurrentSiteID) {
            m_ControlTable->setCurrentCell(row, OnColumn);
            m_ControlTable->selectRow(row);
            break;
        }
    }
    m_TableReady = ready;
}

// ---- Colour ramp ----

void XPiperDiagramDialog::FillColorRampComboBox()
{
    cbSymbolColor->clear();
    // The icon spans the combo's width minus 15 pixels, but at least 1, so a combo narrower than
    // 15 pixels still gets a valid size.
    const QSize iconSize(std::max(1, cbSymbolColor->width() - 15), 15);
    cbSymbolColor->setIconSize(iconSize);
    // Entry 0 is "Random", so ramp r sits at combo index r + 1, and ColorRampComboBoxClicked
    // treats index 0 as random colours.
    cbSymbolColor->addItem(tr("Random"));
    for (int ramp = 0; ramp < m_RampCount; ++ramp) {
        // QIcon keeps its own copy of the pixmap, so the unique_ptr can delete the returned pixmap
        // at the end of each pass.
        std::unique_ptr<QPixmap> pixmap(colorRampPixmap(iconSize.width(), iconSize.height(), colorRamp(ramp)));
        cbSymbolColor->addItem(QIcon(*pixmap), QString());
    }
    if (const PiperOptions* options = diagramOptions())
        cbSymbolColor->setCurrentIndex(options->m_SymbolColorRamp);
}

void XPiperDiagramDialog::ColorRampComboBoxClicked(int i)
{
    if (!m_ControlTable)
        return;
    connectValueSignal(false);
    const int selected = GetSelectedRowCount();
    QList<int> targets;
    // With two or more rows selected only those rows are recoloured; with one row or none
    // selected, every row is.
    if (selected > 1) {
        targets = selectedRows();
    } else {
        for (int row = 0; row < m_ControlTable->rowCount(); ++row)
            targets << row;
    }
    for (int j = 0; j < targets.size(); ++j) {
        // A ramp spreads its colours by position among the targets: with 4 targets, target j gets
        // GetSymbolColors(j, 4). Random instead picks one of 16 indexed colours for each row, so
        // rows can repeat a colour.
        const QColor color = i > 0 ? GetSymbolColors(j, targets.size())
                                   : XUtility::colorByIndex(std::rand() % 16, QColor(Qt::blue));
        if (auto* cell = qobject_cast<XColorPicker*>(m_ControlTable->cellWidget(targets.at(j), ColorColumn)))
            cell->setColor(color);
        storeSiteValue(getSiteID(targets.at(j)), ColorValue, color);
    }
    // The sites' colours are saved with the project: a changed colour is a change to save.
    if (!targets.isEmpty())
        markProjectModified();
    if (m_Plot)
        m_Plot->update();
    connectValueSignal(true);
}
