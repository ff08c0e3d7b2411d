/*
 * Writes a shapefile record to a QDataStream and reads it back in one fixed field order, with
 * every integer as 32 bits. setFileTime keeps the file time both as separate integers and as one
 * QDateTime.
 */
#include "service/ShapefileData.h"

#include "app/StreamRead.h"

#include <QDataStream>

namespace {

void readInts(QDataStream& in, std::initializer_list<int*> fields)
{
    // Each field is read as a 32-bit value through StreamRead, matching the qint32 that writeInts
    // writes.
    for (int* field : fields)
        *field = StreamRead::int32(in);
}

void writeInts(QDataStream& out, std::initializer_list<int> values)
{
    for (int value : values)
        out << qint32(value);
}

} // namespace

ShapefileData::ShapefileData() = default;

ShapefileData::~ShapefileData() = default;

void ShapefileData::write(QDataStream& out) const
{
    // The field order here must match read() exactly, or every later field is misread; the layer
    // item pointer is not written.
    out << m_Version << InUse << UID;
    writeInts(out, {ShapefileId, CoordinateSystemId, FileTypeId});
    out << Name << StoredFilename << Subfolder << Path;
    writeInts(out, {Layer, DefaultOn, LabelField, LabelSize, LabelRGB, ShowLabel, UsePrj, FillPolygon,
                    DefaultLineWidth, Red, Green, Blue});
    out << DefaultOpacity << FileDateTime;
    writeInts(out, {Year, Month, Day, Hour, Minute, Second, MilliSecond});
}

void ShapefileData::read(QDataStream& in)
{
    in >> m_Version >> InUse >> UID;
    readInts(in, {&ShapefileId, &CoordinateSystemId, &FileTypeId});
    in >> Name >> StoredFilename >> Subfolder >> Path;
    readInts(in, {&Layer, &DefaultOn, &LabelField, &LabelSize, &LabelRGB, &ShowLabel, &UsePrj, &FillPolygon,
                  &DefaultLineWidth, &Red, &Green, &Blue});
    in >> DefaultOpacity >> FileDateTime;
    readInts(in, {&Year, &Month, &Day, &Hour, &Minute, &Second, &MilliSecond});
}

void ShapefileData::setFileTime(int year, int month, int day, int hour, int minute, int second, int milliSecond)
{
    Year = year;
    Month = month;
    Day = day;
    Hour = hour;
    Minute = minute;
    Second = second;
    MilliSecond = milliSecond;
    // Out-of-range fields give an invalid QDate or QTime; for example, setFileTime with a month
    // and day of 0 gives an invalid date.
    FileDateTime.setDate(QDate(Year, Month, Day));
    FileDateTime.setTime(QTime(Hour, Minute, Second, MilliSecond));
}
