// The demo aerial tiles: the mosaics' pyramids from the project database and
// a deterministic picture per tile.
#include "devservice/AerialTileSource.h"

#include "devservice/SqliteConnection.h"
#include "devservice/SqliteStatement.h"
#include "devweb/TilePainter.h"
#include "service/AerialPhotoData.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QRegularExpression>

QList<AerialPhotoData*> AerialTileSource::mosaics(SqliteConnection& db)
{
    QList<AerialPhotoData*> list;
    // Rows come in AerialPhotoId order, so locate later tries the mosaics in that order.
    SqliteStatement st(db.handle(), QStringLiteral("SELECT Name, [Path], Subfolder, Filename, XLL, YLL, XUR, YUR,"
                                                   " NumberOfResolutionLevels FROM AerialPhoto ORDER BY AerialPhotoId"));
    while (st.next()) {
        auto* mosaic = new AerialPhotoData;
        mosaic->Name = st.textValue(0);
        const QString subfolder = st.textValue(2);
        // A subfolder that is blank or only white space adds nothing to the path. A non-blank one
        // gets a trailing '/': Path "data/", Subfolder "a" and Filename "m.jpg" give
        // "data/a/m.jpg".
        mosaic->Path = st.textValue(1) + (subfolder.simplified().isEmpty() ? QString() : subfolder + QLatin1Char('/'))
            + st.textValue(3);
        // With no '/' in the path, lastIndexOf gives -1 and mid(0) keeps the whole path as the
        // file name.
        const QString file = mosaic->Path.mid(mosaic->Path.lastIndexOf(QLatin1Char('/')) + 1);
        // "m.jpg" gives the base name "m". With no '.', left(-1) keeps the whole file name.
        mosaic->BaseName = file.left(file.lastIndexOf(QLatin1Char('.')));
        mosaic->XLL = st.doubleValue(4);
        mosaic->YLL = st.doubleValue(5);
        mosaic->XUR = st.doubleValue(6);
        mosaic->YUR = st.doubleValue(7);
        mosaic->NumberOfResolutionLevels = st.intValue(8);
        // Runs only after the extent and the level count are set.
        mosaic->ComputeResolutionLevels();
        list.append(mosaic);
    }
    return list;
}

bool AerialTileSource::locate(const QString& tilePath, const QList<AerialPhotoData*>& mosaics,
                              AerialPhotoData*& mosaic, int& level, int& tileNumber)
{
    static const QRegularExpression form(QStringLiteral("^(.*)/([^/]+)/level(\\d+)/([^/]+)_(\\d+)_(\\d+)$"));
    QString path = tilePath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QRegularExpressionMatch match = form.match(path);
    // The base name and the level must each appear twice and be the same both times.
    // "f/m/level2/m_2_17" gives folder "f", level 2 and tile 17, while "f/m/level2/m_3_17" is
    // rejected.
    if (!match.hasMatch() || match.captured(2) != match.captured(4) || match.captured(3) != match.captured(5))
        return false;
    bool levelOk = false;
    bool tileOk = false;
    level = match.captured(3).toInt(&levelOk);
    tileNumber = match.captured(6).toInt(&tileOk);
    // A number of digits too long for an int fails toInt, and the path is rejected.
    if (!levelOk || !tileOk)
        return false;
    for (AerialPhotoData* candidate : mosaics) {
        // A mosaic path with no '/' gives an empty folder. Its tiles then match only paths that
        // begin with '/'.
        const QString folder = candidate->Path.left(qMax(0, candidate->Path.lastIndexOf(QLatin1Char('/'))));
        if (candidate->BaseName == match.captured(2) && folder == match.captured(1)) {
            mosaic = candidate;
            return true;
        }
    }
    return false;
}

QByteArray AerialTileSource::tileJpeg(const AerialPhotoData& mosaic, int level, int tileNumber)
{
    // LevelOffsets holds the first global tile number of each level, plus one more entry past the
    // last tile. With offsets {0, 1, 5}, level 1 accepts tiles 1 to 4.
    if (level < 0 || level + 1 >= mosaic.LevelOffsets.size() || tileNumber < mosaic.LevelOffsets.at(level)
        || tileNumber >= mosaic.LevelOffsets.at(level + 1))
        return QByteArray();
    int columns = 0;
    int rows = 0;
    mosaic.GetLevelGrid(level, columns, rows);
    const int local = tileNumber - mosaic.LevelOffsets.at(level);
    const int column = local % columns;
    // Tiles within a level are numbered row by row. With 2 columns, local tile 3 lies in column 1,
    // row 1.
    const int row = local / columns;
    // Hue west to east, lightness north to south: neighbours differ.
    const QColor colour = QColor::fromHsv((column * 360 / qMax(1, columns) + 20 * level) % 360,
                                          110, 230 - (row * 120 / qMax(1, rows)));
    QImage image(TileSize, TileSize, QImage::Format_RGB32);
    image.fill(colour);
    const QRgb border = qRgb(5, 5, 5);
    // The border is drawn as four strips: top, bottom, left and right.
    TilePainter::fill(image, 0, 0, TileSize, BorderWidth, border);
    TilePainter::fill(image, 0, TileSize - BorderWidth, TileSize, BorderWidth, border);
    TilePainter::fill(image, 0, 0, BorderWidth, TileSize, border);
    TilePainter::fill(image, TileSize - BorderWidth, 0, BorderWidth, TileSize, border);
    TilePainter::drawText(image, QString::number(tileNumber), colour.darker(300).rgb());
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 95);
    return jpeg;
}
