// The single-site Piper dialog's control table: one row per sample of the
// current period, edits that spread over the selected rows, the "Sample ID"
// header's colour for every row and the colour ramp over the rows.
#include "layers/chemistry/XIndividualSitePiperDiagramDialog.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "charts/PiperSampleSetting.h"
#include "charts/QInt32Item.h"
#include "charts/XColorPicker.h"
#include "charts/XTableWidget.h"
#include "framework/colorRamp.h"
#include "layers/chemistry/XIndividualSitePiperPlot.h"
#include "platform/QtColorPicker.h"
#include "service/DBPiperDiagramData.h"
#include "service/ZTimePeriod.h"

#include <QHeaderView>
#include <QIcon>
#include <QPixmap>

#include <cstdlib>
#include <memory>

namespace {

// A check cell holding 0 or 1 (its value for editing and as check state).
QInt32Item* sampleCheckCell(int value)
{
    // Any non-zero value is stored as 1.
    auto* cell = new QInt32Item(value != 0 ? 1 : 0, QString());
    cell->setFlags(Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    return cell;
}

XColorPicker* samplePicker(QTableWidget* table, int row)
{
    // Null when the cell holds no widget or a widget of another kind.
    return qobject_cast<XColorPicker*>(table->cellWidget(row, XIndividualSitePiperDiagramDialog::ColorColumn));
}

bool sampleInPeriod(const SampleResultForPiperDiagram& sample, const ZTimePeriod& period)
{
    // Both ends are inclusive, and times are in milliseconds.
    return sample.SampleDateTime >= period.m_StartMilliseconds && sample.SampleDateTime <= period.m_EndMilliseconds;
}

} // namespace

void XIndividualSitePiperDiagramDialog::SetupControlTable(QWidget* page)
{
    const QStringList labels = { tr("On"), tr("Highlight"), tr("Symbol Color"), tr("Symbol"), tr("Sample ID"),
        tr("Sample Date"), tr("Comments") };
    // The comments column's width comes from m_CommentsWidth, which collection forms may set.
    buildControlTable(page, labels, { 24, 24, 85, 85, 80, 85, m_CommentsWidth }, m_SymbolNames);
    connectValueSignal(true);
    connect(m_ControlTable->horizontalHeader(), &QHeaderView::sectionClicked, this,
        &XIndividualSitePiperDiagramDialog::ControlTableHeaderClicked);
}

void XIndividualSitePiperDiagramDialog::connectValueSignal(bool on)
{
    // UniqueConnection keeps repeated "on" calls from delivering an edit twice. Callers turn the
    // signal off while they change cells themselves, so their changes do not re-enter
    // ControlTableValueChanged.
    if (on)
        connect(m_ControlTable, &QTableWidget::cellChanged, this,
            &XIndividualSitePiperDiagramDialog::ControlTableValueChanged, Qt::UniqueConnection);
    else
        disconnect(m_ControlTable, &QTableWidget::cellChanged, this,
            &XIndividualSitePiperDiagramDialog::ControlTableValueChanged);
}

void XIndividualSitePiperDiagramDialog::PopulateControlTable(QString siteKey)
{
    QMap<QString, PiperSampleSetting>* sampleMap = sampleSettings();
    if (!m_ControlTable || !sampleMap)
        return;
    const DBPiperDiagramData* data = GetSiteData(siteKey);
    const ZTimePeriod* period =
        g_AppData ? g_AppData->m_DBTimePeriod.getTimePeriod(g_AppData->m_TimePeriodID) : nullptr;
    // Without a retriever or a current period there is no sample to list.
    int count = 0;
    // The first pass only counts in-period samples to size the table. When none are found, the
    // table is left with zero rows and the colour ramp is not touched.
    for (std::size_t i = 0; data && period && i < data->m_Records.size(); ++i)
        count += sampleInPeriod(data->m_Records[i], *period) ? 1 : 0;
    m_ControlTable->setRowCount(count);
    if (count == 0)
        return;

    bool cursor = XUtility::setWaitCursor();
    connectValueSignal(false);
    m_ControlTable->clearContents();
    // -1 means the site has no ramp yet and takes the combo's current choice. Otherwise the combo
    // is set to the site's stored choice.
    if (int* ramp = siteColorRamp(siteKey)) {
        if (*ramp == -1)
            *ramp = cbSymbolColor->currentIndex();
        else
            cbSymbolColor->setCurrentIndex(*ramp);
    }
    // The table stays hidden while it is filled and is shown once all rows are in.
    m_ControlTable->hide();
    QMap<QString, PiperSampleSetting>& settings = *sampleMap;
    // Default colours are spread over all the site's records, not only those in the period.
    // Example: with 10 records and 4 in period, rows 0 to 3 take colours 0 to 3 of 10.
    const int total = static_cast<int>(data->m_Records.size());
    const Qt::ItemFlags fixed = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    int row = 0;
    for (const SampleResultForPiperDiagram& sample : data->m_Records) {
        if (!sampleInPeriod(sample, *period))
            continue;
        const QString key = QString::number(sample.SampleID);
        auto it = settings.find(key);
        // A sample seen for the first time gets default settings that are stored in the
        // collection's map, so later edits persist.
        if (it == settings.end()) {
            PiperSampleSetting fresh;
            fresh.m_Color = GetSymbolColors(row, total);
            it = settings.insert(key, fresh);
        }
        const PiperSampleSetting& setting = it.value();
        m_ControlTable->setItem(row, OnColumn, sampleCheckCell(setting.m_Shown));
        m_ControlTable->setItem(row, HighlightColumn, sampleCheckCell(setting.m_Highlighted));
        auto* picker = new XColorPicker(m_ControlTable, row, ColorColumn);
        picker->setColor(setting.m_Color);
        m_ControlTable->setCellWidget(row, ColorColumn, picker);
        auto* symbol = new QTableWidgetItem(QString::number(setting.m_SymbolKind));
        symbol->setFlags(fixed | Qt::ItemIsEditable);
        m_ControlTable->setItem(row, SymbolColumn, symbol);
        auto* id = new QTableWidgetItem(key);
        id->setFlags(fixed);
        m_ControlTable->setItem(row, SampleIdColumn, id);
        // The stored time is in milliseconds, so it is divided by 1000 for the seconds-based
        // conversion.
        auto* date = new QTableWidgetItem(XUtility::secondsToDateTime(sample.SampleDateTime / 1000.0)
                                              .toString(QStringLiteral("MM/dd/yyyy hh:mm:ss")));
        date->setFlags(fixed);
        m_ControlTable->setItem(row, SampleDateColumn, date);
        m_ControlTable->setItem(row, CommentsColumn, new QTableWidgetItem(setting.m_Comment));
        m_ControlTable->setRowHeight(row, RowHeight);
        ++row;
    }
    m_ControlTable->show();
    connectValueSignal(true);
    XUtility::restoreCursor(cursor);
}

QString XIndividualSitePiperDiagramDialog::SampleIdOfRow(int row) const
{
    if (!m_ControlTable || row < 0 || row >= m_ControlTable->rowCount())
        return QString();
    const QTableWidgetItem* item = m_ControlTable->item(row, SampleIdColumn);
    return item ? item->text() : QString();
}

PiperSampleSetting* XIndividualSitePiperDiagramDialog::rowSetting(int row) const
{
    QMap<QString, PiperSampleSetting>* settings = sampleSettings();
    // operator[] makes a missing setting with the defaults.
    return settings ? &(*settings)[SampleIdOfRow(row)] : nullptr;
}

bool XIndividualSitePiperDiagramDialog::SetCurrentRowOnControlTable(QString SampleID)
{
    if (!m_ControlTable)
        return false;
    // The selection is cleared first, so a miss leaves no row selected.
    m_ControlTable->clearSelection();
    for (int row = 0; row < m_ControlTable->rowCount(); ++row) {
        if (SampleIdOfRow(row) == SampleID) {
            m_ControlTable->selectRow(row);
            return true;
        }
    }
    return false;
}

// ---- Edits ----

void XIndividualSitePiperDiagramDialog::ControlTableValueChanged(int row, int column)
{
    if (!m_ControlTable || row < 0 || row >= m_ControlTable->rowCount())
        return;
    // Any valid change marks the project as modified, even in columns that change no setting.
    markProjectModified();
    // The signal is off while other rows are rewritten; otherwise each setItem would re-enter this
    // slot.
    connectValueSignal(false);
    PiperSampleSetting* edited = rowSetting(row);
    // An edit of a selected row reaches every selected row; comments stay on their row.
    const QList<int> targets = isRowSelected(row) ? selectedRows() : QList<int>{ row };
    bool repaint = true;
    switch (column) {
    case OnColumn:
    case HighlightColumn: {
        const int value = m_ControlTable->item(row, column)->data(Qt::EditRole).toInt();
        for (int target : targets) {
            if (PiperSampleSetting* setting = target == row ? edited : rowSetting(target))
                (column == OnColumn ? setting->m_Shown : setting->m_Highlighted) = value;
            // The edited row already shows the new value; only the other rows get new cells.
            if (target != row)
                m_ControlTable->setItem(target, column, sampleCheckCell(value));
        }
        break;
    }
    case ColorColumn: {
        XColorPicker* picker = samplePicker(m_ControlTable, row);
        // A colour cell without a picker changes nothing and does not repaint.
        if (!picker) {
            repaint = false;
            break;
        }
        const QColor color = picker->m_Picker->currentColor();
        for (int target : targets) {
            if (PiperSampleSetting* setting = target == row ? edited : rowSetting(target))
                setting->m_Color = color;
            if (XColorPicker* cell = samplePicker(m_ControlTable, target))
                cell->setColor(color);
        }
        break;
    }
    case SymbolColumn: {
        const int kind = m_ControlTable->item(row, column)->data(Qt::EditRole).toInt();
        for (int target : targets) {
            if (PiperSampleSetting* setting = target == row ? edited : rowSetting(target))
                setting->m_SymbolKind = kind;
            if (target != row) {
                auto* cell = new QTableWidgetItem(QString::number(kind));
                cell->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable);
                m_ControlTable->setItem(target, column, cell);
            }
        }
        break;
    }
    case CommentsColumn:
        if (edited)
            edited->m_Comment = m_ControlTable->item(row, column)->text();
        break;
    // The ID and date columns hold no settings, so edits there neither store nor repaint.
    default:
        repaint = false;
        break;
    }
    if (repaint && m_Plot)
        m_Plot->repaint();
    connectValueSignal(true);
}

void XIndividualSitePiperDiagramDialog::ControlTableHeaderClicked(int column)
{
    if (column == SampleIdColumn)
        chooseColorForAllRows();
}

void XIndividualSitePiperDiagramDialog::chooseColorForAllRows()
{
    if (!m_ControlTable)
        return;
    // A cancelled colour dialog gives an invalid colour, and nothing changes.
    const QColor color = XPrompt::getColor(Qt::white, nullptr, QString());
    if (!color.isValid())
        return;
    // The pickers report their change as edits of their rows, which mark the project modified.
    for (int row = 0; row < m_ControlTable->rowCount(); ++row) {
        if (PiperSampleSetting* setting = rowSetting(row))
            setting->m_Color = color;
        if (XColorPicker* cell = samplePicker(m_ControlTable, row))
            cell->setColor(color);
    }
    if (m_Plot)
        m_Plot->update();
}

// ---- Colour ramp ----

void XIndividualSitePiperDiagramDialog::FillColorRampComboBox()
{
    cbSymbolColor->clear();
    // The icons take the combo's width less 15 pixels, but at least 1.
    const QSize iconSize(std::max(1, cbSymbolColor->width() - 15), 15);
    cbSymbolColor->setIconSize(iconSize);
    // "Random" is index 0, so ramp r is shown at combo index r + 1.
    cbSymbolColor->addItem(tr("Random"));
    for (int ramp = 0; ramp < 58; ++ramp) {
        // The pixmap returned by colorRampPixmap is freed once the icon has taken it.
        std::unique_ptr<QPixmap> pixmap(colorRampPixmap(iconSize.width(), iconSize.height(), colorRamp(ramp)));
        cbSymbolColor->addItem(QIcon(*pixmap), QString());
    }
}

void XIndividualSitePiperDiagramDialog::ColorRampComboBoxClicked(int i)
{
    if (!m_ControlTable)
        return;
    // The site stores the combo index as its ramp choice.
    if (int* ramp = siteColorRamp(m_CurrentSiteID))
        *ramp = i;
    connectValueSignal(false);
    const int selected = GetSelectedRowCount();
    QList<int> targets;
    // With two or more rows selected, only those rows are recoloured and the colours spread over
    // their count. Example: 3 selected rows take colours 0, 1 and 2 of 3. Otherwise every row is
    // recoloured.
    if (selected >= 2) {
        targets = selectedRows();
    } else {
        for (int row = 0; row < m_ControlTable->rowCount(); ++row)
            targets << row;
    }
    const int count = selected >= 2 ? selected : m_ControlTable->rowCount();
    for (int j = 0; j < targets.size(); ++j) {
        // "Random" gives each row one of 16 indexed colours, drawn with std::rand.
        const QColor color =
            i != 0 ? GetSymbolColors(j, count) : XUtility::colorByIndex(std::rand() % 16, QColor(Qt::blue));
        if (XColorPicker* cell = samplePicker(m_ControlTable, targets.at(j)))
            cell->setColor(color);
        if (PiperSampleSetting* setting = rowSetting(targets.at(j)))
            setting->m_Color = color;
    }
    // The samples' colours and the site's ramp are saved with the project: a change to save.
    markProjectModified();
    if (m_Plot)
        m_Plot->repaint();
    connectValueSignal(true);
}
