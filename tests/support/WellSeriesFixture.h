#pragma once

#include <QString>

// One well of the demo project's database with series chosen for the record tables: levels,
// production periods, nitrate results and efficiency tests in January 2010 (dubious and EDD
// records, lookup ids the lists lack, a value of no value with and without a qualifier, zero and
// missing sample depths, a period of two days and one without length, one that covers a whole
// range), and three Piper samples at the ends of the first time period (2005) and after it. Its
// last changes lie in 2020, so that series cached later count as current.
class WellSeriesFixture
{
public:
    WellSeriesFixture() = delete;

    static constexpr int WellID = 990;
    static constexpr int Analyte = 25;      // nitrate as N

    // The statements that add the well and its series to a project database.
    static QString sql();
    // The statements that give the well's records their flags of sql() again.
    static QString resetFlagsSql();
    // Chart seconds of a "yyyy-MM-dd HH:mm:ss" text of the server's tables (wall clock since
    // 1900-01-01 00:00), as the retrievers deliver record times divided by 1000.
    static double chartSeconds(const QString& iso);
};
