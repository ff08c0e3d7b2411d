// One tile of an aerial-photo mosaic with its rectangle and pixels.
#include "layers/basemaps/ZMapTile.h"

#include "layers/basemaps/ZTiledMapData.h"
#include "service/AerialPhotoData.h"

#include <vtkImageData.h>

ZMapTile::ZMapTile(ZTiledMapData* owner, int tileNumber, int level)
    : TileNumber(tileNumber)
    , Level(level)
    , Owner(owner)
{
    // Without an owner or a record, the rectangle stays all zero and Image stays null; the
    // destructor allows for that.
    if (!owner || !owner->Photo)
        return;
    owner->Photo->GetTileExtent(level, tileNumber, XMin, YMin, XMax, YMax);
    Image = vtkImageData::New();
}

ZMapTile::~ZMapTile()
{
    if (Image)
        Image->Delete();
}

// Writing and reading are empty because tiles are not part of the project stream.
void ZMapTile::write(QDataStream&)
{
}

void ZMapTile::read(QDataStream&)
{
}
