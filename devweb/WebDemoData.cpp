/*
 * Writes devweb's demo data folder. write makes the folder with its "control" subfolder, then
 * writes the tile sets, the NWIS site list and the portal data in that order, stopping at the
 * first failure with its reason in error. The site list comes from a fixed-seed random generator,
 * so every run writes the same sites.
 */
#include "devweb/WebDemoData.h"

#include "devweb/NWISRoute.h"
#include "devweb/PortalDemoData.h"
#include "devweb/TileRoute.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>

#include <cmath>

WebDemoData::WebDemoData(const QString& folder)
    : m_Folder(folder)
{
}

bool WebDemoData::write(QString& error) const
{
    if (!QDir().mkpath(m_Folder + QStringLiteral("/control"))) {
        error = QStringLiteral("cannot make the folder %1").arg(m_Folder);
        return false;
    }
    // && stops at the first writer that fails, leaving the later files unwritten.
    return writeTileSets(error) && writeNWISSites(error) && PortalDemoData(m_Folder).write(error);
}

bool WebDemoData::writeTileSets(QString& error) const
{
    // The sets of the demo project's base maps: a light street map, a green
    // terrain map and a darker imagery set (served as JPEG by its template).
    const QString path = m_Folder + QLatin1Char('/') + TileRoute::setsFile();
    QFile file(path);
    if (!QDir().mkpath(QFileInfo(path).path()) || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    // Matches what TileRoute's constructor reads: a name, whitespace, and a colour.
    file.write("street #f2efe9\nterrain #cfe3b4\nimagery #7d8f76\n");
    return true;
}

bool WebDemoData::writeNWISSites(QString& error) const
{
    // 300 wells ("GW") and 20 stream, lake and spring stations in and a
    // little around the demo valley (longitude -122.15 to -121.25, latitude
    // 38.35 to 39.55); wells have daily values ("dv"), field measurements
    // ("gw") or both, most stations daily values. One more well lies on the
    // meridian -121.5, where two search strips of the valley meet.
    const QString path = m_Folder + QLatin1Char('/') + NWISRoute::sitesFile();
    QFile file(path);
    if (!QDir().mkpath(QFileInfo(path).path()) || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    // The fixed seed makes the output identical on every run. Adding, removing or reordering any
    // random draw below changes every later site.
    QRandomGenerator random(20261214);
    // generateDouble lies in [0, 1), so values run from from up to, but not including, to.
    auto uniform = [&random](double from, double to) { return from + (to - from) * random.generateDouble(); };
    // Writes whole seconds as degrees, minutes and seconds, dropping the sign. For example, 38.9
    // gives 140040 s, or "385400", and -121.5 at width 3 gives "1213000", as in the fixed well's
    // number.
    auto dms = [](double degrees, int width) {
        const int seconds = qRound(std::abs(degrees) * 3600.0);
        return QStringLiteral("%1%2%3")
            .arg(seconds / 3600, width, 10, QLatin1Char('0'))
            .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
            .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    };
    QSet<QString> numbers;
    QByteArray text;
    auto add = [&](QString number, const QString& name, double latitude, double longitude, const QString& type,
                   const QString& dataTypes) {
        // A number already taken is raised by one until it is free, so two wells that round to the
        // same second get numbers ending 01 and 02.
        while (numbers.contains(number))
            number = QString::number(number.toLongLong() + 1);
        numbers.insert(number);
        // One tab-separated line per site: number, name, latitude and longitude with seven
        // decimals, type, and data types.
        text += QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\n")
                    .arg(number, name, QString::number(latitude, 'f', 7), QString::number(longitude, 'f', 7), type,
                        dataTypes)
                    .toUtf8();
    };
    // "gw" appears three times, so a well gets "gw" with chance 3/5, and "dv" or "dv,gw" with 1/5
    // each.
    const QStringList wellData { QStringLiteral("dv"), QStringLiteral("gw"), QStringLiteral("gw"),
        QStringLiteral("dv,gw"), QStringLiteral("gw") };
    for (int i = 0; i < 300; ++i) {
        const double latitude = uniform(38.25, 39.65);
        const double longitude = uniform(-122.25, -121.15);
        // bounded(low, high) excludes high, so the numbers run 8..13, 1..4, 1..36 and 1..3, and
        // the letter runs A..R.
        const QString name = QStringLiteral("%1N%2E%3%4%5M")
                                 .arg(int(random.bounded(8, 14)), 3, 10, QLatin1Char('0'))
                                 .arg(int(random.bounded(1, 5)), 3, 10, QLatin1Char('0'))
                                 .arg(int(random.bounded(1, 37)), 2, 10, QLatin1Char('0'))
                                 .arg(QChar(QLatin1Char('A' + random.bounded(0, 18))))
                                 .arg(int(random.bounded(1, 4)), 3, 10, QLatin1Char('0'));
        add(dms(latitude, 2) + dms(longitude, 3) + QStringLiteral("01"), name, latitude, longitude,
            QStringLiteral("GW"), wellData.at(int(random.bounded(wellData.size()))));
    }
    // Added after the random wells, so if one of them already holds this number, this well takes
    // the next free one.
    add(QStringLiteral("385400121300001"), QStringLiteral("010N003E06C001M"), 38.9, -121.5, QStringLiteral("GW"),
        QStringLiteral("dv,gw"));
    const QStringList waters { QStringLiteral("DEMO CR"), QStringLiteral("CEDAR CR"), QStringLiteral("VALLEY SLOUGH"),
        QStringLiteral("BUTTE CR"), QStringLiteral("WILLOW CR"), QStringLiteral("STONY CR"), QStringLiteral("OAK RUN"),
        QStringLiteral("MILL CR"), QStringLiteral("DRY CR"), QStringLiteral("ANTELOPE CR"), QStringLiteral("BEAR R"),
        QStringLiteral("FEATHER DRAIN"), QStringLiteral("PINE CR"), QStringLiteral("SAND CR") };
    const QStringList places { QStringLiteral("NR VALLEY CA"), QStringLiteral("A ORCHARD CA"),
        QStringLiteral("BL DAM NR MILLTOWN CA") };
    for (int i = 0; i < 20; ++i) {
        const double latitude = uniform(38.35, 39.55);
        const double longitude = uniform(-122.15, -121.25);
        // i 0..13 are streams, 14..16 lakes numbered 1..3, and 17..19 springs numbered 1..3.
        const QString type = i < 14 ? QStringLiteral("ST") : i < 17 ? QStringLiteral("LK") : QStringLiteral("SP");
        const QString name = type == QLatin1String("ST")
            ? waters.at(i) + QLatin1Char(' ') + places.at(i % places.size())
            : type == QLatin1String("LK") ? QStringLiteral("DEMO LAKE %1 NR VALLEY CA").arg(i - 13)
                                          : QStringLiteral("VALLEY SPRING %1 CA").arg(i - 16);
        // "114" plus five digits: i = 19 gives 11412603. i = 6 and i = 13 get "qw", and the rest
        // get "dv".
        add(QStringLiteral("114%1").arg(10000 + i * 137, 5, 10, QLatin1Char('0')), name, latitude, longitude, type,
            i % 7 == 6 ? QStringLiteral("qw") : QStringLiteral("dv"));
    }
    // The text is built in memory and written once; a short write counts as a failure.
    if (file.write(text) != text.size()) {
        error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}
