// The surface-water quality viewer's parameter list (the analytes measured at the listed stations),
// the measurement-method choice, its "Data" page (the current station's results in QVSWQModel
// behind XQVSWQProxyModel) and its export.
#include "layers/surfacewater/XSWQViewerDialog.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "charts/chartOptions.h"
#include "framework/XTableView.h"
#include "layers/surfacewater/QVSWQModel.h"
#include "layers/surfacewater/XQVSWQProxyModel.h"
#include "layers/surfacewater/XSWQPlot.h"
#include "layers/surfacewater/XSWQReportDialog.h"
#include "layers/surfacewater/XSWQZoomer.h"
#include "layers/surfacewater/ZSWStationData.h"
#include "service/DBGetMappedList.h"
#include "service/DBSWQData.h"
#include "service/SeriesFetchScope.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>

namespace {
// One station of the analyte list's table variable; only ids that are numbers are written.
QString swqStationRow(const QString& id)
{
    bool number = false;
    const int value = id.toInt(&number);
    return number ? QStringLiteral(" INSERT INTO @t (SWStationID) VALUES('%1') ").arg(value) : QString();
}
} // namespace

// The proxy sits between the results model and the table; whenever the model reports changed
// series data, the curve is replotted.
void XSWQViewerDialog::buildDataPage(QWidget* page)
{
    m_Model = new QVSWQModel(this);
    m_ProxyModel = new XQVSWQProxyModel(this);
    m_ProxyModel->setSourceModel(m_Model);
    buildDataTable(page, m_ProxyModel, QVSWQModel::DateTimeColumn, m_Model->m_ColumnWidths, false);
    setDataColumnHidden(QVSWQModel::SampleResultIdColumn, true);
    // The dubious column is shown only to a user holding DubiousRole.
    setDataColumnHidden(QVSWQModel::DubiousColumn, !RecordTableModel::userHoldsRole(RecordTableModel::DubiousRole));
    connect(m_Model, &QVSWQModel::TimeSeriesDataChanged, this, &XSWQViewerDialog::ReplotCurve);
}

// One batch: a table variable filled with every selected and displayed station of the collection
// plus the current station, then each analyte with a sample result at any of them, once per
// analyte and sorted by name. With no station listed the join finds nothing and the list is empty.
QString XSWQViewerDialog::analyteListSql() const
{
    QString sql = QStringLiteral("DECLARE @t table (SWStationID int) ");
    if (m_Collection) {
        for (auto it = m_Collection->m_Stations.cbegin(); it != m_Collection->m_Stations.cend(); ++it) {
            if (it->Selected && it->Displayed)
                sql += swqStationRow(QString::number(it->SWStationID));
        }
    }
    // The picked feature may belong to another layer: only a station of this collection counts.
    if (!m_CurrentStationID.isEmpty() && collectionStation(m_CurrentStationID))
        sql += swqStationRow(m_CurrentStationID);
    sql += QStringLiteral(" SELECT a.AnalyteId, a.Name FROM  Analyte AS a ")
        + QStringLiteral(" INNER JOIN SWSampleResult AS sr ON a.AnalyteId = sr.AnalyteId ")
        + QStringLiteral(" INNER JOIN [SWSample] AS s  ON sr.SWSampleId = s.ID ")
        + QStringLiteral(" INNER JOIN @t ON [@t].SWStationID = s.SWStationID ")
        + QStringLiteral(" group by a.AnalyteId, a.Name ORDER BY a.Name");
    return sql;
}

void XSWQViewerDialog::PopulateAnalyteList()
{
    // Taken before the box is refilled so the user's parameter can be chosen again; an empty box
    // remembers nothing.
    const QString remembered = cbAnalyte->count() > 0 ? cbAnalyte->currentText() : QString();
    DBGetMappedList list;
    list.m_SQL = analyteListSql();
    list.m_Tables = QStringList{ "Analyte", "SWSampleResult", "SWSample" };
    list.m_CacheStore = g_AppData ? g_AppData->m_Cache : nullptr;
    // The key holds the whole query, so each different set of stations is cached on its own.
    list.m_CacheKey = QStringLiteral("AnalyteListSWQViewer_") + list.m_SQL;
    list.execute(true);
    m_AnalyteNames = list.m_Names;
    m_AnalyteIDs.clear();
    // Names and ids are paired by position; entries beyond the shorter list are dropped.
    for (int i = 0; i < list.m_Names.size() && i < list.m_IDs.size(); ++i)
        m_AnalyteIDs.insert(list.m_Names.at(i), list.m_IDs.at(i));

    // The clear and refill emit no index-change signals; the earlier blocking state is restored
    // afterwards rather than simply unblocked.
    const bool wasBlocked = cbAnalyte->blockSignals(true);
    cbAnalyte->clear();
    cbAnalyte->addItems(m_AnalyteNames);
    // The remembered parameter again when the stations still have it, else the first one.
    const int again = remembered.isEmpty() ? -1 : cbAnalyte->findText(remembered);
    // A remembered "Nitrate" that the new stations lack gives findText -1, so the first entry is
    // chosen; an empty list gives -1.
    cbAnalyte->setCurrentIndex(again >= 0 ? again : (cbAnalyte->count() > 0 ? 0 : -1));
    cbAnalyte->blockSignals(wasBlocked);
    updateUnit();
}

void XSWQViewerDialog::updateUnit()
{
    // Cleared first, so with no selection or no application data the dialog holds unit 0 and no
    // unit name.
    m_UnitID = 0;
    m_Unit.clear();
    const QString name = cbAnalyte->currentIndex() >= 0 ? cbAnalyte->currentText() : QString();
    if (name.isEmpty() || !g_AppData)
        return;
    // Analyte name to unit id, then that id as text to the unit name; a name missing from the
    // first map gives unit id 0.
    m_UnitID = g_AppData->m_DBAnalyteUnitList.m_NameToID.value(name).toInt();
    m_Unit = g_AppData->m_DBWQUnitList2.m_IDToName.value(QString::number(m_UnitID));
}

void XSWQViewerDialog::LoadAnalyteData()
{
    if (!m_Collection)
        return;
    const QString analyteID = m_AnalyteIDs.value(cbAnalyte->currentText());
    m_Collection->DownloadSWQData(analyteID);
    // The current station's series is fetched only when it belongs to this collection.
    if (!m_CurrentStationID.isEmpty() && collectionStation(m_CurrentStationID))
        m_Collection->GetSWQData(m_CurrentStationID, analyteID, true);
}

void XSWQViewerDialog::Analyte_Clicked(int index)
{
    Q_UNUSED(index);
    const QString name = cbAnalyte->currentText();
    if (name.isEmpty() || !m_Collection)
        return;
    SeriesFetchScope operation;
    bool cursor = XUtility::setWaitCursor();
    // Data first, then the unit, so the y-axis title below is built from the new unit.
    LoadAnalyteData();
    updateUnit();
    chartOptions& o = options();
    o.m_ExtraText = name;
    o.m_Title = name;
    o.m_TitleY = leftAxisTitle(m_UnitID, m_Unit);
    if (m_SWQPlot) {
        m_SWQPlot->setTitle(o.m_Title);
        m_SWQPlot->setAxisTitle(QwtPlot::yLeft, o.m_TitleY);
        RemoveAllCurves();
        CreateAllCurves();
        // The axes first: the data table lists the results inside the new x range.
        UpdateAxisScales();
        // Enforced, so the current station's table and curve reload although its id has not
        // changed.
        PopulateData(m_CurrentStationID, true);
        m_SWQPlot->m_Zoomer->setCurrentCurve(FindCurve(m_CurrentStationID, false));
        m_SWQPlot->replot();
        m_SWQPlot->m_Zoomer->setZoomBase(true);
    }
    XUtility::restoreCursor(cursor);
}

void XSWQViewerDialog::MeasurementMethodChangedSlot(int index)
{
    if (!cbMeasurementMethod->itemData(index).isValid())
        return;
    const QVariant method = cbMeasurementMethod->currentData();
    // The method is kept as text in the chart options, "0" when the current item has none; the
    // chart is then rebuilt as for a new parameter.
    options().m_ParameterID = method.isValid() ? method.toString() : QStringLiteral("0");
    Analyte_Clicked(cbAnalyte->currentIndex());
}

void XSWQViewerDialog::PopulateData(QString StationID)
{
    PopulateData(StationID, false);
}

void XSWQViewerDialog::PopulateData(QString StationID, bool enforce)
{
    // Only with enforce does an empty id get through, clearing the current station and its curves.
    if (!enforce && (!m_Model || StationID.isEmpty() || StationID == m_CurrentStationID))
        return;
    if (!m_Model)
        return;
    if (StationID.isEmpty()) {
        RemoveCurrentCurves();
        m_CurrentStationID.clear();
        ClearCurrentStation();
        return;
    }
    SeriesFetchScope operation;
    bool cursor = XUtility::setWaitCursor();
    // For example "Station ID = [12]  Station Name = [North Inlet]"; the name part appears only
    // for a named station of this collection.
    QString text = tr("Station ID = [%1]").arg(StationID) + QStringLiteral("  ");
    if (const SWStationData* station = collectionStation(StationID)) {
        if (!station->Name.isEmpty())
            text += tr("Station Name = [%1]").arg(station->Name);
    }
    m_DataLabel->setText(text);
    // The old station's curves go before m_CurrentStationID takes the new id.
    RemoveCurrentCurves();
    m_CurrentStationID = StationID;
    if (DBSWQData* data = GetStationData(StationID)) {
        m_Model->populate(data, &options());
        CreateCurrentCurve(StationID, data);
    } else {
        // Without data the model is emptied; the flow curve is still made either way.
        m_Model->populate(nullptr, nullptr);
    }
    CreateCurrentFlowCurve(StationID);
    XUtility::restoreCursor(cursor);
}

void XSWQViewerDialog::Export_Clicked()
{
    if (m_Curves.isEmpty() && !m_ActiveCurve) {
        XPrompt::warning(this, GAppData::applicationName(), tr("No data to be exported!"));
        return;
    }
    XSWQReportDialog dialog(this,
        Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    dialog.setModal(true);
    dialog.m_StationItem = m_Item;
    dialog.initialize();
    dialog.exec();
}
