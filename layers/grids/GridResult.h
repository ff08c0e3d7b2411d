#pragma once

#include "app/StreamRead.h"

#include <QByteArray>
#include <QDataStream>
#include <QList>
#include <QString>

// One time step of a gridded map: the date of the step, the sum and number of its valid cell
// values (display units) and one value per cell of the map, cells without data holding the grid's
// NODATA value. Steps are not kept in memory: each is stored as a raster blob (toByteArray) in the
// project file under its raster key and read back one at a time (GridStepStore).
class GridResult
{
public:
    // The version every reader leaves in a step.
    static constexpr double CurrentVersion = 1.04;

    GridResult();
    // A step read from a raster blob; see fromByteArray.
    explicit GridResult(const QByteArray& blob);
    GridResult(const GridResult&) = default;
    GridResult& operator=(const GridResult&) = default;
    virtual ~GridResult();

    // The raster blob: sum (double), count, year, month, day, hour (int32), the value count
    // (quint32) and the values (doubles), big-endian as a QDataStream of version 12 writes them.
    QByteArray toByteArray() const;
    // Refills the step from a raster blob. False for a blob cut short: every number is then 0 and
    // the values are empty.
    bool fromByteArray(const QByteArray& blob);

    // "raster.<object name>_<year>_<month>_<day>_<hour>", numbers in plain decimals.
    QString rasterKey(const QString& objectName) const;
    static QString rasterKey(const QString& objectName, int year, int month, int day, int hour);

    double version = CurrentVersion;
    double sumOfCellValues = 0.0;
    qint32 numberOfCellValues = 0;
    qint32 year = 0;
    qint32 month = 0;
    qint32 day = 0;     // 0 when the source has no day
    qint32 hour = 0;    // 0 when the source has no hour
    QList<double> values;
};

// A step inside a grid block: the version 1.04, then the qCompress form of the step's raster blob.
// The reader also takes the plain forms of the versions 1.0 to 1.03 (1.0 without values, 1.01
// without day, 1.02 without hour); a step whose blob cannot be read sets the stream's status to
// ReadCorruptData.
QDataStream& operator<<(QDataStream& out, const GridResult& step);
QDataStream& operator>>(QDataStream& in, GridResult& step);

// Which fields the plain (pre-1.04) forms of a step element carry: by their version, as above, or
// every field whatever the version (the HRAP grid's steps).
enum class GridStepPlainFields { ByVersion, All };
// Reads one step element in either plain form; the version left in the step is 1.04.
void readGridStep(QDataStream& in, GridResult& step, GridStepPlainFields plain);
// A step list: a quint32 count and the steps. The reader empties the list first and again when a
// step cannot be read; it reads nothing from a stream whose status is already bad.
QDataStream& operator<<(QDataStream& out, const QList<GridResult>& steps);
QDataStream& operator>>(QDataStream& in, QList<GridResult>& steps);

// The step-list form above for any step class of the GridResult fields.
template <typename Step>
void writeGridSteps(QDataStream& out, const QList<Step>& steps)
{
    out << quint32(steps.size());
    for (const Step& step : steps)
        out << static_cast<const GridResult&>(step);
}

template <typename Step>
void readGridSteps(QDataStream& in, QList<Step>& steps, GridStepPlainFields plain)
{
    // Each step begins with its version, a double.
    StreamRead::list(in, steps, 8, [plain](QDataStream& stream, Step& step) { readGridStep(stream, step, plain); });
}
