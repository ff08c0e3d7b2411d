// The project-stream block of an aerial-photo mosaic: the few values the
// user changes, keyed by the mosaic's UID; the rest comes from the project's
// list when the block is read. Old blocks carried the whole record.
#include "service/AerialPhotoData.h"

#include "app/GAppData.h"

#include <QDataStream>

namespace {
// Versions compare as decimal numbers: "1.1" is 1.10.
bool versionAtLeast(const QString& version, double minimum)
{
    return version.toDouble() >= minimum - 1e-9;
}

const QList<AerialPhotoData*>& projectMosaics()
{
    static const QList<AerialPhotoData*> none;
    return g_AppData ? g_AppData->m_DBMapTable.m_AerialPhotos : none;
}

// The file's base name: the path without its folder (either separator) and
// without its last extension.
QString baseNameOfPath(const QString& path)
{
    QString name = path;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 ? name.left(dot) : name;
}

// The fields both block layouts take from the project's list entry of the mosaic; the name, path
// and UID depend on which of them keyed the entry.
void takeListedFields(AerialPhotoData& record, const AerialPhotoData& listed)
{
    record.AerialPhotoId = listed.AerialPhotoId;
    record.CoordinateSystemId = listed.CoordinateSystemId;
    record.FileTypeId = listed.FileTypeId;
    record.Layer = listed.Layer;
    record.Filename = listed.Filename;
    record.Subfolder = listed.Subfolder;
    record.Description = listed.Description;
    record.FileDateTime = listed.FileDateTime;
    record.XLL = listed.XLL;
    record.YLL = listed.YLL;
    record.XUR = listed.XUR;
    record.YUR = listed.YUR;
    record.PixelX = listed.PixelX;
    record.PixelY = listed.PixelY;
    record.DefaultOn = listed.DefaultOn;
    record.TileResolution = listed.TileResolution;
    record.NumberOfResolutionLevels = listed.NumberOfResolutionLevels;
    record.IsBackground = listed.IsBackground;
}
}

void AerialPhotoData::write(QDataStream& out, const QString& containerVersion) const
{
    if (versionAtLeast(containerVersion, 1.01))
        out << QString::fromLatin1(CurrentVersion);
    out << qint8(Selected ? 1 : 0) << UID << qint32(Layer);
}

void AerialPhotoData::read(QDataStream& in, const QString& containerVersion)
{
    Version = QStringLiteral("1.00");
    if (versionAtLeast(containerVersion, 1.01))
        in >> Version;
    qint8 selected = 0;
    in >> selected;
    Selected = selected != 0;
    if (versionAtLeast(Version, 1.1)) {
        in >> UID;
        for (const AerialPhotoData* listed : projectMosaics()) {
            if (!listed || listed->UID != UID)
                continue;
            takeListedFields(*this, *listed);
            Name = listed->Name;
            Path = listed->Path;
            BaseName = listed->BaseName;
            break;
        }
        if (versionAtLeast(Version, 1.11)) {
            qint32 layer = 0;
            in >> layer;
            Layer = layer;
        }
    } else {
        qint32 id = 0;
        qint32 system = 0;
        in >> id >> system;
        if (versionAtLeast(Version, 1.01)) {
            qint32 ignored = 0;
            in >> ignored;
        }
        qint64 fileTime = 0;
        qint32 pixelX = 0;
        qint32 pixelY = 0;
        qint32 layer = 0;
        qint32 defaultOn = 0;
        in >> Name >> Path >> Description >> fileTime >> XLL >> YLL >> XUR >> YUR >> pixelX >> pixelY >> layer
            >> defaultOn;
        AerialPhotoId = id;
        CoordinateSystemId = system;
        FileDateTime = fileTime;
        PixelX = pixelX;
        PixelY = pixelY;
        Layer = layer;
        DefaultOn = defaultOn;
        BaseName = baseNameOfPath(Path);
        for (const AerialPhotoData* listed : projectMosaics()) {
            if (!listed || listed->Name != Name)
                continue;
            takeListedFields(*this, *listed);
            UID = listed->UID;
            break;
        }
    }
    GetLevelGrid(GetNumberofResolutionLevels(), Columns, Rows);
}
