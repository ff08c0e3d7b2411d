/*
 * Converts one time step of a gridded map into a fixed-layout, big-endian raster blob and back,
 * and streams steps and step lists inside grid blocks. The writer puts the version before the
 * qCompress form of the blob. readGridStep takes that form or the older plain forms, and every
 * reader leaves the version at CurrentVersion. The blob's header ends with the value count, which
 * fromByteArray checks against the bytes actually present before it reads any value.
 */
#include "layers/grids/GridResult.h"

#include "app/ObjectStore.h"
#include "app/StreamRead.h"

#include <QDataStream>
#include <QtEndian>

#include <cstring>

namespace {

// The fixed part of a raster blob: sum, five int32 and the value count.
constexpr int GridBlobHeaderSize = 8 + 5 * 4 + 4;
// Versions are stored as doubles; the version tests allow for their rounding.
constexpr double GridVersionEpsilon = 1e-9;

// The double's bits are moved through an integer so they can be written big-endian without
// breaking aliasing rules.
void gridBlobPutDouble(uchar* to, double value)
{
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    qToBigEndian(bits, to);
}

double gridBlobDouble(const uchar* from)
{
    const quint64 bits = qFromBigEndian<quint64>(from);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

} // namespace

GridResult::GridResult() = default;

GridResult::GridResult(const QByteArray& blob)
{
    fromByteArray(blob);
}

GridResult::~GridResult() = default;

QByteArray GridResult::toByteArray() const
{
    // Written by hand: a map stores tens of thousands of steps of thousands of cells.
    QByteArray blob(GridBlobHeaderSize + values.size() * int(sizeof(double)), Qt::Uninitialized);
    // Layout: the sum at 0, the six int32 at 8 to 28, the values from 32. Example: 3 values make
    // 32 + 24 = 56 bytes.
    uchar* const at = reinterpret_cast<uchar*>(blob.data());
    gridBlobPutDouble(at, sumOfCellValues);
    // The sixth number is the value count, at offset 28 (GridBlobHeaderSize - 4), where
    // fromByteArray looks for it.
    const qint32 numbers[] = {numberOfCellValues, year, month, day, hour, qint32(values.size())};
    for (int i = 0; i < 6; ++i)
        qToBigEndian(numbers[i], at + 8 + 4 * i);
    for (int i = 0; i < values.size(); ++i)
        gridBlobPutDouble(at + GridBlobHeaderSize + 8 * i, values.at(i));
    return blob;
}

bool GridResult::fromByteArray(const QByteArray& blob)
{
    version = CurrentVersion;
    values.clear();
    const uchar* at = reinterpret_cast<const uchar*>(blob.constData());
    // The count is read only when the whole header is there; a shorter blob counts as 0 values.
    const quint32 count = blob.size() >= GridBlobHeaderSize ? qFromBigEndian<quint32>(at + GridBlobHeaderSize - 4) : 0;
    // The product is taken in 64 bits so a huge count cannot wrap around. Example: a 56-byte blob
    // leaves 24 bytes, so a count of 3 passes and a count of 4 (32 bytes) fails. Extra bytes at
    // the end are ignored.
    if (blob.size() < GridBlobHeaderSize || quint64(blob.size() - GridBlobHeaderSize) < quint64(count) * 8) {
        sumOfCellValues = 0.0;
        numberOfCellValues = year = month = day = hour = 0;
        return false;
    }
    sumOfCellValues = gridBlobDouble(at);
    at += 8;
    for (qint32* number : {&numberOfCellValues, &year, &month, &day, &hour}) {
        *number = qFromBigEndian<qint32>(at);
        at += 4;
    }
    // Skips the value count, which was already read.
    at += 4;
    values.reserve(int(count));
    for (quint32 i = 0; i < count; ++i, at += 8)
        values.append(gridBlobDouble(at));
    return true;
}

QString GridResult::rasterKey(const QString& objectName) const
{
    return rasterKey(objectName, year, month, day, hour);
}

QString GridResult::rasterKey(const QString& objectName, int year, int month, int day, int hour)
{
    return QStringLiteral("raster.%1_%2_%3_%4_%5").arg(objectName).arg(year).arg(month).arg(day).arg(hour);
}

QDataStream& operator<<(QDataStream& out, const GridResult& step)
{
    // The version is written as a double ahead of the compressed blob, the form readGridStep
    // checks first.
    return out << GridResult::CurrentVersion << qCompress(step.toByteArray());
}

QDataStream& operator>>(QDataStream& in, GridResult& step)
{
    readGridStep(in, step, GridStepPlainFields::ByVersion);
    return in;
}

void readGridStep(QDataStream& in, GridResult& step, GridStepPlainFields plain)
{
    in >> step.version;
    // The epsilon lets a stored 1.04 that reads back a little low still count as the blob form.
    if (step.version >= GridResult::CurrentVersion - GridVersionEpsilon) {
        QByteArray compressed;
        in >> compressed;
        // A compressed array cut short leaves the status bad and the step's fields untouched.
        if (in.status() == QDataStream::Ok) {
            // Inflated only as far as its stream really goes: a damaged size is never allocated.
            QByteArray blob;
            const bool inflated = ObjectStore::uncompressBlock(
                reinterpret_cast<const unsigned char*>(compressed.constData()), compressed.size(), blob);
            // The blob is parsed even when inflation failed, so the step is refilled either way,
            // and both failures mark the stream corrupt.
            if (!step.fromByteArray(blob) || !inflated)
                in.setStatus(QDataStream::ReadCorruptData);
        }
    } else {
        const bool all = plain == GridStepPlainFields::All;
        const double version = step.version;
        in >> step.sumOfCellValues >> step.numberOfCellValues >> step.year >> step.month;
        // Fields a version does not carry keep whatever the step held. Example: 1.02 reads day
        // (1.02 > 1.01) and values, but not hour (1.02 is not above 1.02).
        if (all || version > 1.01 + GridVersionEpsilon)
            in >> step.day;
        if (all || version > 1.02 + GridVersionEpsilon)
            in >> step.hour;
        if (all || version > 1.0 + GridVersionEpsilon)
            StreamRead::list(in, step.values);
    }
    // Every reader leaves the current version, whatever form it read.
    step.version = GridResult::CurrentVersion;
}

QDataStream& operator<<(QDataStream& out, const QList<GridResult>& steps)
{
    writeGridSteps(out, steps);
    return out;
}

QDataStream& operator>>(QDataStream& in, QList<GridResult>& steps)
{
    readGridSteps(in, steps, GridStepPlainFields::ByVersion);
    return in;
}
