// The place collection: its defaults, its project stream and the legacy
// one-place records of older projects.
#include "layers/places/ZPOI.h"

#include "app/GAppData.h"

#include <memory>

namespace {

// The version every collection is written with, and the one a new collection carries in m_Version.
const QString PlacesVersion = QStringLiteral("1.00");

} // namespace

ZPOI::ZPOI()
{
    // A new collection is drawn at 95 opacity and is pickable, with the default symbol, which
    // stays empty while no application data exists.
    m_ObjectType = QString::fromLatin1(TypeKey);
    m_Name = QStringLiteral("Place Collection");
    m_Kind = QStringLiteral("Places");
    m_Version = PlacesVersion;
    m_Opacity = 95.0;
    m_Pickable = true;
    m_Symbol = defaultSymbol();
}

QString ZPOI::defaultSymbol()
{
    if (!g_AppData)
        return QString();
    const DBGetMappedListWithSymbol& symbols = g_AppData->m_DBSymbolList1;
    const QString id = symbols.m_NameToID.value(QString::fromLatin1(SymbolName));
    if (!id.isEmpty())
        return id;
    // No entry of that name gives the first id; QList::value gives an empty string for an empty
    // list.
    return symbols.m_IDs.value(0);
}

QImage ZPOI::symbolImage() const
{
    if (!g_AppData)
        return QImage();
    const DBGetMappedListWithSymbol& symbols = g_AppData->m_DBSymbolList1;
    const int index = symbols.m_IDs.indexOf(m_Symbol);
    // m_IDs and m_Images are matched by index, and value() yields a null image when the image list
    // is shorter.
    return index < 0 ? QImage() : symbols.m_Images.value(index);
}

void ZPOI::write(QDataStream& out)
{
    // The order here is the format: read takes the same fields in the same order and widths, with
    // the three ints as qint32.
    writeHeader(out, PlacesVersion);
    ZObjectData::write(out);
    for (double reserved : m_Reserved)
        out << reserved;
    out << qint32(m_LayerLevel) << m_GeneralExpanded << m_PlaceDataExpanded << m_Places << qint32(m_LabelKind)
        << qint32(m_LabelDisplay) << m_Symbol;
}

void ZPOI::read(QDataStream& in)
{
    readHeader(in);
    ZObjectData::read(in);
    for (double& reserved : m_Reserved)
        in >> reserved;
    qint32 level = 0, labelKind = 0, labelDisplay = 0;
    in >> level >> m_GeneralExpanded >> m_PlaceDataExpanded >> m_Places >> labelKind >> labelDisplay >> m_Symbol;
    // Read through qint32 temporaries so that the stream width stays fixed whatever the size of
    // int.
    m_LayerLevel = level;
    m_LabelKind = labelKind;
    m_LabelDisplay = labelDisplay;
}

void ZPOI::readMyPlaces(QDataStream& in)
{
    QString type, versionText;
    in >> type >> type >> type >> versionText;
    const double version = versionText.toDouble();
    // The record's own base block means nothing to the collection.
    std::unique_ptr<ZObjectData> scratch = std::make_unique<ZObjectData>();
    scratch->read(in);
    POIRecord place;
    in >> place.m_Name >> place.m_Address;
    if (version >= 1.01)
        in >> place.m_Comments;
    QString latitude, longitude;
    in >> latitude >> longitude >> place.m_X >> place.m_Y;
    place.m_Latitude = latitude.toDouble();
    place.m_Longitude = longitude.toDouble();
    qint32 unused = 0;
    if (version >= 1.02)
        in >> unused;
    if (version >= 1.03)
        in >> unused;
    if (version >= 1.04) {
        QString text;
        in >> text;
    }
    // A stream that failed anywhere in the record leaves m_Places unchanged.
    if (in.status() == QDataStream::Ok)
        m_Places.append(place);
}
