#include "app/XUtility.h"

#include <cmath>

namespace {
constexpr double SecondsPerDay = 86400.0;

// The origin of chart time, 1900-01-01 00:00 (the no-date value of the
// application state).
const QDate& originDate()
{
    static const QDate origin(1900, 1, 1);
    return origin;
}

// Whole days before the chart time and the whole seconds of its day.
void splitSeconds(double seconds, qint64* days, int* secondsOfDay)
{
    *days = static_cast<qint64>(std::floor(seconds / SecondsPerDay));
    *secondsOfDay = static_cast<int>(std::trunc(seconds - static_cast<double>(*days) * SecondsPerDay));
}
}

double XUtility::dateTimeToSeconds(const QDateTime& dateTime)
{
    return dateAndTimeToSeconds(dateTime.date(), dateTime.time());
}

double XUtility::dateAndTimeToSeconds(const QDate& date, const QTime& time)
{
    const double days = static_cast<double>(originDate().daysTo(date));
    return days * SecondsPerDay + QTime(0, 0).secsTo(time);
}

QDateTime XUtility::secondsToDateTime(double seconds)
{
    qint64 days = 0;
    int secondsOfDay = 0;
    splitSeconds(seconds, &days, &secondsOfDay);
    // The time of day is set on the clock, not added as elapsed time, so a
    // clock change earlier that day does not shift it.
    return QDateTime(originDate().addDays(days), QTime::fromMSecsSinceStartOfDay(secondsOfDay * 1000));
}

int XUtility::excelSerialDate(int day, int month, int year)
{
    if (day == 29 && month == 2 && year == 1900)
        return 60;
    // Julian day number of the date less that of 1899-12-30, in integer
    // arithmetic whose divisions truncate toward zero.
    const int m = (month - 14) / 12;
    int serial = (1461 * (year + 4800 + m)) / 4 + (367 * (month - 2 - 12 * m)) / 12
        - (3 * ((year + 4900 + m) / 100)) / 4 + day - 2447094;
    // Spreadsheets count 1900 as a leap year: days before the missing
    // 29 February are one lower.
    if (serial <= 60)
        serial -= 1;
    return serial;
}

double XUtility::secondsToExcelSerial(double seconds)
{
    qint64 days = 0;
    int secondsOfDay = 0;
    splitSeconds(seconds, &days, &secondsOfDay);
    double serial = secondsOfDay / SecondsPerDay + static_cast<double>(days) + 1.0;
    if (days + 1 >= 60)
        serial += 1.0;
    return serial;
}

QDateTime XUtility::parseDateTime(const QString& text, bool* ok)
{
    if (ok)
        *ok = false;
    const QStringList pieces = text.split(QLatin1Char(' '), Qt::KeepEmptyParts);
    if (pieces.size() < 3)
        return QDateTime();
    const QStringList dateParts = pieces.at(0).split(QLatin1Char('/'));
    const QStringList timeParts = pieces.at(1).split(QLatin1Char(':'));
    if (dateParts.size() < 3 || timeParts.size() < 3)
        return QDateTime();

    const QDate date(dateParts.at(2).toInt(nullptr, 10), dateParts.at(0).toInt(nullptr, 10),
        dateParts.at(1).toInt(nullptr, 10));
    if (!date.isValid())
        return QDateTime();

    const QString meridiem = pieces.at(2).toLower();
    const bool pm = meridiem == QLatin1String("pm");
    int hour = timeParts.at(0).toInt(nullptr, 10);
    if (hour == 12 && (pm || meridiem == QLatin1String("am")))
        hour = 0;
    QTime time(hour, timeParts.at(1).toInt(nullptr, 10), timeParts.at(2).toInt(nullptr, 10));
    if (!time.isValid())
        return QDateTime();
    if (pm)
        time = time.addSecs(12 * 3600);

    if (ok)
        *ok = true;
    return QDateTime(date, time);
}

double XUtility::roundToDecimals(double value, int decimals)
{
    const double factor = std::pow(10.0, decimals);
    return std::floor(factor * value + 0.5) / factor;
}
