/*
 * Checks the XUtility date conversions that charts use. Chart time is whole seconds counted from
 * 1900-01-01 00:00 in local time, and the tests cover it and its inverse. They also cover a day
 * serial that starts at 1 on that date and skips one number after 28 February 1900, the parsing of
 * month/day/year text with a 12-hour clock, and decimal rounding. Each conversion has a *_data
 * slot that fills a QTest table, and QTest runs the slot of the same name once per row. The last
 * three slots switch the process to a zone with daylight saving through TZ, and cleanup() sets UTC
 * again after every slot.
 */
#include "app/XUtility.h"

#include <QTest>

#include <ctime>

namespace {
// A zone with daylight saving: in 2021 clocks go from 02:00 to 03:00 on
// 14 March and from 02:00 back to 01:00 on 7 November.
const char* const PacificZone = "PST8PDT,M3.2.0,M11.1.0";

// Qt and the C library take local-time rules from TZ; tzset() makes the C library re-read it now,
// so the very next local-time conversion already uses the new zone.
void setZone(const QByteArray& zone)
{
    qputenv("TZ", zone);
    tzset();
}

// Whole days from the chart origin, negative before it; for 2000-01-01 it gives 36524, which is
// 100 years of 365 days plus 24 leap days, since 1900 itself was not a leap year.
double days(const QDate& date)
{
    return static_cast<double>(QDate(1900, 1, 1).daysTo(date));
}
}

class TestChartDates : public QObject
{
    Q_OBJECT
private slots:
    void dateTimeToSeconds_data();
    void dateTimeToSeconds();
    void secondsToDateTime_data();
    void secondsToDateTime();
    void excelSerialDate_data();
    void excelSerialDate();
    void secondsToExcelSerial_data();
    void secondsToExcelSerial();
    void serialOfChartTimeMatchesSerialOfDate_data();
    void serialOfChartTimeMatchesSerialOfDate();
    void parseDateTime_data();
    void parseDateTime();
    void roundToDecimals_data();
    void roundToDecimals();

    // Local time in a zone with daylight saving, set by the test itself.
    void cleanup();
    void daylightSaving_data();
    void daylightSaving();
    void daylightSavingParse();
};

void TestChartDates::dateTimeToSeconds_data()
{
    QTest::addColumn<QDateTime>("dateTime");
    QTest::addColumn<double>("seconds");
    // Chart time drops milliseconds by truncation, and a time just before the origin is negative;
    // noon on 2000-01-01 is days() 36524 times 86400 plus 43200.
    QTest::newRow("origin") << QDateTime(QDate(1900, 1, 1), QTime(0, 0)) << 0.0;
    QTest::newRow("next day, one second") << QDateTime(QDate(1900, 1, 2), QTime(0, 0, 1)) << 86401.0;
    QTest::newRow("milliseconds dropped") << QDateTime(QDate(1900, 1, 2), QTime(0, 0, 1, 999)) << 86401.0;
    QTest::newRow("before the origin") << QDateTime(QDate(1899, 12, 31), QTime(23, 59, 59)) << -1.0;
    QTest::newRow("2000") << QDateTime(QDate(2000, 1, 1), QTime(12, 0)) << 36524.0 * 86400 + 43200;
}

void TestChartDates::dateTimeToSeconds()
{
    QFETCH(QDateTime, dateTime);
    QFETCH(double, seconds);
    QCOMPARE(XUtility::dateTimeToSeconds(dateTime), seconds);
    // The QDateTime entry point and the separate date-plus-time entry point must give the same
    // seconds for every row.
    QCOMPARE(XUtility::dateAndTimeToSeconds(dateTime.date(), dateTime.time()), seconds);
}

void TestChartDates::secondsToDateTime_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QDateTime>("dateTime");
    QTest::newRow("origin") << 0.0 << QDateTime(QDate(1900, 1, 1), QTime(0, 0));
    QTest::newRow("one second before") << -1.0 << QDateTime(QDate(1899, 12, 31), QTime(23, 59, 59));
    // The inverse floors rather than truncating: 86400.9 lands on 1900-01-02 00:00, while -86400.5
    // becomes -86401 and so 1899-12-30 23:59:59 rather than 1899-12-31 00:00.
    QTest::newRow("fraction dropped") << 86400.9 << QDateTime(QDate(1900, 1, 2), QTime(0, 0));
    QTest::newRow("negative fraction") << -86400.5 << QDateTime(QDate(1899, 12, 30), QTime(23, 59, 59));
    QTest::newRow("2000 noon") << 36524.0 * 86400 + 43200 << QDateTime(QDate(2000, 1, 1), QTime(12, 0));
}

void TestChartDates::secondsToDateTime()
{
    QFETCH(double, seconds);
    QFETCH(QDateTime, dateTime);
    const QDateTime result = XUtility::secondsToDateTime(seconds);
    QCOMPARE(result, dateTime);
    // QDateTime equality compares instants, so a UTC result for the same moment could pass the
    // line above; the spec is therefore checked on its own.
    QCOMPARE(result.timeSpec(), Qt::LocalTime);
}

void TestChartDates::excelSerialDate_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("serial");
    QTest::newRow("1900-01-01") << QDate(1900, 1, 1) << 1;
    QTest::newRow("1900-02-28") << QDate(1900, 2, 28) << 59;
    // The serial counts a 29 February 1900 that the calendar lacks, so 60 is never produced: 28
    // February is 59, 1 March is 61, and 2000-01-01 is days() 36524 plus those 2.
    QTest::newRow("1900-03-01") << QDate(1900, 3, 1) << 61;
    QTest::newRow("2000-01-01") << QDate(2000, 1, 1) << 36526;
    QTest::newRow("2024-02-29") << QDate(2024, 2, 29) << 45351;
}

void TestChartDates::excelSerialDate()
{
    QFETCH(QDate, date);
    QFETCH(int, serial);
    QCOMPARE(XUtility::excelSerialDate(date.day(), date.month(), date.year()), serial);
}

void TestChartDates::secondsToExcelSerial_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<double>("serial");
    QTest::newRow("origin") << 0.0 << 1.0;
    // Seconds become whole days plus 1 with the time of day as a fraction (43200 s is half a day,
    // so 1.5), and from 1900-03-01 on one more is added for the skipped 60.
    QTest::newRow("noon of the first day") << 43200.0 << 1.5;
    QTest::newRow("1900-02-28") << 58.0 * 86400 << 59.0;
    QTest::newRow("1900-03-01 skips the missing day") << 59.0 * 86400 << 61.0;
    QTest::newRow("2000-01-01") << days(QDate(2000, 1, 1)) * 86400 << 36526.0;
    // The sub-second part is dropped: 21600.7 s counts as 21600 s, exactly a quarter day, so the
    // expected serial is exactly 36526.25 rather than slightly above it.
    QTest::newRow("2000-01-01 06:00:00.7") << days(QDate(2000, 1, 1)) * 86400 + 21600.7 << 36526.25;
}

void TestChartDates::secondsToExcelSerial()
{
    QFETCH(double, seconds);
    QFETCH(double, serial);
    QCOMPARE(XUtility::secondsToExcelSerial(seconds), serial);
}

void TestChartDates::serialOfChartTimeMatchesSerialOfDate_data()
{
    QTest::addColumn<QDate>("date");
    // Dates on both sides of the skipped serial 60 and around year ends, where an off-by-one
    // between the seconds route and the day route would show.
    for (const QDate& date : { QDate(1900, 1, 1), QDate(1900, 2, 27), QDate(1900, 2, 28), QDate(1900, 3, 1),
             QDate(1900, 3, 2), QDate(1901, 1, 1), QDate(1999, 12, 31), QDate(2021, 11, 7) })
        QTest::newRow(qPrintable(date.toString(Qt::ISODate))) << date;
}

void TestChartDates::serialOfChartTimeMatchesSerialOfDate()
{
    QFETCH(QDate, date);
    const double seconds = XUtility::dateAndTimeToSeconds(date, QTime(0, 0));
    // Midnight chart time passed through the seconds route must land on the same whole serial as
    // the direct day route.
    QCOMPARE(XUtility::secondsToExcelSerial(seconds),
        static_cast<double>(XUtility::excelSerialDate(date.day(), date.month(), date.year())));
}

void TestChartDates::parseDateTime_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QDateTime>("dateTime");
    const QDate date(2005, 3, 15);
    // The accepted layout is month/day/year, then h:mm:ss and an AM/PM marker in any letter case;
    // 12 AM is hour 0 and 12 PM stays 12.
    QTest::newRow("midnight AM") << "12/31/2001 12:00:00 AM" << true
                                 << QDateTime(QDate(2001, 12, 31), QTime(0, 0));
    QTest::newRow("12:05 AM") << "3/15/2005 12:05:00 AM" << true << QDateTime(date, QTime(0, 5));
    QTest::newRow("12:05 PM") << "3/15/2005 12:05:00 PM" << true << QDateTime(date, QTime(12, 5));
    QTest::newRow("1:30 PM") << "3/15/2005 1:30:00 PM" << true << QDateTime(date, QTime(13, 30));
    QTest::newRow("mixed case Pm") << "3/15/2005 1:30:00 Pm" << true << QDateTime(date, QTime(13, 30));
    QTest::newRow("lower case am") << "3/15/2005 9:07:45 am" << true << QDateTime(date, QTime(9, 7, 45));
    // An hour above 12 with PM is still accepted; 13 + 12 wraps to 01:00 and stays on 15 March
    // instead of moving to the next day.
    QTest::newRow("13 PM wraps on the same date") << "3/15/2005 13:00:00 PM" << true
                                                 << QDateTime(date, QTime(1, 0));
    // A part out of range or any break from the exact layout, down to a doubled blank or a missing
    // seconds field, must give false and a null QDateTime.
    QTest::newRow("no such day") << "2/30/2001 1:00:00 AM" << false << QDateTime();
    QTest::newRow("no such hour") << "3/15/2005 25:00:00 AM" << false << QDateTime();
    QTest::newRow("no such minute") << "3/15/2005 1:60:00 PM" << false << QDateTime();
    QTest::newRow("without am/pm") << "3/15/2005 1:30:00" << false << QDateTime();
    QTest::newRow("without seconds") << "3/15/2005 1:30 PM" << false << QDateTime();
    QTest::newRow("two blanks") << "3/15/2005  1:30:00 PM" << false << QDateTime();
    QTest::newRow("empty") << "" << false << QDateTime();
}

void TestChartDates::parseDateTime()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QDateTime, dateTime);
    // Starting the flag at the opposite of the expected value proves that the function writes it
    // on failure as well as on success.
    bool parsed = !ok;
    const QDateTime result = XUtility::parseDateTime(text, &parsed);
    QCOMPARE(parsed, ok);
    QCOMPARE(result, dateTime);
    QCOMPARE(result.isNull(), !ok);
    if (ok)
        QCOMPARE(result.timeSpec(), Qt::LocalTime);
}

void TestChartDates::roundToDecimals_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("rounded");
    QTest::newRow("half up") << 2.5 << 0 << 3.0;
    // Halves go toward positive infinity, so -2.5 becomes -2, not -3.
    QTest::newRow("negative half toward +inf") << -2.5 << 0 << -2.0;
    // 1.005 has no exact double and the nearest one lies just under the half, so rounding to two
    // decimals gives 1.00.
    QTest::newRow("1.005 is below the half") << 1.005 << 2 << 1.0;
    QTest::newRow("1.006") << 1.006 << 2 << 1.01;
    QTest::newRow("one decimal") << 1234.5678 << 1 << 1234.6;
    QTest::newRow("negative") << -1.26 << 1 << -1.3;
}

void TestChartDates::roundToDecimals()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(double, rounded);
    QCOMPARE(XUtility::roundToDecimals(value, decimals), rounded);
}

void TestChartDates::cleanup()
{
    // Runs after every slot, even a failed one, so the daylight-saving zone set inside a test
    // never reaches the next.
    setZone("UTC");
}

void TestChartDates::daylightSaving_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QTime>("time");
    const QDate spring(2021, 3, 14);
    const QDate autumn(2021, 11, 7);
    // The edges of both change days: 01:59:59 and 03:00 straddle the hour that spring skips, and
    // 00:30 and 03:00 lie outside the hour that autumn repeats.
    QTest::newRow("spring, before the change") << spring << QTime(1, 59, 59);
    QTest::newRow("spring, after the change") << spring << QTime(3, 0);
    QTest::newRow("spring, noon") << spring << QTime(12, 0);
    QTest::newRow("spring, last second") << spring << QTime(23, 59, 59);
    QTest::newRow("autumn, before the change") << autumn << QTime(0, 30);
    QTest::newRow("autumn, after the change") << autumn << QTime(3, 0);
    QTest::newRow("autumn, evening") << autumn << QTime(22, 15, 30);
    QTest::newRow("day after spring") << spring.addDays(1) << QTime(0, 0);
}

void TestChartDates::daylightSaving()
{
    QFETCH(QDate, date);
    QFETCH(QTime, time);
    setZone(PacificZone);
    // Winter and summer noon must have different UTC offsets; if the zone had not taken effect,
    // the checks below would pass trivially.
    QVERIFY(QDateTime(QDate(2021, 1, 15), QTime(12, 0)).offsetFromUtc()
        != QDateTime(QDate(2021, 7, 15), QTime(12, 0)).offsetFromUtc());

    // Chart time counts the clock of the day, not the elapsed seconds.
    const double seconds = XUtility::dateTimeToSeconds(QDateTime(date, time));
    // Every day counts 86400 s even when it has 23 or 25 hours, so 03:00 on 14 March is days(date)
    // * 86400 + 10800.
    QCOMPARE(seconds, days(date) * 86400 + QTime(0, 0).secsTo(time));

    const QDateTime back = XUtility::secondsToDateTime(seconds);
    // The inverse must give back the same wall-clock date and time, including the first instant of
    // the day after the spring change.
    QCOMPARE(back.date(), date);
    QCOMPARE(back.time(), time);
}

void TestChartDates::daylightSavingParse()
{
    setZone(PacificZone);
    bool ok = false;
    const QDateTime noon = XUtility::parseDateTime(QStringLiteral("3/14/2021 12:00:00 PM"), &ok);
    QVERIFY(ok);
    QCOMPARE(noon.date(), QDate(2021, 3, 14));
    QCOMPARE(noon.time(), QTime(12, 0));
    // Noon on 14 March falls after the spring change, so the parsed local value must carry the
    // summer offset, seven hours behind UTC.
    QCOMPARE(noon.offsetFromUtc(), -7 * 3600);
}

QTEST_GUILESS_MAIN(TestChartDates)
#include "tst_chartdates.moc"
