// A surface-water station collection: its defaults, labels, counts, legend groups and unit ids.
#include "layers/surfacewater/ZSWStationData.h"

#include "app/GAppData.h"
#include "app/PreferencesData.h"
#include "service/DBSWFlowData.h"
#include "service/DBSWQData.h"

namespace {

// The lookup list of a legend classification, or null for one other than 0 and 1.
const DBGetMappedListWithSymbol* stationGroupList(int classification)
{
    // Without application data every classification answers null, so no group is entered into the
    // visibility maps and GetGroupSymbol returns an empty image.
    if (!g_AppData)
        return nullptr;
    switch (classification) {
    case 0: return &g_AppData->m_DBStationTypeList;
    case 1: return &g_AppData->m_DBStationGroupList2;
    default: return nullptr;
    }
}

void showEveryGroup(QMap<int, int>& visible, int classification)
{
    if (const DBGetMappedListWithSymbol* list = stationGroupList(classification)) {
        // Each id of the list is entered as shown (1); the ids are text, and one that is no whole
        // number becomes key 0 through toInt.
        for (const QString& id : list->m_IDs)
            visible.insert(id.toInt(), 1);
    }
}

} // namespace

ZSWStationData::ZSWStationData()
{
    m_ObjectType = QStringLiteral("SWStation");
    m_Name = QStringLiteral("Station Collection");
    m_Kind = QStringLiteral("Monitoring Stations");
    m_SubKind.clear();
    m_Pickable = true;

    // Both maps are filled whatever the classification, so each starts with every group of its own
    // list.
    showEveryGroup(m_StationTypeVisible, 0);
    showEveryGroup(m_StationGroupVisible, 1);

    struct ChartSetup {
        chartOptions* options;
        const char* title;
        const char* yTitle;
        int symbolSize;
    };
    // Symbol sizes are taken from the preferences as they stand when the collection is built.
    const ChartSetup charts[] = {
        { &m_FlowChartOptions, "Stream Flow", "Flow Rate [cfs]", g_Preferences.SFSymbolSizeID },
        { &m_EffluentChartOptions, "Effluent/Water Supply", "Flow Rate [MGD]", g_Preferences.EFSymbolSizeID },
        { &m_WaterParameterChartOptions, "Water Parameter", "Water Parameter", g_Preferences.SWQSymbolSizeID },
    };
    // The three charts share the x title "Date" and start with m_AuxCurve 0; only their titles and
    // symbol sizes differ.
    for (const ChartSetup& chart : charts) {
        chart.options->m_Title = QLatin1String(chart.title);
        chart.options->m_TitleX = QStringLiteral("Date");
        chart.options->m_TitleY = QLatin1String(chart.yTitle);
        chart.options->m_AuxCurve = 0;
        chart.options->m_SymbolSize = chart.symbolSize;
    }
    // The quality chart's right axis shows stream flow (1) or effluent (2).
    m_WaterParameterChartOptions.m_TitleYRight1 = QStringLiteral("Stream Flow Rate [cfs]");
    m_WaterParameterChartOptions.m_TitleYRight2 = QStringLiteral("Effluent/Water Supply Flow Rate [MGD]");
}

ZSWStationData::~ZSWStationData()
{
    // The cached retrievers are deleted before the station records are cleared.
    clearCaches();
    m_Stations.clear();
}

void ZSWStationData::clearCaches()
{
    // The loop walks a copy of the keys, so take can shrink the hash while it runs.
    for (const QString& key : m_FlowDataCache.keys())
        delete m_FlowDataCache.take(key);
    dropQualitySeries();
}

QString ZSWStationData::stationKey(const QString& stationID)
{
    // For example " 0042 " simplifies to "0042" and becomes "42", "-7" stays "-7", and "A 12"
    // fails the parse and is kept as it is.
    const QString text = stationID.simplified();
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    return ok ? QString::number(value) : text;
}

const SWStationData* ZSWStationData::findStation(const QString& stationID) const
{
    // Lookups go through stationKey, so "007" and "7" find the same record.
    const auto it = m_Stations.constFind(stationKey(stationID));
    return it == m_Stations.constEnd() ? nullptr : &it.value();
}

QString ZSWStationData::GetStationLabel(const SWStationData& station) const
{
    switch (m_LabelContent) {
    case 1: return QString::number(station.SWStationID);
    case 2: return station.Name.simplified();
    default: return QString();
    }
}

QString ZSWStationData::GetStationLabelByID(const QString& stationID) const
{
    const SWStationData* station = findStation(stationID);
    // A station not held is labelled by the id exactly as passed, not by its key.
    return station ? GetStationLabel(*station) : stationID;
}

void ZSWStationData::SetSiteSelected(const QString& stationID, bool selected)
{
    const auto it = m_Stations.find(stationKey(stationID));
    // An id without a record is ignored; no record is created.
    if (it != m_Stations.end())
        it->Selected = selected;
}

bool ZSWStationData::IsSiteSelected(const QString& stationID)
{
    const SWStationData* station = findStation(stationID);
    return station && station->Selected;
}

int ZSWStationData::SelectedSiteCount()
{
    int count = 0;
    for (const SWStationData& station : qAsConst(m_Stations))
        count += station.Selected && station.Displayed ? 1 : 0;
    return count;
}

int ZSWStationData::DisplayedSiteCount()
{
    int count = 0;
    for (const SWStationData& station : qAsConst(m_Stations))
        count += station.Displayed ? 1 : 0;
    return count;
}

int ZSWStationData::SiteCountByFilter(int groupID)
{
    return UnselectedSiteCountInGroup(groupID);
}

int ZSWStationData::UnselectedSiteCountInGroup(int groupID)
{
    int count = 0;
    // The walk is over m_StationIDs, so a listed id without a record is skipped, and under a
    // classification other than 0 and 1 the count is 0.
    for (const QString& id : qAsConst(m_StationIDs)) {
        const SWStationData* station = findStation(id);
        int group = 0;
        if (station && groupOf(*station, group) && group == groupID && !station->Selected)
            ++count;
    }
    return count;
}

bool ZSWStationData::groupOf(const SWStationData& station, int& groupID) const
{
    switch (m_LegendClassification) {
    case 0: groupID = station.StationTypeID; return true;
    case 1: groupID = station.StationGroupID; return true;
    // Here groupID is left as the caller set it.
    default: return false;
    }
}

bool ZSWStationData::HasStationsInGroup(int groupID) const
{
    // Unlike the count above, this walks every record held, selected or not.
    for (const SWStationData& station : m_Stations) {
        int group = 0;
        if (groupOf(station, group) && group == groupID)
            return true;
    }
    return false;
}

bool ZSWStationData::IsStationInGroup(int stationID, int groupID) const
{
    const SWStationData* station = findStation(QString::number(stationID));
    int group = 0;
    return station && groupOf(*station, group) && group == groupID;
}

QImage ZSWStationData::GetGroupSymbol(int groupID) const
{
    if (const DBGetMappedListWithSymbol* list = stationGroupList(m_LegendClassification)) {
        // The group's id text is looked up in m_IDs and its position picks the image from
        // m_Images; a position past the images falls back like a missing group.
        const int position = list->m_IDs.indexOf(QString::number(groupID));
        if (position >= 0 && position < list->m_Images.size())
            return list->m_Images.at(position);
    }
    return g_AppData ? g_AppData->m_UnknownImage : QImage();
}

int ZSWStationData::GetFlowUnitID(const QString& stationID) const
{
    const SWStationData* station = findStation(stationID);
    return station ? station->FlowUnitID : 16;
}

int ZSWStationData::GetEffluentUnitID(const QString& stationID) const
{
    const SWStationData* station = findStation(stationID);
    return station ? station->EffluentUnitID : 19;
}
