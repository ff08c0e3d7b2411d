// Times the time steps of a gridded map in the project file:
//   bench_gridsteps [steps] [cells]        (default 8760 hourly steps of 2000 cells)
// Builds the payloads of an hourly NEXRAD download (three days of steps per chunk), reads each with
// the payload reader and stores its steps in one transaction, then aggregates the stored steps over
// a month and over the whole span. For comparison, one chunk is also stored step by step through
// ZObjectData::StoreRaster, which opens the project file for every step.
#include "BenchHome.h"

#include "app/GAppData.h"
#include "app/ObjectStore.h"
#include "framework/ZObjectData.h"
#include "layers/grids/GridData.h"
#include "layers/grids/GridPayloadReader.h"
#include "layers/grids/GridResult.h"
#include "layers/grids/GridStepStore.h"
#include "layers/grids/GridTimeWindow.h"

#include <QApplication>
#include <QDataStream>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>

#include <cstdio>
#include <vector>

namespace {

constexpr double BenchNoData = -9999.0;
constexpr int StepsPerChunk = 72;

// The payload of one chunk of hourly steps from the first hour on, in the NEXRAD form; every
// 29th cell has no data.
QByteArray hourlyChunk(const QDateTime& first, int steps, int cells)
{
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    std::vector<double> sums(static_cast<size_t>(cells), 0.0);
    std::vector<qint32> counts(static_cast<size_t>(cells), 0);
    QByteArray stepBytes;
    QDataStream stepOut(&stepBytes, QIODevice::WriteOnly);
    stepOut.setByteOrder(QDataStream::LittleEndian);
    double sum = 0.0;
    qint32 count = 0;
    for (int s = 0; s < steps; ++s) {
        const QDateTime at = first.addSecs(qint64(s) * 3600);
        double stepSum = 0.0;
        qint32 stepCount = 0;
        std::vector<double> values(static_cast<size_t>(cells));
        for (int c = 0; c < cells; ++c) {
            const bool none = c % 29 == 5;
            values[size_t(c)] = none ? BenchNoData : 0.25 * ((c * 7 + at.date().day() * 3 + at.time().hour()) % 40);
            if (!none) {
                stepSum += values[size_t(c)];
                ++stepCount;
                sums[size_t(c)] += values[size_t(c)];
                ++counts[size_t(c)];
            }
        }
        sum += stepSum;
        count += stepCount;
        stepOut << 1.0 << stepSum << stepCount << qint32(at.date().year()) << qint32(at.date().month())
                << qint32(at.date().day()) << qint32(at.time().hour()) << qint32(cells);
        for (double v : values)
            stepOut << v;
    }
    out << 1.0 << BenchNoData << sum << count << 0.0 << 9.75 << qint32(cells);
    for (int c = 0; c < cells; ++c)
        out << (counts[size_t(c)] > 0 ? sums[size_t(c)] : BenchNoData);
    out << qint32(cells);
    for (qint32 c : counts)
        out << c;
    out << qint32(steps);
    return payload + stepBytes;
}

} // namespace

int main(int argc, char** argv)
{
    BenchHome home(BenchHome::Offscreen);
    QApplication app(argc, argv);
    const int stepTotal = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 8760;
    const int cells = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 2000;
    if (stepTotal <= 0 || cells <= 0) {
        std::fprintf(stderr, "bench_gridsteps: steps and cells must be positive\n");
        return 2;
    }

    GAppData appData;
    const QString file = home.filePath(QStringLiteral("bench.quorvel"));
    { ObjectStore create(file, true); }
    appData.m_ProjectFile = file;
    ZObjectData map;

    const QDateTime start(QDate(2008, 1, 1), QTime(0, 0));
    std::vector<QByteArray> payloads;
    for (int s = 0; s < stepTotal; s += StepsPerChunk)
        payloads.push_back(hourlyChunk(start.addSecs(qint64(s) * 3600), qMin(StepsPerChunk, stepTotal - s), cells));

    GridData grid;
    grid.nodata = BenchNoData;
    grid.unitMultiplier = 25.4;
    grid.cellSums = QVector<double>(cells, 0.0).toList();
    grid.cellCounts = QVector<int>(cells, 0).toList();
    QElapsedTimer timer;
    timer.start();
    {
        GridStepStore store(map, GridStepStore::Writing);
        for (const QByteArray& payload : payloads) {
            GridPayloadReader reader(GridFamily::NEXRAD, grid, cells);
            if (!store.beginChunk()
                || !reader.read(payload, [&store](const GridResult& step) { return store.store(step); })
                || !store.commitChunk()) {
                std::fprintf(stderr, "bench_gridsteps: a chunk failed\n");
                return 1;
            }
            reader.addTo(grid);
        }
    }
    const double storeSeconds = timer.elapsed() / 1000.0;
    std::printf("%d steps of %d cells read and stored in %zu chunks: %.2f s (%.0f steps/s), file %.1f MB\n",
                stepTotal, cells, payloads.size(), storeSeconds, stepTotal / storeSeconds,
                QFileInfo(file).size() / 1048576.0);

    for (const auto& window : {std::make_pair(QDate(2008, 1, 1), QDate(2008, 1, 31)),
                               std::make_pair(QDate(2008, 1, 1), QDate(2008, 12, 31))}) {
        timer.restart();
        GridStepStore store(map, GridStepStore::Reading);
        GridTimeWindow aggregate;
        aggregate.aggregate(store, window.first, window.second, cells, BenchNoData,
                            GridTimeWindow::UndatedRule::EndsScan);
        std::printf("aggregated %d steps (%s to %s): %.2f s\n", aggregate.stepCount,
                    qPrintable(window.first.toString(Qt::ISODate)), qPrintable(window.second.toString(Qt::ISODate)),
                    timer.elapsed() / 1000.0);
    }

    // The same steps of one chunk stored one by one, the project file opened for each.
    ZObjectData single;
    timer.restart();
    for (int s = 0; s < StepsPerChunk; ++s) {
        GridResult step;
        step.year = 2008;
        step.month = 1 + s / 24 / 28;
        step.day = 1 + s / 24 % 28;
        step.hour = s % 24;
        step.values = QVector<double>(cells, 1.0).toList();
        single.StoreRaster(step.rasterKey(single.m_GuidKey), step.toByteArray(), QLatin1String(ZObjectData::TempRasterTable));
    }
    const double singleSeconds = timer.elapsed() / 1000.0;
    std::printf("%d steps stored one by one (a file open and commit each): %.2f s (%.0f steps/s)\n", StepsPerChunk,
                singleSeconds, StepsPerChunk / singleSeconds);
    return 0;
}
