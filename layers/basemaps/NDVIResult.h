#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVector>

// The values and statistics of one Landsat scene over a layer's region, kept as a cache row of the
// project file. values run parallel to the grid's cellIndices; InvalidValue marks a cell without a
// valid value.
class NDVIResult
{
public:
    static constexpr double InvalidValue = -99999.0;

    NDVIResult() = default;
    NDVIResult(const NDVIResult&) = default;
    NDVIResult& operator=(const NDVIResult&) = default;
    virtual ~NDVIResult();

    // The cache blob: a big-endian data stream of version 12 (scene, extra text, date, data type,
    // fill value, scale factor, the five statistics, the values, the count).
    QByteArray toByteArray() const;
    // Reads a blob written by toByteArray; false only for a damaged stream: a short blob leaves a
    // partly filled record.
    bool fromByteArray(const QByteArray& data);

    double version = 1.0;
    QVector<double> values;
    QString sceneID;
    QString extraText;
    int dataTypeID = 900;
    double sum = 0.0;
    double mean = 0.0;
    double variance = 0.0;
    double stdDev = 0.0;
    double median = 0.0;
    double scaleFactor = 0.0001;
    int count = 0;
    QDate acquisitionDate;
    qint16 fillValue = -9999;
};
