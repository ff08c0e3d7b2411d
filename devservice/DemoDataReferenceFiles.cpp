// The reference files of the demo: photos and documents attached to wells, stations and the project.
#include "devservice/DemoDataGenerator.h"

#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include "devservice/SqliteConnection.h"

namespace {

// The photos of the store: file name and the colours of sky, ground and casing.
struct Photo
{
    const char* file;
    QRgb sky;
    QRgb ground;
    QRgb casing;
};

// The order of kPhotos matters: writeReferenceFiles takes kPhotos[0] to kPhotos[3] by index as the
// stored files of reference files 11 to 14, so reordering moves photos between wells and the
// station.
const Photo kPhotos[] = {
    {"well_003_wellhead.jpg", 0xff8fb8de, 0xff8a7a52, 0xff4060a0},
    {"well_003_site.jpg", 0xffa8c8e8, 0xff6f8f3f, 0xff4060a0},
    {"well_006_wellhead.jpg", 0xffc0c8d0, 0xff9a8a62, 0xff905030},
    {"station_001_gauge.jpg", 0xff90b0d8, 0xff506878, 0xff808080},
};

} // namespace

// The steps are joined with &&, so the first failing create or insert stops the rest and makes the
// whole call return false.
bool DemoDataGenerator::writeReferenceFiles(SqliteConnection& db)
{
    // Object types: 0 well, 1 surface-water station, 2 project.
    return exec(db, QStringLiteral("CREATE TABLE ReferenceFileObject (ReferenceFileID INTEGER, ObjectID INTEGER,"
                                   " ObjectType INTEGER);"))
        && insert(db, "ReferenceFileType", {"FileTypeId", "Name", "Path"}, {{10, "Photos", "Photos/"}})
        && insert(db, "ReferenceFile",
                  {"ReferenceFileID", "FileTypeID", "ProviderID", "FileName", "StoredFileName", "Description"},
                  {{11, 10, 1, "Wellhead", kPhotos[0].file, "Wellhead with sounding port"},
                   {12, 10, 2, "Well site", kPhotos[1].file, "Well site from the access road"},
                   {13, 10, 1, "Wellhead", kPhotos[2].file, "Wellhead after the pump repair"},
                   {14, 10, 1, "Stream gauge", kPhotos[3].file, "Staff gauge at low flow"}})
        && insert(db, "ReferenceFileObject", {"ReferenceFileID", "ObjectID", "ObjectType"},
                  {{11, 3, 0}, {12, 3, 0}, {9, 3, 0}, {13, 6, 0}, {14, 1, 1}, {9, 1, 2}, {10, 1, 2}});
}

// Photos go into m_Folder/store/Photos/, the folder that the "Photos/" file type of
// writeReferenceFiles points to.
bool DemoDataGenerator::writePhotos()
{
    const QString folder = m_Folder + QStringLiteral("/store/Photos/");
    // mkpath also succeeds when the folder already exists, so running twice is fine.
    if (!QDir().mkpath(folder)) {
        m_Error = QStringLiteral("cannot create the photo folder");
        return false;
    }
    // On the first failing save, m_Error names that file and the call returns false; photos
    // already written stay on disk.
    for (const Photo& photo : kPhotos) {
        // A 320 x 240 scene: the sky fills rows 0 to 149 and the ground rows 150 to 239; the
        // casing spans x 140 to 179, centred on 160.
        QImage image(320, 240, QImage::Format_RGB32);
        QPainter p(&image);
        QLinearGradient sky(0, 0, 0, 150);
        sky.setColorAt(0, QColor::fromRgb(photo.sky).lighter(130));
        sky.setColorAt(1, QColor::fromRgb(photo.sky));
        p.fillRect(0, 0, 320, 150, sky);
        p.fillRect(0, 150, 320, 90, QColor::fromRgb(photo.ground));
        p.fillRect(140, 90, 40, 90, QColor::fromRgb(photo.casing));
        p.fillRect(132, 84, 56, 10, QColor::fromRgb(photo.casing).darker(130));
        // Painting is ended before the image is saved.
        p.end();
        if (!image.save(folder + QLatin1String(photo.file), "JPEG", 85)) {
            m_Error = QStringLiteral("cannot write the photo %1").arg(QLatin1String(photo.file));
            return false;
        }
    }
    return true;
}
