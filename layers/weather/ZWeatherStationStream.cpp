// The collection stream of a weather-station collection, version "1.00": the layer's settings, the
// ids of its stations and one saved state per station. Reading fetches the stations afresh; when
// the service cannot be reached the stored ids and states are kept for the next save.
#include "layers/weather/ZWeatherStation.h"

#include "app/StreamRead.h"
#include "framework/SiteRecordStream.h"
#include "layers/wells/WellStream.h"

#include <QDataStream>
#include <QSet>

namespace {

// The map key of a stored station id: its decimal text; empty for an id that is no whole number,
// which matches no station.
QString weatherStationKey(const QString& storedID)
{
    bool ok = false;
    const int value = storedID.simplified().toInt(&ok);
    return ok ? QString::number(value) : QString();
}

} // namespace

void ZWeatherStation::write(QDataStream& out)
{
    writeHeader(out, QLatin1String(StreamVersion));
    ZObjectData::write(out);
    out << qint32(m_LabelDisplay) << m_ReservedText;
    for (double number : m_ReservedNumbers)
        out << number;
    out << m_StartTime << m_EndTime << qint32(m_Layer);
    // The group flags in the order the stream has always had them.
    for (int group : { 0, 2, 1, 3, 4 })
        out << m_GroupOpen[group];
    out << false << false << m_ReservedPolygon << qint32(m_LabelContent);
    m_CDParameters.write(out);
    m_ChartOptions.write(out);
    m_FiltrationOptions.write(out);
    // The ids come from the records in key order, followed by the records' states; the states of
    // stations that could not be fetched when the collection was read keep their place.
    SiteRecordStream::write(out, m_Stations, m_UnfetchedStates, &WeatherStationRecord::StationID, false);
}

void ZWeatherStation::read(QDataStream& in)
{
    readHeader(in);
    ZObjectData::read(in);
    m_LabelDisplay = WellStream::readInt(in);
    in >> m_ReservedText;
    for (double& number : m_ReservedNumbers)
        in >> number;
    in >> m_StartTime >> m_EndTime;
    m_Layer = WellStream::readInt(in);
    for (int group : { 0, 2, 1, 3, 4 })
        in >> m_GroupOpen[group];
    bool spare = false;
    in >> spare >> spare;
    in >> m_ReservedPolygon;
    m_LabelContent = WellStream::readInt(in);
    m_CDParameters.read(in);
    m_ChartOptions.read(in);
    m_FiltrationOptions.read(in);
    QStringList storedIDs;
    StreamRead::list(in, storedIDs);
    if (in.status() != QDataStream::Ok)
        return;

    // Ids are outside input on their way to the service: only positive whole numbers, each once.
    const QStringList fetchIDs = SiteRecordStream::fetchableIds(storedIDs);
    clearSeriesCache();
    m_Stations.clear();
    m_UnfetchedStates.clear();
    m_StationIDs.clear();
    bool fetched = true;
    if (!fetchIDs.isEmpty())
        loadStationRecords(fetchIDs, &fetched);
    QStringList keys;
    for (const QString& id : qAsConst(storedIDs))
        keys.append(weatherStationKey(id));
    SiteRecordStream::read(in, keys, keys.size(), fetched, m_Stations, m_UnfetchedStates,
        &WeatherStationRecord::StationID);
    // A state read into a held station does not change which station it is.
    for (auto it = m_Stations.begin(); it != m_Stations.end(); ++it)
        it->StationID = it.key().toInt();
    if (in.status() != QDataStream::Ok)
        return;
    if (!fetched) {
        // The records could not be fetched: the collection keeps its stations and their states so
        // that a save does not lose them.
        m_StationIDs = fetchIDs;
        SiteRecordStream::warnKeptUnfetched(QStringLiteral("stations"), m_Name);
        return;
    }
    // Stations that the service no longer returns leave the collection.
    QSet<QString> listed;
    for (const QString& key : qAsConst(keys)) {
        if (m_Stations.contains(key) && !listed.contains(key)) {
            listed.insert(key);
            m_StationIDs.append(key);
        }
    }
}
