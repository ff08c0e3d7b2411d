/*
 * Builds one record table for the fixture's well: load picks a series retriever and model by kind,
 * runs the series, fills the model and notes which column holds record ids, which rowIDs and rowOf
 * read. The loader owns both objects and each load replaces them, so load must run before rowIDs
 * or rowOf.
 */
#include "support/RecordTableLoader.h"

#include "support/WellSeriesFixture.h"

#include "charts/chartOptions.h"
#include "layers/wellcharts/GWLevelModel.h"
#include "layers/wellcharts/GWPiperModel.h"
#include "layers/wellcharts/GWProductionModel.h"
#include "layers/wellcharts/GWQModel.h"
#include "layers/wellcharts/WellEfficiencyModel.h"
#include "service/DBGWLElevationData.h"
#include "service/DBGWProductionData.h"
#include "service/DBGWQData.h"
#include "service/DBPiperDiagramData.h"
#include "service/DBWellEfficiencyData.h"

namespace {

// Runs the series and fills the model from it with the options.
template <typename Series, typename Model>
void fillRecordTable(RecordTableLoader& table, Series* series, Model* model, const chartOptions& options)
{
    // Ownership is taken before the run, so both objects are freed however the fetch ends.
    table.series.reset(series);
    table.model.reset(model);
    series->run();
    model->populate(series, &options);
    table.idColumn = Model::RecordIdColumn;
}

} // namespace

RecordTableLoader::RecordTableLoader() = default;

RecordTableLoader::~RecordTableLoader() = default;

bool RecordTableLoader::load(int tableKind, int unitID, const QString& from, const QString& to, const QString& method)
{
    chartOptions options;
    // The date-time texts become chart seconds, the x range the model keeps records in.
    options.m_X0 = WellSeriesFixture::chartSeconds(from);
    options.m_X1 = WellSeriesFixture::chartSeconds(to);
    options.m_ParameterID = method;
    const int well = WellSeriesFixture::WellID;
    kind = tableKind;
    // The old model goes first, before the series it was filled from is replaced.
    model.reset();
    switch (kind) {
    case Level:
        fillRecordTable(*this, new DBGWLElevationData(well, unitID), new GWLevelModel, options);
        break;
    case Production:
        fillRecordTable(*this, new DBGWProductionData(well, unitID), new GWProductionModel, options);
        break;
    case Quality:
        fillRecordTable(*this, new DBGWQData(well, WellSeriesFixture::Analyte, unitID), new GWQModel, options);
        break;
    case Efficiency:
        // Efficiency takes no unit: unitID is ignored and 0 is passed.
        fillRecordTable(*this, new DBWellEfficiencyData(well, 0), new WellEfficiencyModel, options);
        break;
    // Piper and any other kind value land here; the Piper model is filled without the options, so
    // neither the range nor the method applies to it.
    default: {
        auto* samples = new DBPiperDiagramData(well, DBPiperDiagramData::WellSite, 0);
        auto* piper = new GWPiperModel;
        series.reset(samples);
        model.reset(piper);
        samples->run();
        piper->populate(samples);
        idColumn = GWPiperModel::SampleIdColumn;
        break;
    }
    }
    // Every branch leaves a series in place, so one status check serves all kinds.
    return series->m_Status == dataRetriever::StatusDone;
}

QStringList RecordTableLoader::rowIDs() const
{
    QStringList ids;
    for (int row = 0; row < model->rowCount(); ++row)
        ids.append(model->index(row, idColumn).data(Qt::EditRole).toString());
    return ids;
}

int RecordTableLoader::rowOf(int recordID) const
{
    return rowIDs().indexOf(QString::number(recordID));
}
