#pragma once

#include <QString>
#include <QVector>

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
