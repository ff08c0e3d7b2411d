/*
 * Streams a ReportSetting through QDataStream. The stream carries no tags, so operator<< and
 * operator>> must keep the same order of fields and reserved groups, and a change to one must be
 * mirrored in the other. Integers are written as qint32 and read back through StreamRead::int32.
 */
#include "app/ReportSetting.h"

#include "app/StreamRead.h"

#include <QDataStream>

ReportSetting::ReportSetting() = default;

ReportSetting::~ReportSetting() = default;

namespace {

// Writes the single reserved value once for each place: texts first, then 32-bit integers, then
// doubles.
void writeReserved(QDataStream& out, const ReportSetting& s, int texts, int ints, int doubles)
{
    for (int i = 0; i < texts; ++i)
        out << s.m_ReservedText;
    for (int i = 0; i < ints; ++i)
        out << qint32(s.m_ReservedInt);
    for (int i = 0; i < doubles; ++i)
        out << s.m_ReservedDouble;
}

// Each place overwrites the same field, so only the last value read stays; the reads keep the
// stream position in step with the writer.
void readReserved(QDataStream& in, ReportSetting& s, int texts, int ints, int doubles)
{
    for (int i = 0; i < texts; ++i)
        in >> s.m_ReservedText;
    for (int i = 0; i < ints; ++i)
        s.m_ReservedInt = StreamRead::int32(in);
    for (int i = 0; i < doubles; ++i)
        in >> s.m_ReservedDouble;
}

} // namespace

QDataStream& operator<<(QDataStream& out, const ReportSetting& s)
{
    out << s.m_Version << s.m_Name << s.m_OutputFormat << s.m_SpareText1 << s.m_StartDate << s.m_EndDate;
    // Four reserved texts, four integers and four doubles between the first and second groups.
    writeReserved(out, s, 4, 4, 4);
    out << s.m_WellCollection << s.m_WellAliasSource << s.m_SpareText2 << s.m_AnalyteIDs
        << qint32(s.m_SelectedOnly) << qint32(s.m_WellAnalyteOption) << s.m_AnalyteSelection;
    writeReserved(out, s, 3, 4, 4);
    out << s.m_StationCollection << s.m_StationAliasSource << s.m_SpareText3 << qint32(s.m_SpareInt1)
        << qint32(s.m_SpareInt2) << qint32(s.m_StationAnalyteOption) << s.m_SpareText4;
    // Written in a separate statement, yet it follows m_SpareText4 in the stream just as the
    // reader expects.
    out << s.m_Recipients;
    writeReserved(out, s, 2, 0, 0);
    out << qint32(s.m_DeliveryMethod);
    // The closing group holds no texts, three integers and four doubles.
    writeReserved(out, s, 0, 3, 4);
    return out;
}

QDataStream& operator>>(QDataStream& in, ReportSetting& s)
{
    in >> s.m_Version >> s.m_Name >> s.m_OutputFormat >> s.m_SpareText1 >> s.m_StartDate >> s.m_EndDate;
    readReserved(in, s, 4, 4, 4);
    in >> s.m_WellCollection >> s.m_WellAliasSource >> s.m_SpareText2 >> s.m_AnalyteIDs;
    // Read as 32-bit values, matching the qint32 casts in the writer.
    s.m_SelectedOnly = StreamRead::int32(in);
    s.m_WellAnalyteOption = StreamRead::int32(in);
    in >> s.m_AnalyteSelection;
    readReserved(in, s, 3, 4, 4);
    in >> s.m_StationCollection >> s.m_StationAliasSource >> s.m_SpareText3;
    s.m_SpareInt1 = StreamRead::int32(in);
    s.m_SpareInt2 = StreamRead::int32(in);
    s.m_StationAnalyteOption = StreamRead::int32(in);
    in >> s.m_SpareText4 >> s.m_Recipients;
    readReserved(in, s, 2, 0, 0);
    s.m_DeliveryMethod = StreamRead::int32(in);
    readReserved(in, s, 0, 3, 4);
    return in;
}
