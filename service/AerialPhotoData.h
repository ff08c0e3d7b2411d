#pragma once

#include <QString>
#include <QVector>

class QDataStream;
class XTiledMapItem;

// One aerial-photo mosaic of the project: its identity, the place of its
// files on the service, its rectangle and its pyramid of tile levels.
class AerialPhotoData
{
public:
    virtual ~AerialPhotoData();

    // The number of resolution levels N (the level count truncated).
    int GetNumberofResolutionLevels() const;
    // The tile grid of one level; returns columns x rows. A grid that cannot
    // be counted (a mosaic without width or height, or more tiles than an
    // int holds) has no tiles.
    int GetLevelGrid(int level, int& columns, int& rows) const;
    // Rebuilds LevelOffsets: for every level 0..N the global number of its
    // first tile; Columns and Rows are left at the grid of level N.
    void ComputeResolutionLevels();
    // The rectangle of a tile (global number) of a level, in the mosaic's
    // own coordinates; tiles run row by row from the north-west corner.
    void GetTileExtent(int level, int tileNumber, double& xmin, double& ymin, double& xmax, double& ymax) const;
    // The area of the mosaic's rectangle in map coordinates; 0.0 when a
    // corner cannot be converted.
    double GetMapArea() const;
    // The finest level at which 18 tiles cover more than the view; -1 when
    // the view exceeds the mosaic's area by the hide ratio, or the mosaic
    // has no area to show.
    int SelectResolutionLevel() const;

    // The record's block in a project stream, after the block of its tile
    // store, whose class version is the container version. Reading takes
    // every field but Selected and Layer from the project's list.
    void read(QDataStream& in, const QString& containerVersion);
    void write(QDataStream& out, const QString& containerVersion) const;

    // The version of the block that write makes.
    static constexpr const char* CurrentVersion = "1.11";

    QVector<int> LevelOffsets;
    bool Selected = false;
    int AerialPhotoId = -1;
    int CoordinateSystemId = -1;
    int FileTypeId = 1;
    QString Name;
    QString Path;
    QString Filename;
    QString Subfolder;
    QString BaseName;
    QString Description;
    XTiledMapItem* Item = nullptr;
    qint64 FileDateTime = 0;
    double XLL = 0.0;
    double YLL = 0.0;
    double XUR = 0.0;
    double YUR = 0.0;
    int PixelX = 0;
    int PixelY = 0;
    int Layer = -1;
    int DefaultOn = 1;
    int Columns = 0;
    int Rows = 0;
    double TileResolution = 262144.0;
    double NumberOfResolutionLevels = 0.0;
    int IsBackground = 1;
    QString Version = QStringLiteral("1.00");
    QString UID;
    double LevelBase = 4.0;
};
