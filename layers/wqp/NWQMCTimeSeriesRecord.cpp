// The reading of one Water Quality Portal result row into its record.
#include "layers/wqp/NWQMCTimeSeriesRecord.h"

#include "app/XUtility.h"
#include "layers/wqp/WQPReplyTable.h"

namespace {

// Qt's format parser costs tens of microseconds a call, too slow for replies
// of hundreds of thousands of rows. The usual forms ("2015-06-01",
// "6/1/2015", "14:05:00") are read here directly, with the same result;
// anything else goes to the format parser.
int wqpDigits(const QString& text, int from, int count)
{
    int value = 0;
    // Reads count characters as decimal digits, so "06" gives 6. The first non-digit gives -1,
    // which every caller treats as no match. Callers check the text's length first, so from +
    // count stays inside the text.
    for (int i = from; i < from + count; ++i) {
        const ushort c = text.at(i).unicode();
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

QDate wqpResultDate(const QString& text)
{
    // Slash form, traced with "6/1/2015": first = 1, second = 3, the middle part is 1 character
    // long and 8 - 3 - 1 = 4 year digits, giving month 6, day 1, year 2015. With only one slash,
    // second is -1, the middle length is negative and the fast path is skipped.
    if (text.contains(QLatin1Char('/'))) {
        const int first = text.indexOf(QLatin1Char('/'));
        const int second = text.indexOf(QLatin1Char('/'), first + 1);
        if (first >= 1 && first <= 2 && second - first - 1 >= 1 && second - first - 1 <= 2
            && text.size() - second - 1 == 4) {
            const int month = wqpDigits(text, 0, first);
            const int day = wqpDigits(text, first + 1, second - first - 1);
            const int year = wqpDigits(text, second + 1, 4);
            // QDate(year, month, day) is invalid for impossible parts such as 13/40/2015, and
            // isUsable then drops the row.
            if (month >= 0 && day >= 0 && year >= 0)
                return QDate(year, month, day);
        }
        // Texts the fast path refuses, such as three-digit parts or extra text, get Qt's parser
        // with the same pattern.
        return QDate::fromString(text, QStringLiteral("M/d/yyyy"));
    }
    // "2015-06-01": year at 0..3, month at 5..6, day at 8..9.
    if (text.size() == 10 && text.at(4) == QLatin1Char('-') && text.at(7) == QLatin1Char('-')) {
        const int year = wqpDigits(text, 0, 4);
        const int month = wqpDigits(text, 5, 2);
        const int day = wqpDigits(text, 8, 2);
        if (year >= 0 && month >= 0 && day >= 0)
            return QDate(year, month, day);
    }
    // Empty text (a missing cell) also lands here and gives an invalid date.
    return QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
}

QTime wqpResultTime(const QString& text)
{
    // The hour takes whatever precedes ":mm:ss". "14:05:00" (8 characters) gives 2 hour digits and
    // "9:05:00" gives 1. Any other length goes straight to the parser.
    const int hourDigits = text.size() - 6;
    if ((hourDigits == 1 || hourDigits == 2) && text.at(hourDigits) == QLatin1Char(':')
        && text.at(hourDigits + 3) == QLatin1Char(':')) {
        const int hour = wqpDigits(text, 0, hourDigits);
        const int minute = wqpDigits(text, hourDigits + 1, 2);
        const int second = wqpDigits(text, hourDigits + 4, 2);
        if (hour >= 0 && minute >= 0 && second >= 0)
            return QTime::isValid(hour, minute, second) ? QTime(hour, minute, second) : QTime();
    }
    return QTime::fromString(text, QStringLiteral("h:mm:ss"));
}

} // namespace

NWQMCTimeSeriesRecord::~NWQMCTimeSeriesRecord() = default;

void NWQMCTimeSeriesRecord::readResultRecord(const WQPReplyTable& reply)
{
    // Every cell is trimmed, so surrounding blanks affect neither the parsers nor the exact text
    // comparisons done on characteristic and unit later.
    const auto cell = [&reply](const QString& column) { return reply.text(column).trimmed(); };

    // "M/d/yyyy" when the text holds a "/", else "yyyy-MM-dd"; a missing
    // date cell reads as empty text, which is no date.
    m_Date = wqpResultDate(cell(QStringLiteral("ActivityStartDate")));
    const QString time = cell(QStringLiteral("ActivityStartTime/Time"));
    m_Time = time.isEmpty() ? QTime(12, 0, 0) : wqpResultTime(time);
    // Without the column, the record gets the sentinel that isUsable rejects. With the column but
    // an empty cell, the row stays usable with 0.0.
    if (!reply.has(QStringLiteral("ResultMeasureValue")))
        m_Value = -999999.0;
    else
        m_Value = cell(QStringLiteral("ResultMeasureValue")).toDouble();    // empty or no number: 0.0
    // Computed after m_Date and m_Time are final, because both feed the seconds value.
    m_DateValue = XUtility::dateAndTimeToSeconds(m_Date, m_Time);
    m_TimeZone = cell(QStringLiteral("ActivityStartTime/TimeZoneCode"));
    m_Unit = cell(QStringLiteral("ResultMeasure/MeasureUnitCode"));
    // This keeps a record without a unit matchable by an exact unit text.
    if (m_Unit.isEmpty())
        m_Unit = QStringLiteral("-");
    m_QualifierCode = cell(QStringLiteral("MeasureQualifierCode"));
    m_AnalyticalMethod = cell(QStringLiteral("ResultAnalyticalMethod/MethodIdentifier"));
    m_DetectionCondition = cell(QStringLiteral("ResultDetectionConditionText"));
    m_SampleFraction = cell(QStringLiteral("ResultSampleFractionText"));
    m_LaboratoryName = cell(QStringLiteral("LaboratoryName"));
    // Kept as raw text; unlike ActivityStartDate, it is not parsed.
    m_AnalysisStartDate = cell(QStringLiteral("AnalysisStartDate"));
    m_CharacteristicName = cell(QStringLiteral("CharacteristicName"));
    m_DepthHeight = cell(QStringLiteral("ActivityDepthHeightMeasure/MeasureValue"));
    m_DepthHeightUnit = cell(QStringLiteral("ActivityDepthHeightMeasure/MeasureUnitCode"));
    m_DepthReferencePoint = cell(QStringLiteral("ActivityDepthAltitudeReferencePointText"));
}

bool NWQMCTimeSeriesRecord::isUsable() const
{
    // m_Time fails only when a non-empty time cell could not be parsed, since an empty one became
    // noon. The m_DateValue test drops dates at or before the 1900 origin.
    return m_Date.isValid() && m_Time.isValid() && m_Value != -999999.0 && m_DateValue > 0.0;
}
