// Times the decoding of GeoTracker cleanup-site pages: 50 pages of 1000 sites, each read record by
// record into one temporary record, converted to Mercator, tested against an area polygon and kept,
// through the paged download loop the layers use (the pages come from memory, not the service).
//   bench_envsites [pages]
#include "app/ZPolygon2D.h"
#include "layers/envsites/EnvSiteDownload.h"
#include "layers/envsites/GTSiteRecord.h"
#include "service/ServicePageReader.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QElapsedTimer>
#include <QList>

#include <cstdio>

namespace {

// One page of cleanup sites in the service's little-endian form.
QByteArray cleanupSitePage(int first, int count)
{
    QByteArray page;
    QDataStream out(&page, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    for (int i = first; i < first + count; ++i) {
        out << qint32(i) << qint32(i % 6) << qint32(i % 2) << -122.15 + (i % 900) * 0.001 << 38.35 + (i % 1200) * 0.001;
        out << QByteArray("  Valley   Fuel  ") + QByteArray::number(i) << QByteArray("CENTRAL VALLEY RWQCB")
            << QByteArray("T1000") + QByteArray::number(i) << QByteArray("Yuba City") << QByteArray(" 95991 ")
            << QByteArray("12  Oak  Avenue") << QByteArray("2022-01-31");
    }
    return page;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int pages = argc > 1 ? QByteArray(argv[1]).toInt() : 50;
    const int perPage = 1000;
    QList<QByteArray> payloads;
    for (int p = 0; p < pages; ++p)
        payloads << cleanupSitePage(p * perPage, perPage);

    // A polygon around the whole valley, so that every site is tested and kept.
    ZPolygon2D area;
    area.m_Points = { ZPoint2D(-13700000, 4600000), ZPoint2D(-13400000, 4600000), ZPoint2D(-13400000, 4850000),
        ZPoint2D(-13700000, 4850000) };
    area.m_PartStarts = { 0 };

    QList<GTSiteRecord> records;
    GTSiteRecord record;
    EnvSiteDownload download(QStringLiteral("Downloading GeoTracker Site Data..."), false);
    QElapsedTimer timer;
    timer.start();
    const bool done = download.run(
        pages * perPage,
        [&](int startingRecord, int, QByteArray& payload) {
            payload = payloads.value(startingRecord / perPage);
            return true;
        },
        [&](ServicePageReader& in) {
            record.read(in);
            if (in.ok()
                && EnvSiteDownload::placeSite(record.latitude, record.longitude, area, record.mapX, record.mapY))
                records.append(record);
        });
    const qint64 elapsed = timer.elapsed();
    std::printf("%d pages of %d cleanup sites: %s, %d kept, %lld ms (%.2f us per site)\n", pages, perPage,
        done ? "done" : "failed", records.size(), static_cast<long long>(elapsed),
        1000.0 * elapsed / qMax(1, pages * perPage));
    return done ? 0 : 1;
}
