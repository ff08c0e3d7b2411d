// Times of the multi-site Piper plot over many sites with many samples each
// (no data service): one paint, then a pressed drag whose every move
// re-projects every eligible sample to find the nearest one.
//   bench_piperplot [sites] [samples per site] [moves]
// Run it with QT_QPA_PLATFORM=offscreen or on an X display.
#include "app/GAppData.h"
#include "layers/chemistry/PiperSite.h"
#include "layers/chemistry/XPiperItem.h"
#include "layers/chemistry/XPiperPlot.h"
#include "layers/chemistry/ZPiper.h"
#include "service/DBPiperDiagramData.h"
#include "service/ZTimePeriod.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QRandomGenerator>

#include <cstdio>
#include <map>
#include <memory>

// Parses the three optional arguments with toInt, which yields 0 for text that is not a number, so
// a bad argument gives zero sites, samples or moves rather than an error.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int sites = args.size() > 1 ? args[1].toInt() : 500;
    const int samplesPerSite = args.size() > 2 ? args[2].toInt() : 40;
    const int moves = args.size() > 3 ? args[3].toInt() : 50;

    GAppData appData;
    // The period runs from 0 to 1e13 milliseconds, which spans every sample date made below
    // (3.8e12 plus one day, 8.64e7 ms, per sample), and period 1 is then made the current one.
    auto* period = new ZTimePeriod;
    period->m_TimePeriodID = 1;
    period->m_StartMilliseconds = 0.0;
    period->m_EndMilliseconds = 1e13;
    appData.m_DBTimePeriod.m_TimePeriods.append(period);
    appData.m_TimePeriodID = 1;

    XPiperItem item(static_cast<XPiperFolder*>(nullptr), nullptr, QStringLiteral("bench"));
    // m_Data and m_PiperData point at the same ZPiper, so both views of the item see the sites
    // filled in below.
    item.m_PiperData = new ZPiper;
    item.m_Data = item.m_PiperData;
    item.m_PiperData->m_MultiSiteOptions.m_ShowSampleID = true;
    item.m_PiperData->m_MultiSiteOptions.m_MinorGridVisible = true;

    // Random charge-balanced-looking samples, half of the sites highlighted.
    QRandomGenerator random(65);
    std::map<QString, std::unique_ptr<DBPiperDiagramData>> samples;
    for (int s = 1; s <= sites; ++s) {
        const QString id = QStringLiteral("W") + QString::number(s);
        // operator[] creates the site entry under its ID the first time, so each site ID appears
        // once in m_Sites.
        PiperSite& site = item.m_PiperData->m_Sites[id];
        site.m_ID = id;
        site.m_Selected = true;
        site.m_Highlighted = s % 2 == 0;
        // Symbol kinds cycle through 0 to 7 across consecutive sites.
        site.m_SymbolKind = s % 8;
        auto data = std::make_unique<DBPiperDiagramData>(s, DBPiperDiagramData::WellSite, 0);
        data->m_Records.reserve(samplesPerSite);
        for (int n = 0; n < samplesPerSite; ++n) {
            SampleResultForPiperDiagram sample;
            // IDs stay distinct only while samplesPerSite is at most 1000; for example, site 3
            // sample 7 gets 3007.
            sample.SampleID = s * 1000 + n;
            sample.SampleDateTime = 3.8e12 + n * 8.64e7;
            // Every fifth sample (n = 0, 5, 10, ...) gets -1.0 here instead of a random value.
            sample.CACO3 = n % 5 == 0 ? -1.0 : random.bounded(300.0);
            sample.HCO3 = random.bounded(300.0);
            sample.CO3 = random.bounded(10.0);
            sample.SO4 = random.bounded(200.0);
            sample.Cl = random.bounded(150.0);
            sample.Ca = random.bounded(120.0);
            sample.Mg = random.bounded(60.0);
            sample.Na = random.bounded(100.0);
            sample.K = random.bounded(10.0);
            data->m_Records.push_back(sample);
        }
        // The map keeps ownership of each site's records. It is declared before the plot, so it is
        // destroyed after it, and the raw pointers the lookup returns stay valid for the plot's
        // whole life.
        samples[id] = std::move(data);
    }

    XPiperPlot plot(nullptr, &item);
    plot.setSiteDataLookup([&samples](const QString& id) -> const DBPiperDiagramData* {
        const auto found = samples.find(id);
        // An ID with no records gives nullptr.
        return found == samples.end() ? nullptr : found->second.get();
    });
    plot.resize(1000, 800);
    plot.show();
    // Lets the show and first layout finish, so the timed repaint below measures one paint alone.
    app.processEvents();

    QElapsedTimer timer;
    timer.start();
    // repaint paints at once, unlike update, so the timer covers the whole paint.
    plot.repaint();
    const qint64 paintMs = timer.elapsed();

    timer.restart();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(100, 100), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&plot, &press);
    for (int m = 0; m < moves; ++m) {
        // Each move steps 16 pixels right and 12 down with the left button held; with 50 moves the
        // last is at (884, 688).
        QMouseEvent move(QEvent::MouseMove, QPointF(100 + m * 16, 100 + m * 12), Qt::NoButton, Qt::LeftButton,
            Qt::NoModifier);
        QApplication::sendEvent(&plot, &move);
    }
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(900, 700), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&plot, &release);
    const qint64 dragMs = timer.elapsed();

    // The per-move figure divides by moves + 2, counting the press and the release with the moves.
    std::printf("%d sites x %d samples: paint %lld ms; press, %d moves and release %lld ms (%.1f ms per move); "
                "picked %s\n",
        sites, samplesPerSite, static_cast<long long>(paintMs), moves, static_cast<long long>(dragMs),
        static_cast<double>(dragMs) / (moves + 2), qPrintable(plot.m_CurrentSiteID));
    return 0;
}
