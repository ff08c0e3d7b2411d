// The WaterML reader of the NWIS series downloads. It checks the clock
// rather than yielding at every token, so that a reply of a hundred
// thousand values parses at full speed and the program still answers.
#include "layers/nwis/NWISWaterMLParser.h"

#include "layers/nwis/NWISTimeSeries.h"

#include <QElapsedTimer>
#include <QXmlStreamReader>

namespace {

// How often, at most, a parse looks up from its work.
constexpr qint64 YieldMilliseconds = 5;

bool isElement(const QXmlStreamReader& xml, QLatin1String lowerName)
{
    // Names compare without case, so "timeSeries" and "TimeSeries" both match the lower-case name
    // given.
    return xml.name().compare(lowerName, Qt::CaseInsensitive) == 0;
}

double nwisNumber(const QStringRef& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    // Text that is not a number, including the empty text of an empty element, reads as 0.0.
    return ok ? value : 0.0;
}

// Two decimal digits at text[at], -1 when they are not.
int twoDigits(QStringView text, int at)
{
    const QChar a = text[at], b = text[at + 1];
    if (!a.isDigit() || !b.isDigit())
        return -1;
    // For example '0' and '7' give 7; a sign or a space gives -1.
    return (a.unicode() - '0') * 10 + (b.unicode() - '0');
}

// The date and time of "yyyy-MM-ddThh:mm:ss", the form the services write;
// false for anything else.
bool splitDateTime(QStringView text, QDate& date, QTime& time)
{
    // The length and separator checks come first, so every digit index below lies inside the text.
    if (text.size() < 19 || text[4] != QLatin1Char('-') || text[7] != QLatin1Char('-') || text[10] != QLatin1Char('T')
        || text[13] != QLatin1Char(':') || text[16] != QLatin1Char(':'))
        return false;
    const int century = twoDigits(text, 0), year = twoDigits(text, 2), month = twoDigits(text, 5),
              day = twoDigits(text, 8), hour = twoDigits(text, 11), minute = twoDigits(text, 14),
              second = twoDigits(text, 17);
    // Only the year is checked here; a -1 month, day or time field makes QDate or QTime invalid
    // and the result false. Century 19 and year 05 give 1905.
    if (century < 0 || year < 0)
        return false;
    date = QDate(century * 100 + year, month, day);
    time = QTime(hour, minute, second);
    return date.isValid() && time.isValid();
}

} // namespace

NWISWaterMLParser::NWISWaterMLParser(const QString& siteID, const QString& siteName, const QString& parameterCodes,
    int kind, const QString& statisticCode)
    : m_SiteID(siteID)
    , m_SiteName(siteName)
    , m_ParameterCodes(parameterCodes)
    , m_Kind(kind)
    , m_StatisticCode(statisticCode)
{
}

NWISWaterMLParser::~NWISWaterMLParser()
{
    // Only the series not taken; takeSeries leaves the list empty.
    qDeleteAll(m_Series);
}

QDateTime NWISWaterMLParser::readDateTime(QStringView text)
{
    QDate date;
    QTime time;
    // The fast path splits the first 19 characters itself; anything else goes through Qt's ISO
    // parser, whose result is null when the text is not a date-time.
    if (splitDateTime(text, date, time))
        return QDateTime(date, time);
    return QDateTime::fromString(text.left(19).toString(), Qt::ISODate);
}

QDateTime NWISWaterMLParser::recordTime(QStringView text)
{
    QDate date;
    QTime time;
    // Forms that do not split are parsed each time and not remembered.
    if (!splitDateTime(text, date, time))
        return readDateTime(text);
    // The key counts seconds from the start of the Julian day count, so texts with the same date
    // and second share one entry.
    const qint64 key = date.toJulianDay() * 86400 + time.msecsSinceStartOfDay() / 1000;
    auto known = m_Times.constFind(key);
    // A new time is built once and kept for the rest of the parse.
    if (known == m_Times.cend())
        known = m_Times.insert(key, QDateTime(date, time));
    return known.value();
}

void NWISWaterMLParser::startSeries(const QStringRef& name)
{
    const QVector<QStringRef> parts = name.split(QLatin1Char(':'));
    // A name of four parts gives its last part as the code, e.g. "a:b:c:00003" gives "00003";
    // other names keep the code of the series before.
    if (parts.size() == 4)
        m_StatisticCode = parts[3].toString();
    m_Series.append(new NWISTimeSeries(m_SiteID, m_SiteName, m_ParameterCodes, m_StatisticCode, m_Kind));
}

bool NWISWaterMLParser::parse(const QByteArray& body, const std::function<bool()>& keepGoing)
{
    QXmlStreamReader xml(body);
    QElapsedTimer clock;
    clock.start();
    NWISTimeSeries* current = nullptr;
    for (int token = 0; !xml.atEnd(); ++token) {
        // The clock is read only every 64th token, and keepGoing is asked at most about every 5 ms
        // of work.
        if (token % 64 == 0 && clock.elapsed() >= YieldMilliseconds) {
            if (!keepGoing())
                return false;
            clock.restart();
        }
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (isElement(xml, QLatin1String("timeseries"))) {
            startSeries(xml.attributes().value(QStringLiteral("name")));
            // Later value and no-data elements attach to this series until the next one starts;
            // those before any series are skipped.
            current = m_Series.last();
        } else if (current && isElement(xml, QLatin1String("value"))) {
            NWISTimeSeriesRecord record;
            const QXmlStreamAttributes attributes = xml.attributes();
            if (m_Kind == NWISTimeSeries::DailyValues)
                record.m_Qualifiers = attributes.value(QStringLiteral("qualifiers")).toString();
            record.m_DateTime = recordTime(attributes.value(QStringLiteral("dateTime")));
            // The element's text is the next token; an empty element gives no text and so the
            // value 0.0.
            xml.readNext();
            record.m_Value = nwisNumber(xml.text());
            current->m_Records.append(record);
        } else if (current && isElement(xml, QLatin1String("nodatavalue"))) {
            xml.readNext();
            current->m_NoDataValue = nwisNumber(xml.text());
        }
    }
    // An XML error also ends the loop, since the reader is then at its end; what was read so far
    // is kept.
    return true;
}

QList<NWISTimeSeries*> NWISWaterMLParser::takeSeries()
{
    // A reply without series still yields one empty series, so the site counts as stored for this
    // kind and is not asked again.
    if (m_Series.isEmpty())
        m_Series.append(new NWISTimeSeries(m_SiteID, m_SiteName, m_ParameterCodes, QString(), m_Kind));
    QList<NWISTimeSeries*> series;
    // Swapping leaves m_Series empty, so the destructor no longer deletes what the caller now
    // owns.
    series.swap(m_Series);
    return series;
}
