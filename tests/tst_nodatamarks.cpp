// The no-data mark in the tables, exports and charts that show stored values in a metric user's
// units: the mark stays -999999 as stored, never multiplied by the unit factor into a plausible
// level, volume or flow, while the record beside it is converted.
#include "support/PromptRecorder.h"
#include "support/XlsxReadBack.h"

#include "app/GAppData.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "app/UnitFactor.h"
#include "charts/ExportWorkbook.h"
#include "charts/XPlotCurve.h"
#include "charts/chartOptions.h"
#include "framework/XFolder.h"
#include "layers/envsites/GTGWLModel.h"
#include "layers/nwis/NWISGWLModel.h"
#include "layers/nwis/NWISSeriesExport.h"
#include "layers/nwis/NWISSite.h"
#include "layers/nwis/NWISTimeSeries.h"
#include "layers/nwis/ZNWISWellData.h"
#include "layers/surfacewater/QVFlowModel.h"
#include "layers/surfacewater/XFlowReportDialog.h"
#include "layers/surfacewater/XFlowViewerDialog.h"
#include "layers/surfacewater/XSWStationItem.h"
#include "layers/surfacewater/ZSWStationData.h"
#include "layers/wellcharts/GWLevelModel.h"
#include "layers/wellcharts/GWLevelSeriesData.h"
#include "layers/wellcharts/GWProductionModel.h"
#include "layers/wellcharts/XGWProductionReportDialog.h"
#include "layers/wellcharts/XGWProductionViewerDialog.h"
#include "layers/wellcharts/XGroundwaterLevelReportDialog.h"
#include "layers/wells/WellChartAxes.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/ZStationData.h"
#include "platform/SpreadsheetBook.h"
#include "service/DBGTGWLElevationData.h"
#include "service/DBGWLElevationData.h"
#include "service/DBGWProductionData.h"
#include "service/DBSWFlowData.h"

#include <QCheckBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace {

// Mark is the stored no-data value, and every place must show it bit for bit.
constexpr double Mark = -999999.0;
// The three factors feed both the conversion table in init and the expected values in the data
// rows, so the two cannot drift apart.
constexpr double FeetToMetres = 0.3048;
constexpr double AcreFeetToCubicMetres = 1233.48;
constexpr double CfsToCubicMetresPerSecond = 0.0283168;

// Each enumerator selects one branch of shown() and names one data row.
enum class Place {
    LevelTableElevation, LevelTableDepth, ProductionTableVolume, ProductionTableRate, GeoTrackerTableElevation,
    GeoTrackerTableDepth, NWISLevelTable, FlowTable, NWISLevelExport, FlowExport, ProductionExport, LevelExport,
    LevelChart, ProductionChart, FlowChart, ProductionChartLevels
};

// The two records of every series: a measured one on 1 June 2020, the no-data one a day later.
const QDateTime Measured(QDate(2020, 6, 1), QTime(12, 0));
// The mark record comes a day after the measured one, so the test expects the measured value first
// and the mark second.
const QDateTime Missing(QDate(2020, 6, 2), QTime(12, 0));

// Seconds from XUtility are scaled by 1000 to the milliseconds that the record timestamps are set
// in.
double markMs(const QDateTime& at)
{
    return XUtility::dateTimeToSeconds(at) * 1000.0;
}

// The window runs from the start of 2020 to 31 December at midnight in seconds, so both June
// records fall inside it.
chartOptions year2020()
{
    chartOptions window;
    window.m_X0 = XUtility::dateTimeToSeconds(QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
    window.m_X1 = XUtility::dateTimeToSeconds(QDateTime(QDate(2020, 12, 31), QTime(0, 0)));
    return window;
}

// The numbers of a table column; an empty cell gives none.
QList<double> columnNumbers(const QAbstractItemModel& model, int column)
{
    QList<double> numbers;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QString text = model.data(model.index(row, column)).toString();
        if (!text.isEmpty())
            numbers << text.toDouble();
    }
    return numbers;
}

// The numbers of a sheet's column from firstRow on.
QList<double> sheetNumbers(const QString& path, const QString& sheetName, int column, int firstRow = 0)
{
    XlsxReadBack book;
    // A file that cannot be opened gives an empty list, which fails the size check in the test.
    if (!book.open(path))
        return {};
    const int sheet = book.sheetIndex(sheetName);
    QList<double> numbers;
    for (int row : book.rows(sheet)) {
        // firstRow is zero-based, so 8 means the sheet's ninth row.
        if (row < firstRow)
            continue;
        const XlsxReadBack::Cell cell = book.cell(sheet, row, column);
        // Only numeric cells are kept, which drops header and label text.
        if (cell.exists && !cell.isText)
            numbers << cell.number;
    }
    return numbers;
}

GWLElevationRecord* levelRecord(const QDateTime& at, double value)
{
    auto* record = new GWLElevationRecord;
    record->MeasurementDateTime = markMs(at);
    record->GWLElevation = value;
    // One record sets both elevation and depth to the same value, so it serves both level columns.
    record->DepthToWater = value;
    return record;
}

GWProductionRecord* productionRecord(const QDateTime& end, double volume)
{
    auto* record = new GWProductionRecord;
    // The period starts two days before its end, which is why the expected rate is half the
    // volume.
    record->StartDateTime = markMs(end.addDays(-2));
    record->EndDateTime = markMs(end);
    record->ProductionVolume = volume;
    return record;
}

FlowRecord* flowRecord(const QDateTime& at, double value)
{
    auto* record = new FlowRecord;
    // The flow type here must match the type the flow viewer and report are opened with.
    record->FlowTypeID = 1;
    record->MeasurementDateTime = markMs(at);
    record->FlowValue = value;
    return record;
}

} // namespace

// Place must be registered as a metatype before QFETCH can read it from the data column.
Q_DECLARE_METATYPE(Place)

class TestNoDataMarks : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void markStaysAsStored_data();
    void markStaysAsStored();

private:
    // What the place shows of a series of the value 10 (100 for flows) and the mark.
    QList<double> shown(Place place);
    // A wells layer of well "7" (feet, acre-feet) whose cached series hold the two records.
    XStationItem* wellLayer();
    // The well export of the kind run on the layer into the file; its numbers of the column.
    template <typename Dialog>
    QList<double> wellExport(const QString& file, int column);

    // m_App is rebuilt in init and released in cleanup, so each row gets fresh application data.
    std::unique_ptr<GAppData> m_App;
    std::unique_ptr<PromptRecorder> m_Prompts;
    std::unique_ptr<QTreeWidget> m_Tree;
    // The temporary directory lasts as long as the test object, and each export writes its own
    // file name into it.
    QTemporaryDir m_Files;
};

void TestNoDataMarks::init()
{
    m_App = std::make_unique<GAppData>();
    // The application name is set before any dialog or export runs, so each row starts with the
    // same application data.
    m_App->m_ApplicationName = QStringLiteral("Quorvel Explorer");
    // Each factor is keyed by a pair of unit IDs, and the first ID of each pair is the one the
    // series below are built with: 85 for levels, 103 for production, 16 for flows.
    m_App->m_DBUnitConversionTable.m_Factors = { { { 85, 86 }, FeetToMetres },
        { { 103, 99 }, AcreFeetToCubicMetres }, { { 16, 81 }, CfsToCubicMetresPerSecond } };
    // g_CurrentUser is global and outlives a row, so init sets the unit system again before every
    // row.
    g_CurrentUser->m_UnitSystemID = 2;
    // The recorder's queue of file answers is what the report dialogs get when they prompt for a
    // save path, so it must exist before CreateReportClicked runs.
    m_Prompts = std::make_unique<PromptRecorder>();
    // m_Tree is the parent that wellLayer hangs its folder under.
    m_Tree = std::make_unique<QTreeWidget>();
}

// Teardown runs in the reverse order of init, so the tree and the prompt recorder go before the
// application data.
void TestNoDataMarks::cleanup()
{
    m_Tree.reset();
    m_Prompts.reset();
    m_App.reset();
}

// Each row pairs a place with the value its measured record should show after conversion. The mark
// is always expected as stored, so it needs no column.
void TestNoDataMarks::markStaysAsStored_data()
{
    QTest::addColumn<Place>("place");
    QTest::addColumn<double>("converted");      // the measured record in the user's unit, as rounded there

    QTest::newRow("level table, elevation") << Place::LevelTableElevation << 10 * FeetToMetres;
    QTest::newRow("level table, depth") << Place::LevelTableDepth << 10 * FeetToMetres;
    QTest::newRow("production table, volume") << Place::ProductionTableVolume << 10 * AcreFeetToCubicMetres;
    // The rate is the volume over the record's two-day period, so 10 acre-feet gives 5 per day,
    // which is 5 × 1233.48 = 6167.4.
    QTest::newRow("production table, rate") << Place::ProductionTableRate << 5 * AcreFeetToCubicMetres;
    // 10 ft is 3.048 m, and this table rounds it to two decimals, giving 3.05. The 1e-6 tolerance
    // would not absorb that rounding, so the literal must match the rounding exactly.
    QTest::newRow("GeoTracker level table, elevation") << Place::GeoTrackerTableElevation << 3.05;
    QTest::newRow("GeoTracker level table, depth") << Place::GeoTrackerTableDepth << 3.05;
    QTest::newRow("NWIS level table") << Place::NWISLevelTable << 10 * FeetToMetres;
    // 100 cfs is 2.83168 m³/s, and the flow table rounds it to three decimals, giving 2.832.
    QTest::newRow("flow table") << Place::FlowTable << 2.832;
    QTest::newRow("NWIS level export") << Place::NWISLevelExport << 3.048;
    QTest::newRow("flow export") << Place::FlowExport << 100 * CfsToCubicMetresPerSecond;
    QTest::newRow("production export") << Place::ProductionExport << 10 * AcreFeetToCubicMetres;
    QTest::newRow("level export") << Place::LevelExport << 10 * FeetToMetres;
    QTest::newRow("level chart") << Place::LevelChart << 10 * FeetToMetres;
    QTest::newRow("production chart") << Place::ProductionChart << 5 * AcreFeetToCubicMetres;
    QTest::newRow("flow chart") << Place::FlowChart << 100 * CfsToCubicMetresPerSecond;
    QTest::newRow("production chart, level curve") << Place::ProductionChartLevels << 10 * FeetToMetres;
}

// One row of shown output must hold exactly two numbers: the converted measured value first and
// the untouched mark second.
void TestNoDataMarks::markStaysAsStored()
{
    QFETCH(Place, place);
    QFETCH(double, converted);
    const QList<double> numbers = shown(place);
    // A size of two catches both a dropped mark row and an extra row, for example a header parsed
    // as a number.
    QCOMPARE(numbers.size(), 2);
    // On failure the actual value is printed with 12 significant digits, so an off-by-rounding
    // result can be read directly.
    QVERIFY2(qAbs(numbers.at(0) - converted) < 1e-6, qPrintable(QString::number(numbers.at(0), 'g', 12)));
    // The mark is compared exactly. A converted mark such as -999999 × 0.3048 = -304799.6952 would
    // fail here even though it looks like a real level.
    QCOMPARE(numbers.at(1), Mark);
}

// Each case builds the same two-record series, feeds it to one consumer and reads back only the
// plotted or tabulated values, in record order.
QList<double> TestNoDataMarks::shown(Place place)
{
    const chartOptions window = year2020();
    switch (place) {
    case Place::LevelTableElevation:
    case Place::LevelTableDepth: {
        DBGWLElevationData levels(7, 85);
        levels.m_Records = { levelRecord(Measured, 10.0), levelRecord(Missing, Mark) };
        GWLevelModel model;
        // The model reads the records through the window, and both June records fall inside it.
        model.populate(&levels, &window);
        return columnNumbers(model, place == Place::LevelTableElevation ? GWLevelModel::ElevationColumn
                                                                        : GWLevelModel::DepthColumn);
    }
    case Place::ProductionTableVolume:
    case Place::ProductionTableRate: {
        DBGWProductionData production(7, 103);
        production.m_Records = { productionRecord(Measured, 10.0), productionRecord(Missing, Mark) };
        GWProductionModel model;
        model.populate(&production, &window);
        return columnNumbers(model, place == Place::ProductionTableVolume ? GWProductionModel::VolumeColumn
                                                                          : GWProductionModel::RateColumn);
    }
    case Place::LevelChart: {
        DBGWLElevationData levels(7, 85);
        levels.m_Records = { levelRecord(Measured, 10.0), levelRecord(Missing, Mark) };
        // The unit factor is looked up by the series' own unit ID, 85, which matches a key in the
        // table set by init.
        const GWLevelSeriesData samples(levels, *UnitFactor::length(85), true, true);
        QList<double> numbers;
        for (size_t i = 0; i < samples.size(); ++i)
            numbers << samples.sample(i).y();
        return numbers;
    }
    case Place::ProductionChart: {
        DBGWProductionData production(7, 103);
        production.m_Records = { productionRecord(Measured, 10.0), productionRecord(Missing, Mark) };
        const QVector<QPointF> steps
            = XGWProductionViewerDialog::productionSteps(production, *UnitFactor::volume(103), true);
        // Each period is a step of two points at its rate: the rate of each once.
        QList<double> numbers;
        // With two periods there are four points, so indices 0 and 2 give one rate per period.
        for (int i = 0; i < steps.size(); i += 2)
            numbers << steps.at(i).y();
        return numbers;
    }
    case Place::GeoTrackerTableElevation:
    case Place::GeoTrackerTableDepth: {
        DBGTGWLElevationData levels(7, 85);
        // The pairs are iterated with structured bindings, keeping the measured record before the
        // mark just as levelRecord does for the other level tables.
        for (const auto& [at, value] : { std::make_pair(Measured, 10.0), std::make_pair(Missing, Mark) }) {
            GTGWLElevationRecord record;
            record.MeasurementDateTime = markMs(at);
            record.GWElevation = value;
            record.DTW = value;
            levels.m_Records.push_back(record);
        }
        GTGWLModel model;
        model.populate(&levels, &window);
        return columnNumbers(model, place == Place::GeoTrackerTableElevation ? GTGWLModel::ElevationColumn
                                                                             : GTGWLModel::DepthColumn);
    }
    case Place::NWISLevelTable:
    case Place::NWISLevelExport: {
        ZNWISWellData data;
        NWISSite site;
        site.m_SiteID = QStringLiteral("385400121300001");
        // The site is both selected and displayed; the export reads the series through the site.
        site.m_Selected = site.m_Displayed = true;
        data.m_Sites.insert(site.m_SiteID, site);
        data.m_ChartOptions = window;
        auto* series = new NWISTimeSeries(site.m_SiteID, QString(), QStringLiteral("72019"),
            QStringLiteral("00003"), NWISTimeSeries::DailyValues);
        for (const auto& [at, value] : { std::make_pair(Measured, 10.0), std::make_pair(Missing, Mark) }) {
            NWISTimeSeriesRecord record;
            record.m_DateTime = at;
            record.m_Value = value;
            series->m_Records.append(record);
        }
        // The series is keyed by the same site ID as the site, which is also the sheet name read
        // back below.
        data.m_Series.insert(site.m_SiteID, series);
        if (place == Place::NWISLevelTable) {
            NWISGWLModel model;
            // Only the table branch calls AppendSeries; the export branch below reads the series
            // from data instead.
            model.AppendSeries(series, &window, true);
            return columnNumbers(model, NWISSeriesModel::ValueColumn);
        }
        const QString path = m_Files.filePath(QStringLiteral("nwis.xlsx"));
        SpreadsheetBook book(SpreadsheetBook::Kind::Xlsx);
        NWISSeriesExport::fill(book, ExportWorkbook::createFormats(book), data,
            NWISSeriesExport::Kind::GroundwaterLevel, QStringLiteral("Elevation above NAVD 1988"), QString());
        // If saving fails, an empty list is returned, so the size check reports the failure
        // instead of a read of a missing file.
        if (!book.save(path))
            return {};
        // The values stand in column B from row 9 on, below the site's coordinates.
        return sheetNumbers(path, site.m_SiteID, 1, 8);
    }
    case Place::FlowTable:
    case Place::FlowExport:
    case Place::FlowChart: {
        // The first argument, 4, is the station ID that the station entry, the cache key and the
        // curve lookup below all use.
        auto* flows = new DBSWFlowData(4, 16, 16);
        flows->m_Records = { flowRecord(Measured, 100.0), flowRecord(Missing, Mark) };
        if (place == Place::FlowTable) {
            QVFlowModel model;
            model.populate(flows, &window);
            // flows is deleted before the column is read, so the numbers come from what populate
            // stored in the model.
            delete flows;
            return columnNumbers(model, QVFlowModel::FlowColumn);
        }
        auto* data = new ZSWStationData;
        XSWStationItem item(nullptr, nullptr, QStringLiteral("stations"));
        // The collection data and the item data are the same object, so the viewer and the report
        // find the station and its cached flows through either one.
        item.m_CollectionData = data;
        item.m_Data = data;
        SWStationData station;
        station.SWStationID = 4;
        station.Selected = station.Displayed = true;
        data->m_Stations.insert(QStringLiteral("4"), station);
        // The ID list is rebuilt from the map's keys so it holds "4".
        data->m_StationIDs = data->m_Stations.keys();
        data->m_FlowDataCache.insert(QStringLiteral("4"), flows);
        data->m_FlowChartOptions = window;
        if (place == Place::FlowChart) {
            XFlowViewerDialog viewer(nullptr, &item, 1, Qt::WindowFlags());
            const XPlotCurve* curve = viewer.FindCurve(QStringLiteral("4"));
            QList<double> numbers;
            // If no curve is found, the list stays empty and the size check fails instead of a
            // null dereference.
            for (size_t i = 0; curve && i < curve->dataSize(); ++i)
                numbers << curve->sample(int(i)).y();
            return numbers;
        }
        XFlowReportDialog dialog(nullptr, Qt::WindowFlags());
        dialog.m_StationItem = &item;
        // The flow type 1 passed here matches FlowTypeID in flowRecord.
        dialog.initialize(1);
        dialog.cbDisplayResult->setChecked(false);
        const QString path = m_Files.filePath(QStringLiteral("flow.xlsx"));
        // The queued path answers the save prompt that CreateReportClicked raises, so the workbook
        // lands in the temporary directory.
        m_Prompts->fileAnswers.enqueue(path);
        dialog.CreateReportClicked();
        // Column 1 is read from row 0; header text cells are skipped because sheetNumbers keeps
        // only numeric cells.
        return sheetNumbers(path, QStringLiteral("4"), 1);
    }
    case Place::ProductionExport:
        // Production volumes are read from column 0 of sheet "7" and levels from column 1, and
        // each export writes its own file name.
        return wellExport<XGWProductionReportDialog>(QStringLiteral("production.xlsx"), 0);
    case Place::LevelExport:
        return wellExport<XGroundwaterLevelReportDialog>(QStringLiteral("levels.xlsx"), 1);
    case Place::ProductionChartLevels: {
        // The dotted level curve on the right axis of the production and quality charts.
        const XStationItem* item = wellLayer();
        QList<double> numbers;
        for (const QPointF& point : WellChartAxes::levelPoints(*item->m_CollectionData, QStringLiteral("7"), true))
            numbers << point.y();
        return numbers;
    }
    }
    return {};
}

// A new folder and item are built on every call, each under m_Tree, so the production-chart and
// export cases each get a fresh layer.
XStationItem* TestNoDataMarks::wellLayer()
{
    auto* folder = new XFolder(m_Tree.get(), QStringLiteral("Wells"));
    auto* item = new XStationItem(folder, QStringLiteral("wells"));
    auto* data = new ZStationData;
    item->m_CollectionData = data;
    item->m_Data = data;
    // operator[] creates the well entry under key "7", the same key the caches and the sheet use.
    WellData& well = data->m_Wells[QStringLiteral("7")];
    well.WellID = 7;
    well.Selected = well.Displayed = true;
    well.LengthUnitID = 85;
    well.VolumeUnitID = 103;
    // Unknown elevations leave their header cells empty, so the value columns hold the records only.
    well.GSElevation = well.RPElevation = Mark;
    // The level and production caches are built with the same unit IDs as the tables above, so the
    // same factors apply.
    auto* levels = new DBGWLElevationData(7, 85);
    levels->m_Records = { levelRecord(Measured, 10.0), levelRecord(Missing, Mark) };
    data->m_LevelCache.insert(QStringLiteral("7"), levels);
    auto* production = new DBGWProductionData(7, 103);
    production->m_Records = { productionRecord(Measured, 10.0), productionRecord(Missing, Mark) };
    data->m_ProductionCache.insert(QStringLiteral("7"), production);
    // Both chart windows cover 2020, so the June records are inside whichever window a consumer
    // reads.
    data->m_LevelChartOptions = year2020();
    data->m_ProductionChartOptions = year2020();
    return item;
}

// One template serves both well reports, since each exposes m_StationItem, initialize and
// CreateReportClicked.
template <typename Dialog>
QList<double> TestNoDataMarks::wellExport(const QString& file, int column)
{
    XStationItem* item = wellLayer();
    Dialog dialog(nullptr, Qt::WindowFlags());
    dialog.m_StationItem = item;
    dialog.initialize();
    // The template keyword is needed because dialog's type depends on Dialog. Every checkbox is
    // cleared so the export runs with none of its options switched on.
    for (QCheckBox* box : dialog.template findChildren<QCheckBox*>())
        box->setChecked(false);
    const QString path = m_Files.filePath(file);
    m_Prompts->fileAnswers.enqueue(path);
    dialog.CreateReportClicked();
    return sheetNumbers(path, QStringLiteral("7"), column);
}

// QTEST_MAIN builds the application object and runs every private slot, calling init and cleanup
// around each data row.
QTEST_MAIN(TestNoDataMarks)
#include "tst_nodatamarks.moc"
