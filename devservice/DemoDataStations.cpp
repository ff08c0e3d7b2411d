// What the demo stations have besides their records and daily flows: the flow units and their
// factors, effluent and water-supply flows at two stations, the flow network between the valley
// stations, and photo and document counts that agree with the project library.
#include "devservice/DemoDataGenerator.h"

#include <QDateTime>
#include <cmath>

#include "devservice/SqliteConnection.h"
#include "devservice/SqliteStatement.h"

namespace {

// A seed of their own: these flows do not shift the random values of the data written before them.
const quint64 kStationExtrasSeed = 0x45464655454eULL;

const int kFlowCfs = 16;

} // namespace

bool DemoDataGenerator::writeStationExtras(SqliteConnection& db, const ProjectDatabase& plan)
{
    // The counts come from the reference files linked to each station (object type 1; photos are
    // file type 10, and every file, photos included, is a document).
    const bool ok = exec(db, QStringLiteral(
            "CREATE TABLE FlowNetwork (FlowNetworkID INTEGER PRIMARY KEY, FromSWStationID INTEGER,"
            " ToSWStationID INTEGER);"
            "UPDATE SWStation SET"
            " NumberOfPhotos = (SELECT count(*) FROM ReferenceFileObject AS rfo JOIN ReferenceFile AS rf"
            "  ON rf.ReferenceFileID = rfo.ReferenceFileID"
            "  WHERE rfo.ObjectType = 1 AND rfo.ObjectID = SWStation.SWStationID AND rf.FileTypeID = 10),"
            " NumberOfDocuments = (SELECT count(*) FROM ReferenceFileObject AS rfo"
            "  WHERE rfo.ObjectType = 1 AND rfo.ObjectID = SWStation.SWStationID);"))
        && insert(db, QStringLiteral("Unit"), {"UnitID", "Name", "Abbreviation", "UnitTypeID"},
                  {{kFlowCfs, "cubic feet per second", "cfs", 11}, {19, "million gallons per day", "MGD", 11},
                   {81, "cubic meters per second", "m^3/sec", 11}})
        && insert(db, QStringLiteral("UnitConversion"), {"FromUnitID", "ToUnitID", "ConversionFactor"},
                  {{kFlowCfs, 19, 0.646316889}, {kFlowCfs, 81, 0.0283168466}});
    if (!ok || !plan.primary)
        return ok;

    // The creek, the drain and the two rivers run to the Sacramento at Verona; the afterbay releases
    // into the Feather.
    if (!insert(db, QStringLiteral("FlowNetwork"), {"FlowNetworkID", "FromSWStationID", "ToSWStationID"},
                {{1, 3, 5}, {2, 4, 5}, {3, 1, 5}, {4, 2, 5}, {5, 6, 2}}))
        return false;

    // Weekly effluent of the town's treatment plant at the Colusa gauge, and the water-supply
    // diversion at the drain, largest in the irrigation season.
    SqliteStatement last(db.handle(), QStringLiteral("SELECT coalesce(max(FlowID), 0) FROM Flow"));
    int flowID = last.next() ? last.intValue(0) + 1 : 1;
    DemoRandom random(kStationExtrasSeed);
    QList<QVariantList> flows;
    const QDateTime start(QDate(2020, 1, 6), QTime(8, 0));
    for (int stationID : {1, 4}) {
        const QString tracking = QStringLiteral("DT-000%1").arg(1 + stationID % 2);
        for (QDateTime at = start; at.date().year() < 2025; at = at.addDays(7)) {
            const double season = std::cos(2.0 * M_PI * (at.date().dayOfYear() - 200) / 365.25);
            const double rate = stationID == 1 ? 1.6 * (1.0 - 0.15 * season) : 45.0 * (0.55 + 0.45 * season);
            const double flow = std::round(rate * std::exp(0.08 * random.normal()) * 100.0) / 100.0;
            const bool dubious = random.chance(0.01);
            flows.append({flowID++, stationID, at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), flow, 2, 1,
                          dubious ? 1 : 0, tracking, QString(QLatin1String("")),
                          dubious ? QStringLiteral("Meter reading estimated") : QString(QLatin1String("")), flow,
                          kFlowCfs});
        }
    }
    return insert(db, QStringLiteral("Flow"),
                  {"FlowID", "SWStationID", "MeasurementDateTime", "FlowValue", "FlowTypeID", "MeasurementTypeID",
                   "IsDubious", "DataTrackingID", "DocNo", "Comments", "MeasuredFlowValue", "MeasurementUnitID"},
                  flows);
}
