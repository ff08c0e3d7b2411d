// The data-map data object: its defaults, the value a record shows, the classes of a value, the
// range of the records, and the names, units, dates and symbols the tables, exports and the visual
// share.
#include "layers/grids/ZDM.h"

#include "app/GAppData.h"
#include "app/SiteQuery.h"
#include "app/UserData.h"

#include <cfloat>
#include <iterator>

// The three references are bound to base-block fields, so assigning m_DisplayType or the span
// writes straight into m_DisplayMode and m_TimeStamps[1] and [2].
ZDM::ZDM()
    : m_DisplayType(m_DisplayMode)
    , m_SpanStart(m_TimeStamps[1])
    , m_SpanEnd(m_TimeStamps[2])
{
    m_ObjectType = QStringLiteral("Data Map");
    m_Name = QStringLiteral("Data Map");
    m_Kind = QStringLiteral("Scatter Map");
    m_SubKind = QString();
    m_Version = QLatin1String(ClassVersion);
    m_Opacity = 95.0;
    m_Pickable = true;
    m_DisplayType = SpanAverage;
    // Without a signed-in user the map takes unit system 1.
    m_UnitSystem = g_CurrentUser ? g_CurrentUser->m_UnitSystemID : 1;

    // The span of the current time period; without one, the current calendar year (the creation
    // dialog sets the span before any download).
    if (!SiteQuery::currentPeriod(m_SpanStart, m_SpanEnd)) {
        // The fallback runs from 1 January 00:00 to 31 December 23:59:59.999 of the current year.
        const int year = QDate::currentDate().year();
        m_SpanStart = QDateTime(QDate(year, 1, 1), QTime(0, 0));
        m_SpanEnd = QDateTime(QDate(year, 12, 31), QTime(23, 59, 59, 999));
    }
}

ZDM::~ZDM() = default;

bool ZDM::showsTimeStep() const
{
    return m_DisplayType == StepAverage || m_DisplayType == StepMin || m_DisplayType == StepMax
        || m_DisplayType == StepSum;
}

// Switching between span and step display types switches the classification that classIndex and
// the legend use.
ClassificationParameters& ZDM::currentClasses()
{
    return showsTimeStep() ? m_StepClasses : m_SpanClasses;
}

const ClassificationParameters& ZDM::currentClasses() const
{
    return showsTimeStep() ? m_StepClasses : m_SpanClasses;
}

int ZDM::classIndex(double value) const
{
    // Walks the breaks in place: the visual asks once per site on every rebuild.
    const ClassificationParameters& classes = currentClasses();
    const QMultiMap<double, QColor>& breaks = classes.m_ClassColors;
    // Class i lies between the i-th and (i+1)-th breaks, so n breaks give n - 1 classes, and the
    // last break starts no class.
    int i = 0;
    for (auto lower = breaks.constBegin(); lower != breaks.constEnd(); ++lower, ++i) {
        const auto upper = std::next(lower);
        if (upper == breaks.constEnd())
            break;
        // With breaks 0, 10 and 20, the value 10 falls in class 0 because that class is checked
        // first, 15 falls in class 1, and 25 in none.
        if (value < lower.key() || value > upper.key())
            continue;
        // A class that m_ClassVisible does not list counts as visible; a hidden class gives -1,
        // not the next class.
        return classes.m_ClassVisible.value(i, true) ? i : -1;
    }
    return -1;
}

double ZDM::recordValue(int index) const
{
    // An index out of range yields NoData.
    if (index < 0 || index >= m_Records.size())
        return DataMappingRecord::NoData;
    const DataMappingRecord& record = m_Records[index];
    switch (m_DisplayType) {
    case SpanMin:
    case StepMin:
        return record.m_MinValue;
    case SpanMax:
    case StepMax:
        return record.m_MaxValue;
    // The average and sum display types both read the average.
    default:
        return record.m_Average;
    }
}

bool ZDM::valueRange(double& min, double& max) const
{
    // A site's missing extreme is no value: it would stretch the classes down to the no-data mark.
    // Maps whose sites lack every minimum (or maximum) take the range of the other extreme.
    double lows[2] = {DBL_MAX, -DBL_MAX};       // smallest and largest minimum
    double highs[2] = {DBL_MAX, -DBL_MAX};      // smallest and largest maximum
    // take skips exact NoData and widens the range; a range it never touches stays inverted,
    // DBL_MAX over -DBL_MAX, which the tests below detect.
    const auto take = [](double (&range)[2], double value) {
        if (value == DataMappingRecord::NoData)
            return;
        range[0] = qMin(range[0], value);
        range[1] = qMax(range[1], value);
    };
    for (const DataMappingRecord& record : m_Records) {
        // Production uses the average for both extremes.
        const bool production = m_DataType == Production;
        take(lows, production ? record.m_Average : record.m_MinValue);
        take(highs, production ? record.m_Average : record.m_MaxValue);
    }
    const bool haveLows = lows[0] <= lows[1];
    const bool haveHighs = highs[0] <= highs[1];
    // When every minimum is missing and the maxima are 5 and 9, the result is min 5 and max 9;
    // with both present, it is the smallest minimum and the largest maximum.
    min = haveLows ? lows[0] : highs[0];
    max = haveHighs ? highs[1] : lows[1];
    return haveLows || haveHighs;
}

void ZDM::setSpanRangeFromRecords()
{
    double min = 0.0;
    double max = 0.0;
    // Without any value the classes stay as they were.
    if (!valueRange(min, max))
        return;
    // The defaults get the same values as the current range.
    m_SpanClasses.m_MinValue = m_SpanClasses.m_DefaultMinValue = min;
    m_SpanClasses.m_MaxValue = m_SpanClasses.m_DefaultMaxValue = max;
    // A single value, where min equals max, gets 2 classes; any wider range gets 6.
    m_SpanClasses.m_ClassCount = m_SpanClasses.m_DefaultClassCount = min == max ? 2 : 6;
}

QDate ZDM::displayStartDate() const
{
    QDate start = m_SpanStart.date();
    // Step display types are clipped to the View window only when the app data holds a valid date;
    // if the two windows do not overlap, the start can fall after the end.
    if (showsTimeStep() && g_AppData && g_AppData->m_StartDate.isValid())
        start = qMax(start, g_AppData->m_StartDate);
    return start;
}

QDate ZDM::displayEndDate() const
{
    QDate end = m_SpanEnd.date();
    if (showsTimeStep() && g_AppData && g_AppData->m_EndDate.isValid())
        end = qMin(end, g_AppData->m_EndDate);
    return end;
}

QString ZDM::dataName() const
{
    switch (m_DataType) {
    case Production:
        return QStringLiteral("Groundwater Production");
    case LevelElevation:
        return QStringLiteral("Groundwater Level Elevation");
    case LevelDepth:
        return QStringLiteral("Depth to Groundwater Level");
    default:
        // Other types look up the analyte name by its id as text, which is empty when the id is
        // unknown or there is no app data.
        return g_AppData ? g_AppData->m_DBAnalyteList.m_IDToName.value(QString::number(m_AnalyteID)) : QString();
    }
}

QString ZDM::unitText() const
{
    // Any unit system other than 1 or 2 gives an empty unit, even for analyte types whose lists
    // ignore the system.
    if (m_UnitSystem != 1 && m_UnitSystem != 2)
        return QString();
    const bool metric = m_UnitSystem == 2;
    const QString analyte = QString::number(m_AnalyteID);
    switch (m_DataType) {
    case GWQuality:
    case SWQuality:
    case GWSWQuality:
        // The quality types read the analyte's unit from the app data; the soil and air types use
        // their own lists.
        return g_AppData ? g_AppData->m_DBAnalyteIDUnitNameList.m_IDToName.value(analyte) : QString();
    case SoilConcentration:
        return g_AppData ? g_AppData->m_DBAnalyteID_SoilUnitNameList.m_IDToName.value(analyte) : QString();
    case SoilGasConcentration:
    case SWAir:
    case SoilGasSWAir:
        return g_AppData ? g_AppData->m_DBAnalyteID_AirUnitNameList.m_IDToName.value(analyte) : QString();
    case Production:
        // Production and level units switch only by unit system.
        return metric ? QStringLiteral("m^3") : QStringLiteral("acre-ft");
    case LevelElevation:
    case LevelDepth:
        return metric ? QStringLiteral("m") : QStringLiteral("ft");
    default:
        return QString();
    }
}

QImage ZDM::symbolImage(int symbol)
{
    static const char* const Pictures[] = {
        ":/images/Triangle_Solid.png", ":/images/Triangle_Solid_Left.png", ":/images/Triangle_Solid_Down.png",
        ":/images/Triangle_Solid_Right.png", ":/images/Diamond_Solid.png", ":/images/Rectangle_Solid.png",
        ":/images/Pentagon_Solid.png", ":/images/Hexagon_Solid.png", ":/images/Circle_Solid.png",
        ":/images/Star_Solid.png",
    };
    // Codes 0 to 9 pick pictures in table order; any other code, such as -1 or 10, gets the solid
    // circle, which is also code 8.
    const bool known = symbol >= 0 && symbol < int(sizeof(Pictures) / sizeof(Pictures[0]));
    return QImage(QLatin1String(known ? Pictures[symbol] : ":/images/Circle_Solid.png"));
}
