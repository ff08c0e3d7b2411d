// What the places need of the demo data: the demo user may use the geocoding service (role 18),
// and the project's symbol list holds the place icon "myplaces.png".
#include "devservice/DemoDataGenerator.h"

#include "devservice/SqliteConnection.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {

const int kGeocodingRole = 18;
const int kPlaceSymbolID = 30;
const char* const kPlaceSymbolFile = "myplaces.png";

} // namespace

bool DemoDataGenerator::writePlaceData(SqliteConnection& db, const ProjectDatabase& plan)
{
    return insert(db, "userInRole", {"UserID", "UserRoleID"}, {{plan.firstUserID, kGeocodingRole}})
        && insert(db, "ReferenceFile",
                  {"ReferenceFileID", "FileTypeID", "ProviderID", "FileName", "StoredFileName", "Description"},
                  {{kPlaceSymbolID, 1, 1, kPlaceSymbolFile, kPlaceSymbolFile, "Place icon"}});
}

bool DemoDataGenerator::writePlaceSymbol()
{
    // A red map pin with a white dot, on a transparent square.
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath pin;
    pin.moveTo(16, 31);
    pin.cubicTo(10, 22, 5, 17, 5, 11);
    pin.arcTo(QRectF(5, 0, 22, 22), 180, -180);
    pin.cubicTo(27, 17, 22, 22, 16, 31);
    p.setPen(QPen(QColor(0x80, 0x10, 0x10), 1.5));
    p.setBrush(QColor(0xd8, 0x30, 0x30));
    p.drawPath(pin);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(12, 7, 8, 8));
    p.end();
    const QString file = m_Folder + QStringLiteral("/store/Symbols/") + QLatin1String(kPlaceSymbolFile);
    if (!image.save(file, "PNG")) {
        m_Error = QStringLiteral("cannot write the symbol %1").arg(QLatin1String(kPlaceSymbolFile));
        return false;
    }
    return true;
}
