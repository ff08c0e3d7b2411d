// The station collection's texts shared by its Piper dialogs and major-ion
// sheets.
#include "layers/surfacewater/StationPiperRecords.h"

#include "layers/surfacewater/ZSWStationData.h"
#include "service/SWStationData.h"

SWStationData* StationPiperRecords::station(ZSWStationData* data, const QString& stationID)
{
    // A null collection answers null instead of being searched.
    if (!data)
        return nullptr;
    auto it = data->m_Stations.find(ZSWStationData::stationKey(stationID));
    // The pointer refers into m_Stations and holds only as long as that container is left
    // unchanged.
    return it == data->m_Stations.end() ? nullptr : &it.value();
}

QString StationPiperRecords::dataLabel(const ZSWStationData& data, const QString& stationID)
{
    const QString name = data.m_Stations.value(ZSWStationData::stationKey(stationID)).Name.simplified();
    // For example, a name of "  NA " simplifies to "NA", which lowercases to "na" and is dropped,
    // leaving "Station ID = [12]  ". An unknown id gets a default record with an empty name, with
    // the same result.
    const QString namePart = name.isEmpty() || name.toLower() == QLatin1String("na")
        ? QString()
        : QStringLiteral("Station Name = [") + name + QStringLiteral("]");
    return QStringLiteral("Station ID = [") + stationID + QStringLiteral("]  ") + namePart;
}

MajorIonExport::SiteSheet StationPiperRecords::exportSheet(const ZSWStationData& data, const QString& stationID)
{
    return MajorIonExport::identitySheet(QStringLiteral("Station ID"), QStringLiteral("Station Name"), stationID,
        data.m_Stations.value(ZSWStationData::stationKey(stationID)).Name.simplified());
}
