#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class AerialPhotoData;
class SqliteConnection;

// The tiles of the demo aerial-photo mosaics, made on request: a 256-pixel
// JPEG per tile of the pyramid, coloured by its column and row, with its
// global tile number written in the middle and a border of (5, 5, 5) that
// the program's colour key makes transparent.
class AerialTileSource
{
public:
    static constexpr int TileSize = 256;
    static constexpr int BorderWidth = 16;   // whole JPEG blocks, so the border stays (5, 5, 5)

    // The mosaics of a project database, with their paths composed as the
    // program composes them and their pyramids built. The caller owns them.
    static QList<AerialPhotoData*> mosaics(SqliteConnection& db);
    // The tile a server tile path "<folder>/<base>/level<L>/<base>_<L>_<n>"
    // names among the mosaics: false when the path has another form or no
    // mosaic has that folder and base name.
    static bool locate(const QString& tilePath, const QList<AerialPhotoData*>& mosaics, AerialPhotoData*& mosaic,
                       int& level, int& tileNumber);
    // The JPEG of a tile; empty when the tile lies outside the pyramid.
    static QByteArray tileJpeg(const AerialPhotoData& mosaic, int level, int tileNumber);
};
