// The NWIS series viewers' "Sites" table (one row per selected,
// displayed site with its curve settings), the sites that the layer adds and
// removes, the downloads of their series and the "Data" table of the current site.
#include "layers/nwis/XNWISSeriesViewer.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "charts/XColorPicker.h"
#include "charts/XPlotCurve.h"
#include "charts/XScrollZoomer.h"
#include "charts/XTableWidget.h"
#include "layers/envsites/GTWellTable.h"
#include "layers/nwis/NWISSeriesModel.h"
#include "layers/nwis/NWISTimeSeries.h"
#include "layers/nwis/NWISTimeSeriesRetriever.h"
#include "layers/nwis/XNWISSeriesPlot.h"
#include "layers/nwis/XNWISItem.h"
#include "layers/nwis/ZNWISData.h"

#include <QHeaderView>
#include <qwt_symbol.h>

namespace {
void markNWISTableModified()
{
    // The project is flagged modified before any change to the table, even when that change is
    // later refused.
    if (g_AppData)
        g_AppData->m_Modified = true;
}
} // namespace

void XNWISSeriesViewer::BuildControlTable()
{
    // There are eight columns, matching ControlColumnCount, and their order fixes the
    // ControlColumn values 0 to 3.
    GTWellTable::configure(pControlTable, { tr("On"), tr("Line Color"), tr("Symbol"), tr("Symbol Color"),
        tr("Site ID"), tr("Site Name"), tr("Longitude"), tr("Latitude") }, { 24, 80, 80, 80, 200, 250, 100, 100 });
    pControlTable->verticalHeader()->setFixedWidth(22);
    // A zero in this state means the next click on that column sorts it descending.
    std::fill(std::begin(m_SortDescending), std::end(m_SortDescending), 0);
    // m_Ready stays false until InitViewer ends, so cell events during the build neither pick nor
    // edit.
    m_Ready = false;
    connectCellSignals(true);
    connect(pControlTable, &QTableWidget::cellClicked, this, &XNWISSeriesViewer::ControlTableClicked);
    connect(pControlTable->horizontalHeader(), &QHeaderView::sectionClicked, this,
        &XNWISSeriesViewer::ControlTableHeaderClicked);
}

void XNWISSeriesViewer::SetControlTableHeaders()
{
    const QStringList texts = { tr("On"), tr("Line Color"), tr("Symbol"), tr("Symbol Color"), tr("Site ID"),
        tr("Site Name"), tr("Longitude"), tr("Latitude") };
    for (int column = 0; column < texts.size(); ++column) {
        // A column without a header item is left as it is.
        if (QTableWidgetItem* header = pControlTable->horizontalHeaderItem(column))
            header->setText(texts.at(column));
    }
}

void XNWISSeriesViewer::connectCellSignals(bool on)
{
    if (on) {
        // UniqueConnection keeps repeated calls with true from stacking connections. Turning the
        // connections off around programmatic fills keeps those fills from writing into styles or
        // starting the pick timer.
        connect(pControlTable, &QTableWidget::cellChanged, this, &XNWISSeriesViewer::ControlTableValueChanged,
            Qt::UniqueConnection);
        connect(pControlTable, &QTableWidget::currentCellChanged, this,
            &XNWISSeriesViewer::ControlTableCurrentChanged, Qt::UniqueConnection);
    } else {
        disconnect(pControlTable, &QTableWidget::cellChanged, this, &XNWISSeriesViewer::ControlTableValueChanged);
        disconnect(pControlTable, &QTableWidget::currentCellChanged, this,
            &XNWISSeriesViewer::ControlTableCurrentChanged);
    }
}

void XNWISSeriesViewer::InsertRow2ControlTable(int row, NWISSite& s)
{
    const SiteStyle style = styleOf(s);
    GTWellTable::fillCurveCells(pControlTable, row, style.shown, style.line, style.symbol, style.symbolColor);
    GTWellTable::fillTextCells(pControlTable, row, { s.m_SiteID, s.m_SiteName, GTWellTable::degreesText(s.m_Longitude),
        GTWellTable::degreesText(s.m_Latitude) });
}

void XNWISSeriesViewer::PopulateControlTable()
{
    if (!m_Data)
        return;
    connectCellSignals(false);
    // The row count comes from the selected-site count. The row < count test keeps the fill from
    // writing past the rows that were made.
    const int count = m_Data->SelectedSiteCount();
    pControlTable->setRowCount(count);
    int row = 0;
    for (NWISSite& s : m_Data->m_Sites) {
        if (row >= count)
            break;
        if (s.m_Selected && s.m_Displayed)
            InsertRow2ControlTable(row++, s);
    }
    pControlTable->repaint();
    connectCellSignals(true);
}

bool XNWISSeriesViewer::IsSiteInControlTable(QString siteID)
{
    return GTWellTable::rowOf(pControlTable, siteID) >= 0;
}

bool XNWISSeriesViewer::AddSite(QString siteID)
{
    NWISSite* s = site(siteID);
    // An unknown site, or one already in the table, adds nothing and returns false.
    if (!s || IsSiteInControlTable(siteID))
        return false;
    connectCellSignals(false);
    const int row = pControlTable->rowCount();
    pControlTable->insertRow(row);
    InsertRow2ControlTable(row, *s);
    connectCellSignals(true);
    return true;
}

void XNWISSeriesViewer::addRows(const QStringList& siteIDs)
{
    pControlTable->hide();
    for (const QString& id : siteIDs) {
        // m_Ready is false around each AddSite, so the current-cell changes it causes start no
        // pick.
        m_Ready = false;
        markNWISTableModified();
        AddSite(id);
        m_Ready = true;
    }
    pControlTable->show();
}

bool XNWISSeriesViewer::RemoveRowFromControlTable(QString siteID)
{
    const int row = GTWellTable::rowOf(pControlTable, siteID);
    if (row < 0)
        return false;
    // The current row moves without the user choosing a site: no pick.
    connectCellSignals(false);
    pControlTable->removeRow(row);
    connectCellSignals(true);
    GTWellTable::renumberPickers(pControlTable);
    return true;
}

bool XNWISSeriesViewer::SetCurrentRowOnControlTable(QString siteID)
{
    const int row = GTWellTable::rowOf(pControlTable, siteID);
    // A missing row, or one that is already current, leaves the table unchanged and returns false.
    if (row < 0 || row == pControlTable->currentRow())
        return false;
    pControlTable->setCurrentCell(row, OnColumn);
    pControlTable->selectRow(row);
    return true;
}

bool XNWISSeriesViewer::RemoveSite(QString siteID)
{
    // With m_Ready false, the row removal and curve removal start no pick. The result is always
    // true, even for a site that has no row.
    m_Ready = false;
    markNWISTableModified();
    RemoveRowFromControlTable(siteID);
    RemoveCurve(siteID);
    m_Ready = true;
    return true;
}

bool XNWISSeriesViewer::RemoveSites(QStringList siteIDs)
{
    markNWISTableModified();
    for (const QString& id : qAsConst(siteIDs))
        RemoveRowFromControlTable(id);
    // The rows are removed one by one, then all the curves in a single RemoveCurves call.
    RemoveCurves(siteIDs);
    return true;
}

void XNWISSeriesViewer::RemoveSitesAndRefresh(QStringList siteIDs)
{
    pControlTable->hide();
    for (const QString& id : qAsConst(siteIDs))
        RemoveRowFromControlTable(id);
    RemoveCurves(siteIDs);
    RefreshChart();
    pControlTable->show();
}

bool XNWISSeriesViewer::SiteCurvesShown(NWISSite& site)
{
    return styleOf(site).shown;
}

// ---- Edits of the table ----

void XNWISSeriesViewer::ControlTableClicked(int row, int column)
{
    Q_UNUSED(column);
    // Only a click on a row other than the current one (re)starts the pick timer.
    if (m_Ready && row != pControlTable->currentRow())
        m_TableTimer->start();
}

void XNWISSeriesViewer::ControlTableCurrentChanged(int currentRow, int currentColumn, int previousRow,
    int previousColumn)
{
    Q_UNUSED(currentColumn);
    Q_UNUSED(previousColumn);
    if (m_Ready && currentRow != previousRow)
        m_TableTimer->start();
}

void XNWISSeriesViewer::redrawSite(const QString& siteID)
{
    // The old curves are removed before PlotWell draws the site in its new style. The main curve,
    // which may be null, becomes the zoomer's current curve.
    RemoveCurve(siteID);
    XPlotCurve* main = PlotWell(siteID);
    if (m_SeriesPlot) {
        m_SeriesPlot->m_Zoomer->setCurrentCurve(main);
        m_SeriesPlot->replot();
    }
}

void XNWISSeriesViewer::ControlTableValueChanged(int row, int column)
{
    markNWISTableModified();
    if (!m_Initialised || !m_SeriesPlot)
        return;
    const QString id = siteIdOfRow(row);
    NWISSite* s = site(id);
    if (!s)
        return;
    // The style fields are references into the site record, so each assignment below changes the
    // site itself.
    const SiteStyle style = styleOf(*s);
    switch (column) {
    case OnColumn:
        // Switching a site on plots it and makes its main curve current. Switching it off removes
        // all its curves, including a black daily one.
        style.shown = pControlTable->item(row, column)->data(Qt::EditRole).toInt();
        if (style.shown)
            m_SeriesPlot->m_Zoomer->setCurrentCurve(PlotWell(id));
        else
            RemoveCurve(id);
        // A zoomed view keeps its zoom and is only redrawn; otherwise the scales and the zoom base
        // are renewed.
        if (zoomedIn()) {
            m_SeriesPlot->replot();
        } else {
            UpdateAxisScales();
            m_SeriesPlot->m_Zoomer->setZoomBase(true);
        }
        return;
    case LineColorColumn:
        style.line = GTWellTable::pickerColor(pControlTable, row, column);
        break;
    case SymbolColumn:
        style.symbol = pControlTable->item(row, column)->data(Qt::EditRole).toInt();
        break;
    case SymbolColorColumn:
        style.symbolColor = GTWellTable::pickerColor(pControlTable, row, column);
        break;
    default:
        return;
    }
    // Style edits of a site that is switched off are stored without redrawing, and they show when
    // the site is switched on.
    if (style.shown)
        redrawSite(id);
}

void XNWISSeriesViewer::ControlTableHeaderClicked(int column)
{
    if (!m_SeriesPlot)
        return;
    if (column == LineColorColumn || column == SymbolColorColumn) {
        const QColor color = XPrompt::getColor(Qt::white, this, QString());
        // A cancelled colour dialog gives an invalid colour and changes nothing.
        if (!color.isValid())
            return;
        for (int row = 0; row < pControlTable->rowCount(); ++row) {
            const QString id = siteIdOfRow(row);
            NWISSite* s = site(id);
            if (!s)
                continue;
            const SiteStyle style = styleOf(*s);
            if (column == LineColorColumn) {
                style.line = color;
            } else {
                // The main curve's symbol takes the new colour directly, whether or not the site
                // is shown.
                GTWellTable::restyleSymbol(FindSiteCurve(id, false), -1, color);
                style.symbolColor = color;
            }
            // The picker reports its new colour as its cell's change, which
            // draws a shown site's curves again.
            if (auto* picker = qobject_cast<XColorPicker*>(pControlTable->cellWidget(row, column)))
                picker->setColor(color);
        }
        m_SeriesPlot->replot();
        return;
    }
    if (column == SymbolColumn) {
        if (const std::optional<int> index = GTWellTable::chooseSymbol(this, m_SymbolNames)) {
            // Every row's symbol cell gets the chosen index. Each change fires cellChanged, and
            // ControlTableValueChanged redraws the shown sites.
            for (int row = 0; row < pControlTable->rowCount(); ++row)
                pControlTable->item(row, SymbolColumn)->setData(Qt::EditRole, QString::number(*index));
        }
        // symbolsChosen and the replot also run when the symbol choice is cancelled.
        symbolsChosen();
        m_SeriesPlot->replot();
        return;
    }
    // Sorting: the first click on a column sorts it descending, the next ascending.
    m_CurrentSiteID = siteIdOfRow(pControlTable->currentRow());
    // The sort order alternates per column. The first click on a column sorts it descending and
    // sets its state to 1; the next click sorts it ascending and resets the state to 0.
    const bool descending = m_SortDescending[column] == 0;
    m_SortDescending[column] = descending ? 1 : 0;
    connectCellSignals(false);
    // The cell signals are off during the sort, so the moving rows start no pick. m_CurrentSiteID
    // is passed so the sort keeps that site's row.
    GTWellTable::sortKeepingWell(pControlTable, column, descending, m_CurrentSiteID);
    connectCellSignals(true);
}

// ---- Downloads ----

void XNWISSeriesViewer::RequestData(QString siteID)
{
    if (m_Data && m_Data->m_Retriever)
        m_Data->m_Retriever->Retrieve(this, { siteID });
    // The scales are renewed at once, before any data arrives, unless the view is zoomed.
    rescaleUnlessZoomed();
}

void XNWISSeriesViewer::RequestAllData()
{
    if (!m_Data)
        return;
    QStringList selected;
    for (const NWISSite& s : qAsConst(m_Data->m_Sites)) {
        // Every selected site is requested, whether or not it is displayed.
        if (s.m_Selected)
            selected << s.m_SiteID;
    }
    if (m_Data->m_Retriever)
        m_Data->m_Retriever->Retrieve(this, selected);
    rescaleUnlessZoomed();
}

void XNWISSeriesViewer::dataReceived(QString location)
{
    NWISSite* s = site(location);
    // Arrivals for unknown sites, and arrivals that left no series, are ignored.
    if (!s || !m_Data->m_Series.contains(location))
        return;
    // An unselected site gets black curves, and a selected site that is switched on gets coloured
    // ones. A selected site that is switched off is not drawn.
    if (!s->m_Selected) {
        PlotCurrentDailyValues(location);
        PlotCurrentFieldMeasurements(location);
    } else if (styleOf(*s).shown) {
        PlotWell(location);
    }
    if (m_SeriesPlot && !zoomedIn()) {
        UpdateAxisScales();
        m_SeriesPlot->m_Zoomer->setZoomBase(true);
    }
    // Only the site picked on the item fills the data table and becomes current on the chart.
    if (m_Item && location == m_Item->m_PickedSiteID) {
        PopulateData(location, true);
        SetCurrentSiteCurves(location);
    }
    if (m_SeriesPlot)
        m_SeriesPlot->replot();
}

// ---- The data table ----

void XNWISSeriesViewer::PopulateData(QString SiteID)
{
    PopulateData(SiteID, false);
}

void XNWISSeriesViewer::PopulateData(QString SiteID, bool enforce)
{
    // Without enforce, an empty ID or the current site is skipped. enforce bypasses that test, but
    // a missing model or site still stops the fill.
    if (!enforce && (!m_Model || SiteID.isEmpty() || SiteID == m_CurrentSiteID))
        return;
    const NWISSite* s = site(SiteID);
    if (!m_Model || !s)
        return;
    const QList<NWISTimeSeries*> all = m_Data->seriesOf(SiteID);
    // A site without series gets a download request, and the table and label are left as they
    // were.
    if (all.isEmpty()) {
        RequestData(SiteID);
        return;
    }
    bool cursor = XUtility::setWaitCursor();
    QString label = QStringLiteral("Site ID = [") + SiteID + QStringLiteral("]  ");
    if (!s->m_SiteName.isEmpty())
        label += QStringLiteral("Site Name = [") + s->m_SiteName + QStringLiteral("]");
    DataLabel->setText(label);
    bool first = true;
    for (const NWISTimeSeries* series : all) {
        // first is true only for the first series of the site, and every series goes into the
        // model with the layer's chart options.
        m_Model->AppendSeries(series, &options(), first);
        first = false;
    }
    // The black curves of the previous site are removed, and new ones are drawn for this site when
    // it is not selected.
    RemoveCurrentCurves();
    PlotCurrentDailyValues(SiteID);
    PlotCurrentFieldMeasurements(SiteID);
    if (m_SeriesPlot)
        m_SeriesPlot->replot();
    XUtility::restoreCursor(cursor);
}
