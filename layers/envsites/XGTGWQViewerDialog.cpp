// The GeoTracker water-quality viewer: its construction, the analyte and unit lists, the data page
// of the current well and the pick of the table's row on the map.
#include "layers/envsites/XGTGWQViewerDialog.h"

#include "app/XUtility.h"
#include "charts/ScopedWaitCursor.h"
#include "charts/XPlotCurve.h"
#include "charts/XScrollZoomer.h"
#include "charts/XTableWidget.h"
#include "charts/chartOptions.h"
#include "layers/envsites/GTGWQModel.h"
#include "layers/envsites/GTWellTable.h"
#include "layers/envsites/XGTGWQPlot.h"
#include "layers/envsites/XGTWellItem.h"
#include "layers/envsites/ZGTWells.h"
#include "service/DBGTGWQData.h"
#include "service/SeriesFetchScope.h"

#include <QGridLayout>

namespace {
// Whole-column restyles run with the table's signals off; the zoomer keeps a new line colour; the
// table lists the selected wells also while the legend class is hidden.
XGTGWQViewerDialog::Kind gtwqViewerKind()
{
    // Built anew on each call: the well table's quality fields, the collection's quality chart
    // options and this dialog's settings group go to the base together with the column restyle set
    // above.
    XGTGWQViewerDialog::ColumnRestyle restyle;
    restyle.quiet = true;
    restyle.skipEmptyTable = true;
    restyle.keepLinePen = true;
    return { &GTWellTable::QualityFields, &ZGTWells::m_GWQOptions, XGTGWQViewerDialog::settingsGroup(), false, restyle,
        true };
}
} // namespace

// The table timer is wired even without an item, so UpdateDataTable is connected in every case.
// Only with an item is the dialog built and made to listen for wells picked on the map.
XGTGWQViewerDialog::XGTGWQViewerDialog(QWidget* parent, XGTWellItem* item, Qt::WindowFlags flags)
    : GTWellViewerBase(parent, flags, gtwqViewerKind())
{
    connect(&m_TableTimer, &QTimer::timeout, this, &XGTGWQViewerDialog::UpdateDataTable);
    if (!item)
        return;
    InitDialog(item);
    connect(item, &XGTWellItem::WellPickedSignal, this, &XGTGWQViewerDialog::WellPickedSlot);
}

// Disconnects from the item only when one was taken, then saves the settings.
XGTGWQViewerDialog::~XGTGWQViewerDialog()
{
    if (m_Item)
        disconnect(m_Item, &XGTWellItem::WellPickedSignal, this, &XGTGWQViewerDialog::WellPickedSlot);
    saveSettings();
}

// The settings key passed to the base by gtwqViewerKind.
QString XGTGWQViewerDialog::settingsGroup()
{
    return QStringLiteral("XGTGWQViewerDialogGeometry");
}

// The base's close hook, passed on as the dialogClosed signal.
void XGTGWQViewerDialog::announceClosed()
{
    emit dialogClosed();
}

// Runs once. It returns at once without collection data or when m_Ready is already set.
void XGTGWQViewerDialog::InitDialog(XGTWellItem* item)
{
    if (!item || !item->m_WellsData || m_Ready)
        return;
    // Opening is one operation: a well whose results failed to download is not asked again to draw it.
    SeriesFetchScope operation;
    takeItem(item);
    cbShowDubiousData->hide();
    cbLogarithm->hide();
    cbUnit->show();
    labelUnit->show();
    labelUnit->setText(tr(" Unit:"));
    cbAnalyte->setMaxVisibleItems(30);
    QGridLayout* chartGrid = buildPanes(1);
    m_GTPlot = new XGTGWQPlot(m_ChartPage, item, "qwtPlot");
    addPlotAndPages(m_GTPlot, chartGrid);

    // The saved analyte and unit are copied before the lists are refilled. Each is chosen again
    // only if it is in the fresh list; otherwise the combo stays on its first row.
    chartOptions& o = options();
    const QString savedAnalyte = o.m_ExtraText;
    const QString savedUnit = o.m_Unit;
    PopulateAnalyteList();
    // Exact and case-sensitive, so a saved "Benzene" does not choose "benzene".
    const int analyte = cbAnalyte->findText(savedAnalyte, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (analyte >= 0) {
        cbAnalyte->setCurrentIndex(analyte);
        o.m_ExtraText = savedAnalyte;
    }
    // Filled after the analyte is chosen, because the unit statement filters on the analyte
    // combo's text.
    PopulateUnitList();
    const int unit = cbUnit->findText(savedUnit, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (unit >= 0) {
        cbUnit->setCurrentIndex(unit);
        o.m_Unit = savedUnit;
    }
    PopulateControlTable();

    // With an analyte, its results are downloaded and the curves drawn. With an empty list nothing
    // is fetched.
    if (!cbAnalyte->currentText().isEmpty())
        Analyte_Clicked(cbAnalyte->currentIndex());
    if (!m_CurrentWellID.isEmpty()) {
        PopulateData(m_CurrentWellID, true);
        SetCurrentCurve(m_CurrentWellID);
    }
    // The zoom base is taken only after the axes are scaled, so the zoom stack starts from the
    // automatic ranges.
    UpdateAxisScales();
    m_GTPlot->m_Zoomer->setZoomBase(true);
    // activated fires only on a user's choice, so the setCurrentIndex calls above start no
    // download.
    connect(cbAnalyte, QOverload<int>::of(&QComboBox::activated), this, &XGTGWQViewerDialog::Analyte_Clicked);
    connect(cbUnit, QOverload<int>::of(&QComboBox::activated), this, &XGTGWQViewerDialog::Unit_Clicked);
    finishBuilding();
}

// ---- Analytes and units ----

namespace {
// The declaration and the inserts of the listed wells' ids; well ids are integers.
QString gtwqWellTable(const ZGTWells& wells, const QString& currentWellID)
{
    // Builds a T-SQL table variable of well ids. For example, selected wells 12 and 40 with
    // current well "7" give the DECLARE and three INSERTs. A current well that is also selected is
    // inserted twice; the queries' DISTINCT keeps the lists unique. A current id that is not a
    // number becomes 0.
    QString sql = QStringLiteral("DECLARE @t table (WellId int) ");
    for (auto it = wells.m_Wells.cbegin(); it != wells.m_Wells.cend(); ++it) {
        if (it->m_Selected)
            sql += QStringLiteral(" INSERT INTO @t (WellId) VALUES('%1') ").arg(it->m_WellID);
    }
    if (!currentWellID.isEmpty())
        sql += QStringLiteral(" INSERT INTO @t (WellId) VALUES('%1') ").arg(currentWellID.toLongLong());
    return sql;
}
} // namespace

// Empty without collection data; fillFromStatement then empties the combo.
QString XGTGWQViewerDialog::analyteStatement() const
{
    if (!m_Item || !m_Item->m_WellsData)
        return QString();
    return gtwqWellTable(*m_Item->m_WellsData, m_CurrentWellID)
        + QStringLiteral("Use GeoTracker3; select distinct Analyte from GWQView INNER JOIN @t ON [@t].WellId = "
                         "GWQView.WellId;");
}

// Filtered by the analyte combo's current text, quoted through XUtility::sqlString, so the analyte
// must be chosen before this is built.
QString XGTGWQViewerDialog::unitStatement() const
{
    if (!m_Item || !m_Item->m_WellsData)
        return QString();
    return gtwqWellTable(*m_Item->m_WellsData, m_CurrentWellID)
        + QStringLiteral("Use GeoTracker3; select distinct Unit from GWQView INNER JOIN @t ON [@t].WellId = "
                         "GWQView.WellId and GWQView.Analyte = %1;")
              .arg(XUtility::sqlString(cbAnalyte->currentText()));
}

// For example, a combo on "mg/L" that gets the rows "ug/L" and "mg/L" stays on "mg/L". When the
// remembered text is gone, the combo is left on the first new row. An empty statement leaves the
// combo empty.
void XGTGWQViewerDialog::fillFromStatement(QComboBox* combo, const QString& statement)
{
    const QString remembered = combo->count() > 0 ? combo->currentText() : QString();
    const QStringList rows = statement.isEmpty() ? QStringList() : XUtility::getContent(statement, 1, true);
    combo->clear();
    combo->addItems(rows);
    const int found = remembered.isEmpty() ? -1 : combo->findText(remembered, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found >= 0)
        combo->setCurrentIndex(found);
}

void XGTGWQViewerDialog::PopulateAnalyteList()
{
    fillFromStatement(cbAnalyte, analyteStatement());
}

void XGTGWQViewerDialog::PopulateUnitList()
{
    fillFromStatement(cbUnit, unitStatement());
}

// Null without collection data. Otherwise the collection looks the series up by well id and the
// analyte combo's text.
DBGTGWQData* XGTGWQViewerDialog::GetWellData(const QString& wellID)
{
    if (!m_Item || !m_Item->m_WellsData)
        return nullptr;
    return m_Item->m_WellsData->getGWQualityData(wellID, cbAnalyte->currentText());
}

// The order matters. The analyte's results are downloaded for the collection, the units are listed
// for it, the first or kept unit is taken, the current well's series is fetched, and the chart is
// redrawn.
void XGTGWQViewerDialog::Analyte_Clicked(int index)
{
    Q_UNUSED(index);
    if (!m_Item || cbAnalyte->currentText().isEmpty())
        return;
    SeriesFetchScope operation;
    const ScopedWaitCursor cursor;
    m_Item->m_WellsData->downloadGWQualityData(cbAnalyte->currentText());
    PopulateUnitList();
    m_CurrentUnit = cbUnit->currentText();
    GetWellData(m_CurrentWellID);
    applyParameter();
}

// The unit is recorded even when the call returns early, so a later applyParameter uses it.
void XGTGWQViewerDialog::Unit_Clicked(int index)
{
    Q_UNUSED(index);
    m_CurrentUnit = cbUnit->currentText();
    if (!m_Item || cbAnalyte->currentText().isEmpty() || m_CurrentUnit.isEmpty())
        return;
    SeriesFetchScope operation;
    const ScopedWaitCursor cursor;
    options().m_Unit = m_CurrentUnit;
    applyParameter();
}

// The titles go into the options even without a chart. For example, unit "ug/L" gives the y title
// "Measurement [ug/L]". Every curve is then rebuilt, the data page refreshed, the axes and zoom
// base reset, and the current well's curve, or null, handed to the zoomer.
void XGTGWQViewerDialog::applyParameter()
{
    chartOptions& o = options();
    o.m_ExtraText = cbAnalyte->currentText();
    o.m_Title = o.m_ExtraText;
    o.m_TitleY = QStringLiteral("Measurement [") + m_CurrentUnit + QStringLiteral("]");
    if (!m_GTPlot)
        return;
    m_GTPlot->setTitle(o.m_Title);
    m_GTPlot->setAxisTitle(QwtPlot::yLeft, o.m_TitleY);
    RemoveAllCurves();
    PlotSelectedWells();
    PopulateData(m_CurrentWellID, true);
    UpdateAxisScales();
    resetZoomBase();
    m_GTPlot->replot();
    m_GTPlot->m_Zoomer->setCurrentCurve(FindCurve(m_CurrentWellID));
}

// Only the axes change: the curves stay, their selected values are cleared and the zoom stack
// restarts on the new range.
void XGTGWQViewerDialog::TimePeriodChanged()
{
    if (!m_GTPlot)
        return;
    UpdateAxisScales();
    ClearSelectedValues();
    m_GTPlot->replot();
    resetZoomBase();
    m_GTPlot->replot();
}

// ---- Data page and picks ----

bool XGTGWQViewerDialog::showWellData(const QString& id)
{
    // Returns false without a data model, an id or a series for the analyte, and leaves the page
    // as it was. PlotPreviewCurve draws nothing while m_ActiveCurve is set, so the current curves
    // are removed before it.
    DBGTGWQData* series = m_DataModel && !id.isEmpty() ? GetWellData(id) : nullptr;
    if (!series)
        return false;
    const GTWellRecord* record = well(id);
    // A well missing from the collection gives "Well Name = [:]".
    m_WellNameLabel.setText(QStringLiteral("Well Name = [%1:%2]")
                                .arg(record ? record->m_GlobalID : QString(), record ? record->m_WellName : QString()));
    m_DataModel->setSeries(series, &options());
    RemoveCurrentCurves();
    PlotPreviewCurve(id, series);
    return true;
}

// Analytes first, since the unit statement reads the analyte combo.
void XGTGWQViewerDialog::refreshParameterLists()
{
    PopulateAnalyteList();
    PopulateUnitList();
}

void XGTGWQViewerDialog::clearCurrentWell()
{
    if (m_DataModel)
        m_DataModel->setSeries(nullptr, nullptr);
    m_WellNameLabel.clear();
}

// The row is -1 without a table. The id is stored even when empty, so a blank row clears the
// current well without any pick.
void XGTGWQViewerDialog::UpdateDataTable()
{
    const QString id = getWellID(m_WellTable ? m_WellTable->currentRow() : -1);
    m_CurrentWellID = id;
    if (id.isEmpty() || !m_Item)
        return;
    // The pick reaches every open viewer of the collection: one operation for all of them.
    SeriesFetchScope operation;
    m_Item->FeaturePicked(id, -1);
}
