/*
 * Serves the demo map tiles. The constructor reads the set names and colours once. answer matches
 * each path against the tile pattern, checks x and y against the zoom level, has TilePainter draw
 * the tile, and encodes it as PNG or JPEG into the reply body.
 */
#include "devweb/TileRoute.h"

#include "devweb/TilePainter.h"

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

namespace {
constexpr int MaxZoom = 25;
constexpr int JpegQuality = 85;
}

TileRoute::TileRoute(const QString& dataFolder)
{
    QFile file(dataFolder + QLatin1Char('/') + setsFile());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream in(&file);
    while (!in.atEnd()) {
        // simplified collapses runs of spaces and tabs. Lines without exactly two parts, or with
        // an invalid colour, are skipped, and a later line with the same name replaces the earlier
        // one. A missing file leaves no sets, so every tile is not found.
        const QStringList parts = in.readLine().simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (parts.size() == 2 && QColor::isValidColor(parts[1]))
            m_Sets.insert(parts[0], QColor(parts[1]));
    }
}

WebReply TileRoute::answer(const WebRequest& request)
{
    static const QRegularExpression form(
        QStringLiteral("^/tiles/([A-Za-z0-9_-]+)/(\\d{1,2})/(\\d{1,8})/(\\d{1,8})\\.(png|jpg)$"));
    const QRegularExpressionMatch match = form.match(request.path);
    if (!match.hasMatch() || !m_Sets.contains(match.captured(1)))
        return WebReply::error(404, "No such tile");
    const int zoom = match.captured(2).toInt();
    const qint64 x = match.captured(3).toLongLong();
    const qint64 y = match.captured(4).toLongLong();
    // Above MaxZoom n is 0, so every tile fails the check, and the shift stays within 64 bits. At
    // zoom 3, n is 8, so x 0..7 is accepted and x = 8 is not found.
    const qint64 n = zoom <= MaxZoom ? (qint64(1) << zoom) : 0;
    if (x >= n || y >= n)
        return WebReply::error(404, "No such tile");

    const QImage image = TilePainter::paint(m_Sets.value(match.captured(1)), zoom, int(x), int(y));
    const bool png = match.captured(5) == QLatin1String("png");
    WebReply reply;
    reply.contentType = png ? "image/png" : "image/jpeg";
    QBuffer buffer(&reply.body);
    buffer.open(QIODevice::WriteOnly);
    // -1 keeps Qt's default PNG compression; JPEG uses quality 85.
    if (!image.save(&buffer, png ? "PNG" : "JPG", png ? -1 : JpegQuality))
        return WebReply::error(500, "The tile could not be encoded");
    return reply;
}
