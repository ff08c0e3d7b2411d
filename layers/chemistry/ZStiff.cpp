// The Stiff pattern map's data object: defaults, the sample loading with its
// row reader, the ion- and TDS-balance tests and the removal of a station.
#include "layers/chemistry/ZStiff.h"

#include "app/GAppData.h"
#include "app/XUtility.h"

#include <cmath>

namespace {

// Equivalent weights: mg/L to meq/L.
double stiffCations(const SampleResultForStiffDiagram& s)
{
    // Each mg/L value is divided by the ion's weight and multiplied by its charge, e.g. Ca 40.08
    // mg/L gives 2 meq/L and Na 22.99 mg/L gives 1 meq/L.
    return 2.0 * s.m_Calcium / 40.08 + 2.0 * s.m_Magnesium / 24.31 + s.m_Sodium / 22.99 + s.m_Potassium / 39.1;
}

double stiffAnions(const SampleResultForStiffDiagram& s)
{
    // Carbonate and sulfate are doubly charged, so 96 mg/L of sulfate gives 2 meq/L; fluoride and
    // nitrate-N count once.
    return 2.0 * s.m_Carbonate / 60.01 + s.m_Bicarbonate / 61.01 + 2.0 * s.m_Sulfate / 96.0 + s.m_Chloride / 35.45
        + s.m_Fluoride / 19.0 + s.m_NitrateN / 14.0;
}

// A number column: text that is no number reads 0.
double stiffNumber(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    // Empty or non-numeric text reads as 0, so a missing ion weighs nothing in the sums.
    return ok ? value : 0.0;
}

} // namespace

ZStiff::ZStiff()
    : m_GroupExpanded { true, true, true, true, true, true, true, true, true }
    , m_SizeTable { 6, 9, 15, 20, 28, 36, 48 }
    , m_WidthTable { 0.025, 0.05, 0.1, 0.2, 0.4, 1.0 }
{
    m_ObjectType = QStringLiteral("Stiff Pattern Map");
    m_Name = QStringLiteral("Stiff Pattern Map");
    m_Kind = QStringLiteral("Stiff Pattern Map");
    m_Version = QStringLiteral("1.00");
    m_Opacity = 100.0;
    m_Pickable = true;
    if (g_AppData) {
        if (const ZTimePeriod* period = g_AppData->m_DBTimePeriod.getTimePeriod(g_AppData->m_TimePeriodID)) {
            m_StartDate = period->m_StartDateTime;
            m_EndDate = period->m_EndDateTime;
        }
    }
}

ZStiff::~ZStiff() = default;

bool ZStiff::Retrieve()
{
    // The samples are emptied first, so an unknown data type returns false with no samples.
    m_Samples.clear();
    switch (m_DataType) {
    case 0:
        return retrieveGroundwater();
    case 1:
        return retrieveSurfaceWater();
    default:
        return false;
    }
}

bool ZStiff::retrieveGroundwater()
{
    return retrieveSamples(true);
}

bool ZStiff::retrieveSurfaceWater()
{
    return retrieveSamples(false);
}

bool ZStiff::retrieveSamples(bool groundwater)
{
    bool cursor = XUtility::setWaitCursor();
    // The station loaders fill the ids, locations and names that the loop below reads.
    if (groundwater)
        loadWellsInArea();
    else
        loadSWStationsInArea();
    // Without stations no sample query runs, and the cursor is restored before the early return.
    if (m_StationIDs.isEmpty()) {
        XUtility::restoreCursor(cursor);
        return false;
    }
    const QStringList rows
        = XUtility::getContent(groundwater ? groundwaterSamplesSql() : surfaceWaterSamplesSql(), 16, true);
    for (const QString& row : rows) {
        SampleResultForStiffDiagram sample;
        // Rows with fewer than 16 fields are skipped.
        if (!sampleFromRow(row, sample))
            continue;
        // The flags use the tolerances current at loading; recheckIonBalance and recheckTDSBalance
        // redo them when a tolerance changes.
        sample.m_IonBalanceOK = ionBalanceOK(sample, m_IonBalanceTolerance);
        sample.m_TDSBalanceOK = tdsBalanceOK(sample, m_TDSBalanceTolerance);
        // A station missing from the maps gives a default point and an empty name.
        const ZPoint2D at = m_StationLocations.value(sample.m_StationID);
        sample.m_X = at.x;
        sample.m_Y = at.y;
        sample.m_StationName = m_StationNames.value(sample.m_StationID);
        sample.m_Drawn = true;
        m_Samples.append(sample);
    }
    XUtility::restoreCursor(cursor);
    // False also when rows came back but none could be read.
    return !m_Samples.isEmpty();
}

bool ZStiff::sampleFromRow(const QString& row, SampleResultForStiffDiagram& sample) const
{
    const QStringList f = row.split(QLatin1Char('\t'));
    if (f.size() < 16)
        return false;
    // toInt gives 0 for text that is no integer.
    sample.m_StationID = f.at(0).toInt();
    sample.m_SampleID = f.at(1).toInt();
    bool dateOk = false;
    // dateOk is not checked, so the sample date is whatever parseDateTime returned.
    sample.m_SampleDate = XUtility::dateTimeToSeconds(XUtility::parseDateTime(f.at(2), &dateOk));
    sample.m_Alkalinity = stiffNumber(f.at(3));
    sample.m_Calcium = stiffNumber(f.at(4));
    sample.m_Magnesium = stiffNumber(f.at(5));
    sample.m_Potassium = stiffNumber(f.at(6));
    sample.m_Sodium = stiffNumber(f.at(7));
    sample.m_Sulfate = stiffNumber(f.at(8));
    sample.m_Chloride = stiffNumber(f.at(9));
    sample.m_Carbonate = stiffNumber(f.at(10));
    sample.m_Bicarbonate = stiffNumber(f.at(11));
    sample.m_Silica = stiffNumber(f.at(12));
    sample.m_Fluoride = stiffNumber(f.at(13));
    // An empty TDS field becomes -1, which makes the TDS ratio negative, so the balance test
    // fails.
    sample.m_TDS = f.at(14).isEmpty() ? -1.0 : stiffNumber(f.at(14));
    sample.m_NitrateN = stiffNumber(f.at(15));
    return true;
}

bool ZStiff::ionBalanceOK(const SampleResultForStiffDiagram& sample, double tolerancePercent)
{
    const double cations = stiffCations(sample);
    const double anions = stiffAnions(sample);
    const double sum = cations + anions;
    // A sample with no ions fails instead of dividing by zero.
    if (sum == 0.0)
        return false;
    // The imbalance is |cations − anions| as a percentage of their sum: 10 and 9 meq/L give
    // 1×100/19 ≈ 5.26 percent, which fails at tolerance 5 and passes at 6.
    return tolerancePercent >= std::fabs(cations - anions) * 100.0 / sum;
}

bool ZStiff::tdsBalanceOK(const SampleResultForStiffDiagram& sample, double tolerancePercent)
{
    // The calculated TDS weights nitrate-N by 4.43 and alkalinity by 0.6 and adds the other ions
    // unchanged.
    const double calculated = 4.43 * sample.m_NitrateN + 0.6 * sample.m_Alkalinity + sample.m_Calcium
        + sample.m_Magnesium + sample.m_Sodium + sample.m_Potassium + sample.m_Chloride + sample.m_Sulfate
        + sample.m_Fluoride + sample.m_Silica;
    // Zero calculated TDS fails rather than divides by zero.
    if (calculated == 0.0)
        return false;
    const double ratio = sample.m_TDS / calculated;
    // The measured-to-calculated ratio must lie from 0.99 up to 1 + tolerance/100: TDS 105 against
    // 100 calculated passes at tolerance 10 and fails at 2.
    return ratio >= 0.99 && ratio <= 1.0 + tolerancePercent / 100.0;
}

void ZStiff::recheckIonBalance()
{
    for (SampleResultForStiffDiagram& sample : m_Samples)
        sample.m_IonBalanceOK = ionBalanceOK(sample, m_IonBalanceTolerance);
}

void ZStiff::recheckTDSBalance()
{
    for (SampleResultForStiffDiagram& sample : m_Samples)
        sample.m_TDSBalanceOK = tdsBalanceOK(sample, m_TDSBalanceTolerance);
}

void ZStiff::removeStation(int stationId)
{
    // The id list holds decimal strings, so the id is converted before removal.
    m_StationIDs.removeAll(QString::number(stationId));
    m_StationLocations.remove(stationId);
    m_StationNames.remove(stationId);
    // The loop runs backwards, so removeAt never shifts an unchecked sample into the index just
    // passed.
    for (int i = m_Samples.size() - 1; i >= 0; --i) {
        if (m_Samples.at(i).m_StationID == stationId)
            m_Samples.removeAt(i);
    }
}
