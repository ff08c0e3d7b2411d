/*
 * Holds a well collection: records in m_Wells keyed by wellKey, the user's ordered id list, legend
 * class maps, chart options, and the caches, perforations and baselines it owns. The constructor
 * starts every named class shown and titles each chart for the user's unit system. LoadStationData
 * merges fetched records into m_Wells and reapplies settings kept from a failed read.
 * removeInaccessibleWells trims both records and m_WellIDs against the application's accessible
 * list. The legend helpers read class codes, names, symbol indexes and images through the current
 * legend category, and the destructor frees everything the object owns.
 */
#include "layers/wells/ZStationData.h"

#include "app/GAppData.h"
#include "app/PreferencesData.h"
#include "app/SiteAccessCondition.h"
#include "app/UnitFactor.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "charts/XMeessageDialog.h"
#include "layers/wells/CrossSectionBaseline.h"
#include "layers/wells/VStation.h"
#include "service/DBGWLElevationData.h"
#include "service/DBGWProductionData.h"
#include "service/DBGWQData.h"
#include "service/DBStationsTable.h"
#include "service/DBWellEfficiencyData.h"
#include "service/DBWellPerforationData.h"

#include <QApplication>
#include <QCursor>
#include <QSet>

namespace {

// A function-local static: one notice is shared by every collection, and while it is empty the
// message dialog is used.
ZStationData::ExclusionNotice& exclusionNotice()
{
    static ZStationData::ExclusionNotice notice;
    return notice;
}

// The message dialog of an excluded well; true when its check box was ticked.
bool showExclusionDialog(const QString& text)
{
    XMeessageDialog dialog(GAppData::dialogParent());
    if (g_AppData)
        dialog.setWindowTitle(g_AppData->m_ApplicationName);
    dialog.message->setText(text);
    // exec blocks until the dialog closes; only then is the check box read.
    dialog.exec();
    return dialog.cbDoNotShowAgain->isChecked();
}

void fillClasses(QMap<QString, int>& classes, int kind)
{
    // Every name of the kind's look-up list starts shown (1); with no list the map stays empty.
    if (const DBGetMappedListWithSymbol* list = VStation::lookupList(kind)) {
        for (const QString& name : list->m_Names)
            classes.insert(name, 1);
    }
}

int preference(int PreferencesData::*field)
{
    // The member pointer lets the chart table below name the preference that sizes each chart's
    // symbols.
    return g_Preferences.*field;
}

int unitSystem()
{
    // Unit system 1 applies when nobody is signed in; setChartUnitLabels treats only 2 as metric.
    return g_CurrentUser ? g_CurrentUser->m_UnitSystemID : 1;
}

} // namespace

ZStationData::ZStationData()
{
    m_ObjectType = QStringLiteral("Well");
    m_Name = QStringLiteral("Well Collection");
    m_Kind = QStringLiteral("Well");
    m_SubKind.clear();
    m_Opacity = 95.0;
    m_Pickable = true;
    m_SectionExpanded[1] = true;

    fillClasses(m_StatusClasses, 0);
    fillClasses(m_FrequencyClasses, 1);
    fillClasses(m_SiteUseClasses, 2);
    fillClasses(m_SiteTypeClasses, 3);
    fillClasses(m_AccessModeClasses, 4);

    struct ChartSetup {
        chartOptions* options;
        const char* title;
        const char* yTitle;
        const char* rightTitle;
        int PreferencesData::*symbolSize;
    };
    // Titles are written in feet and acre-ft; setChartUnitLabels below rewrites them for the
    // signed-in user's unit system.
    const ChartSetup charts[] = {
        { &m_EfficiencyChartOptions, "Well Efficiency", "Overall Well Efficiency [%]", nullptr,
            &PreferencesData::WESymbolSizeID },
        { &m_LevelChartOptions, "Groundwater Level Elevation", "Groundwater Level Elevation [ft]", nullptr,
            &PreferencesData::GWLSymbolSizeID },
        { &m_QualityChartOptions, "GW Quality/Subsurface Parameter", "GW Quality/Subsurface Parameter",
            "Groundwater Level Elevation [ft]", &PreferencesData::GWQSymbolSizeID },
        { &m_ProductionChartOptions, "Groundwater Production", "Production Rate [acre-ft/day]",
            "Groundwater Level Elevation [ft]", &PreferencesData::TimeSeriesSymbolSizeID },
    };
    for (const ChartSetup& chart : charts) {
        chart.options->m_Title = QLatin1String(chart.title);
        chart.options->m_TitleX = QStringLiteral("Date");
        chart.options->m_TitleY = QLatin1String(chart.yTitle);
        // Only the quality and production charts get a right-axis title.
        if (chart.rightTitle)
            chart.options->m_TitleYRight1 = QLatin1String(chart.rightTitle);
        chart.options->m_AuxCurve = 0;
        chart.options->m_SymbolSize = preference(chart.symbolSize);
    }
    // The efficiency axis is fixed at 0 to 100 percent, eleven ticks 10 apart.
    m_EfficiencyChartOptions.m_Y0 = 0.0;
    m_EfficiencyChartOptions.m_Y1 = 100.0;
    m_EfficiencyChartOptions.m_StepY = 10.0;
    for (chartOptions* options :
         { &m_EfficiencyChartOptions, &m_LevelChartOptions, &m_QualityChartOptions, &m_ProductionChartOptions })
        setChartUnitLabels(options, unitSystem());
    m_CrossSectionOptions.setUnitSystem(unitSystem());
}

ZStationData::~ZStationData()
{
    // The cached series go first, then the perforation retriever, each well's perforation
    // intervals and the baselines, all of which the object owns.
    clearCaches();
    delete m_PerforationRetriever;
    for (QList<WellPerforationData*>& intervals : m_Perforations)
        qDeleteAll(intervals);
    m_Perforations.clear();
    qDeleteAll(m_Baselines);
    m_Baselines.clear();
}

void ZStationData::clearCaches()
{
    qDeleteAll(m_EfficiencyCache);
    // Clearing after qDeleteAll drops the dangling pointers, so a second call deletes nothing
    // twice.
    m_EfficiencyCache.clear();
    qDeleteAll(m_LevelCache);
    m_LevelCache.clear();
    qDeleteAll(m_ProductionCache);
    m_ProductionCache.clear();
    qDeleteAll(m_QualityCache);
    m_QualityCache.clear();
}

void ZStationData::setExclusionNotice(const ExclusionNotice& notice)
{
    exclusionNotice() = notice;
}

QString ZStationData::wellKey(const QString& wellID)
{
    // Example: " 007 " simplifies to "007", reads as 7 and keys as "7"; "A12" is no number and
    // stays "A12".
    const QString text = wellID.simplified();
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    return ok ? QString::number(value) : text;
}

const WellData* ZStationData::findWell(const QString& wellID) const
{
    const auto it = m_Wells.constFind(wellKey(wellID));
    return it == m_Wells.constEnd() ? nullptr : &it.value();
}

void ZStationData::SetSiteSelected(const QString& wellID, bool selected)
{
    const auto it = m_Wells.find(wellKey(wellID));
    // An id with no record is ignored.
    if (it != m_Wells.end())
        it->Selected = selected;
}

bool ZStationData::IsSiteSelected(const QString& wellID)
{
    const WellData* well = findWell(wellID);
    return well && well->Selected;
}

int ZStationData::SelectedSiteCount()
{
    int count = 0;
    for (const WellData& well : qAsConst(m_Wells))
        count += well.Selected && well.Displayed ? 1 : 0;
    return count;
}

int ZStationData::DisplayedSiteCount()
{
    int count = 0;
    for (const WellData& well : qAsConst(m_Wells))
        count += well.Displayed ? 1 : 0;
    return count;
}

int ZStationData::SiteCountByFilter(int code)
{
    int count = 0;
    // Counts over the user's id list; ids without a record, and any legend category outside 0 to
    // 4, add nothing.
    for (const QString& id : qAsConst(m_WellIDs)) {
        const WellData* well = findWell(id);
        int value = 0;
        if (well && classValue(*well, value) && value == code && !well->Selected)
            ++count;
    }
    return count;
}

bool ZStationData::LoadStationData(const QStringList& stationIDs)
{
    DBStationsTable table;
    table.m_WellIDs = stationIDs;
    table.run();
    // A failed or empty fetch leaves the records and the alias list as they were.
    if (table.m_Status != dataRetriever::StatusDone || table.m_Records.isEmpty())
        return false;
    for (const WellData& record : qAsConst(table.m_Records)) {
        const QString key = QString::number(record.WellID);
        // operator[] makes an entry for a new well; an existing entry is replaced whole by the
        // fetched record.
        WellData& well = m_Wells[key];
        well = record;
        // Settings kept from a read whose fetch failed belong to this well again.
        const auto pending = m_UnfetchedSettings.find(key);
        if (pending != m_UnfetchedSettings.end()) {
            // Pending settings are applied once: the entry is dropped after copying.
            copyWellSettings(pending.value(), well);
            m_UnfetchedSettings.erase(pending);
        }
    }
    refreshAliasList();
    return true;
}

void ZStationData::refreshAliasList()
{
    m_AliasList.m_SQL = QStringLiteral("select wellid, alias from wellAlias where wellaliassourceid = ")
        + QString::number(m_FilterOptions.m_AliasSourceID) + QStringLiteral(" order by wellid");
    m_AliasList.execute(true);
}

int ZStationData::removeInaccessibleWells(bool warn)
{
    const QList<int>* accessible = g_AppData ? g_AppData->m_AccessibleWellIDs : nullptr;
    // A null list means the accessible-well query failed.
    if (!accessible) {
        // The list could not be asked for: excluding wells now would drop wells the user may see.
        XUtility::storeRunTimeLogEx(QStringLiteral(
            "ZStationData::removeInaccessibleWells(bool warn): the accessible well IDs are not known"));
        return 0;
    }
    const QSet<int> allowed(accessible->cbegin(), accessible->cend());
    int removed = 0;
    QStringList kept;
    for (const QString& id : qAsConst(m_WellIDs)) {
        // An id that is no whole number reads as 0 and is kept only when 0 is accessible.
        if (allowed.contains(id.simplified().toInt())) {
            kept.append(id);
            continue;
        }
        // The record and any pending settings are removed under the canonical key; the id itself
        // leaves m_WellIDs when kept replaces it.
        m_Wells.remove(wellKey(id));
        m_UnfetchedSettings.remove(wellKey(id));
        ++removed;
        if (!warn)
            continue;
        const QString text = QStringLiteral("You may not access the well (ID = ") + id + QStringLiteral(").")
            + QStringLiteral("\n") + QStringLiteral("This well will be excluded.");
        // A wait cursor is lifted while the notice is up and put back afterwards.
        const bool waiting = QApplication::overrideCursor()
            && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        if (waiting)
            QApplication::restoreOverrideCursor();
        // A notice set by setExclusionNotice takes precedence over the dialog.
        const bool doNotShowAgain = exclusionNotice() ? exclusionNotice()(text) : showExclusionDialog(text);
        if (waiting)
            QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        // Once the user ticks do-not-show-again, the rest of this call's exclusions pass silently;
        // the next call starts from its own warn.
        warn = !doNotShowAgain;
    }
    // The kept ids stay in the user's order.
    m_WellIDs = kept;
    return removed;
}

QString ZStationData::accessCondition()
{
    return SiteAccessCondition::wells();
}

QString ZStationData::qualityAccessCondition()
{
    return SiteAccessCondition::wellQuality();
}

QList<int>* ZStationData::getAccessibleWellIDs(const ContentQuery& query)
{
    return SiteAccessCondition::accessibleWellIds(query);
}

QString ZStationData::labelText(const WellData& well) const
{
    auto measure = [](double value) {
        // NoValue prints n/a; other values keep six significant digits, so 1234.5678 shows as
        // 1234.57.
        return value == NoValue ? QStringLiteral("n/a") : QString::number(value, 'g', 6);
    };
    QString text;
    // Field 0 or any unlisted field gives an empty label.
    switch (m_LabelField) {
    case 1: text = QString::number(well.WellID); break;
    case 2: text = well.WellName; break;
    case 3: text = m_AliasList.m_IDToName.value(QString::number(well.WellID)); break;
    case 4: text = well.Owner; break;
    // A depth of zero or less shows as n/a.
    case 5: text = well.WellDepth > 0 ? QString::number(well.WellDepth, 'g', 6) : QStringLiteral("n/a"); break;
    case 6: text = QString::number(well.WellSiteID); break;
    case 7: text = measure(well.GSElevation); break;
    case 8: text = measure(well.BOAElevation); break;
    default: break;
    }
    // simplified trims the label and collapses inner runs of whitespace.
    return text.simplified();
}

QString ZStationData::labelTextById(const QString& wellID) const
{
    const WellData* well = findWell(wellID);
    return well ? labelText(*well) : wellID;
}

int ZStationData::lengthUnitOf(const QString& wellID) const
{
    const WellData* well = findWell(wellID);
    return well ? well->LengthUnitID : 85;
}

int ZStationData::productionUnitOf(const QString& wellID) const
{
    const WellData* well = findWell(wellID);
    return well ? well->VolumeUnitID : 103;
}

std::optional<double> ZStationData::lengthConversionFactor(const QString& wellID) const
{
    const WellData* well = findWell(wellID);
    // A well not held converts by 1.0; otherwise the optional from UnitFactor::length passes
    // through unchanged.
    return well ? UnitFactor::length(well->LengthUnitID) : 1.0;
}

void ZStationData::setChartUnitLabels(chartOptions* options, int unitSystem)
{
    if (!options)
        return;
    const bool metric = unitSystem == 2;
    // from and to swap with the system, so calling again is harmless. Under system 2, "Groundwater
    // Level Elevation [ft]" becomes "... [m]"; under any other system the reverse happens.
    const QString from = metric ? QStringLiteral("[ft]") : QStringLiteral("[m]");
    const QString to = metric ? QStringLiteral("[m]") : QStringLiteral("[ft]");
    for (QString* title : { &options->m_Title, &options->m_TitleX, &options->m_TitleY, &options->m_TitleYRight1,
             &options->m_TitleYRight2 })
        title->replace(from, to, Qt::CaseInsensitive);
    // The production rate unit appears only in the left axis title.
    if (metric)
        options->m_TitleY.replace(QStringLiteral("[acre-ft/day]"), QStringLiteral("[m^3/day]"), Qt::CaseInsensitive);
    else
        options->m_TitleY.replace(QStringLiteral("[m^3/day]"), QStringLiteral("[acre-ft/day]"), Qt::CaseInsensitive);
}

QString ZStationData::attributeName(int code, int kind)
{
    const DBGetMappedListWithSymbol* list = VStation::lookupList(kind);
    return list ? list->m_IDToName.value(QString::number(code)) : QString();
}

int ZStationData::attributeCode(const QString& name, int kind)
{
    const DBGetMappedListWithSymbol* list = VStation::lookupList(kind);
    // No list, or a name the list lacks, gives 0 (toInt of empty text).
    return list ? list->m_NameToID.value(name).toInt() : 0;
}

bool ZStationData::classValue(const WellData& well, int& value) const
{
    switch (m_LegendCategory) {
    case 0: value = well.WellStatusID; return true;
    case 1: value = well.FrequencyID; return true;
    case 2: value = well.WellSiteUseID; return true;
    case 3: value = well.WellSiteTypeID; return true;
    case 4: value = well.AccessModeID; return true;
    default: return false;
    }
}

bool ZStationData::hasWellsInClass(int code) const
{
    for (const WellData& well : m_Wells) {
        int value = 0;
        // Every record counts here, shown or hidden.
        if (classValue(well, value) && value == code)
            return true;
    }
    return false;
}

bool ZStationData::isWellInClass(int wellID, int code) const
{
    const WellData* well = findWell(QString::number(wellID));
    int value = 0;
    return well && classValue(*well, value) && value == code;
}

void ZStationData::legendClassStyle(int code, double& red, double& green, double& blue, int& symbolIndex,
    QString& name) const
{
    // With no look-up list the style is black with symbol 0, and name is left untouched.
    red = green = blue = 0.0;
    symbolIndex = 0;
    const DBGetMappedListWithSymbol* list = VStation::lookupList(m_LegendCategory);
    if (!list)
        return;
    name = list->m_IDToName.value(QString::number(code));
    red = green = blue = 255.0;
    switch (m_LegendCategory) {
    case 0:
        // Status codes map to 30 + code, and anything past 37 falls back to 31: code 3 gives 33,
        // while code 8 gives 31.
        symbolIndex = code + 30 > 37 ? 31 : code + 30;
        break;
    case 1:
        // For frequency, code 11 gives 16, while code 12 passes 16 and gives 15.
        symbolIndex = code + 5 > 16 ? 15 : code + 5;
        break;
    case 2:
        symbolIndex = code + 50 > 70 ? 51 : code + 50;
        // An unnamed site-use code takes the name of code 1 and its symbol 51; site type does the
        // same with 71.
        if (name.isEmpty()) {
            name = list->m_IDToName.value(QStringLiteral("1"));
            symbolIndex = 51;
        }
        break;
    case 3:
        symbolIndex = code + 70 > 80 ? 71 : code + 70;
        if (name.isEmpty()) {
            name = list->m_IDToName.value(QStringLiteral("1"));
            symbolIndex = 71;
        }
        break;
    default:
        // Any other category keeps symbol 0 and names an unknown code Undetermined.
        if (name.isEmpty())
            name = QStringLiteral("Undetermined");
        break;
    }
}

void ZStationData::legendSymbolImage(QImage& image, int code) const
{
    const DBGetMappedListWithSymbol* list = VStation::lookupList(m_LegendCategory);
    if (!list)
        return;
    // Images sit at the same positions as the ids in the list; a code not listed gets the unknown
    // image.
    const int position = list->m_IDs.indexOf(QString::number(code));
    if (position >= 0 && position < list->m_Images.size())
        image = list->m_Images.at(position);
    else
        image = g_AppData->m_UnknownImage;
}
