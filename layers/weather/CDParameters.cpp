// The display parameters of a weather-station collection: symbol sizes, network flags and the
// network textures, and their block of the collection stream.
#include "layers/weather/CDParameters.h"

#include "app/StreamRead.h"
#include "app/XUtility.h"
#include "layers/wells/WellStream.h"

#include <QDataStream>

#include <vtkTexture.h>

namespace {
// The pictures of the first networks of the list; the others show the station icon.
const char* const NetworkImages[] = { ":/images/ghcnd.png", ":/images/coop.png", ":/images/cimis.png",
    ":/images/cdec.png" };
// The number of pictures, taken from the array itself, which is 4.
constexpr int NetworkImageCount = int(sizeof NetworkImages / sizeof *NetworkImages);
} // namespace

CDParameters::CDParameters()
{
    // Every one of the m_NetworkCount networks starts out visible, which is 10 with the default
    // count.
    for (int i = 0; i < m_NetworkCount; ++i)
        m_NetworkVisible.append(true);
    for (int i = 0; i < NetworkImageCount; ++i)
        m_NetworkTextures[i] = XUtility::loadTexture(networkImage(i));
    // NetworkImageCount is one past the last picture, so networkImage gives the station icon's
    // path here.
    m_StationTexture = XUtility::loadTexture(networkImage(NetworkImageCount));
}

CDParameters::~CDParameters()
{
    // All 12 slots are visited. Slots past the fourth are still null from their initializer and
    // are skipped.
    for (vtkTexture*& texture : m_NetworkTextures) {
        if (texture)
            texture->Delete();
        texture = nullptr;
    }
    if (m_StationTexture)
        m_StationTexture->Delete();
}

QString CDParameters::networkImage(int position)
{
    return QLatin1String(position >= 0 && position < NetworkImageCount ? NetworkImages[position]
                                                                       : ":/images/weatherstation.png");
}

void CDParameters::write(QDataStream& out)
{
    // The version is always set to "1.00" before writing, whatever was read.
    m_Version = QStringLiteral("1.00");
    // The number of flags is written ahead of the flags themselves, apart from m_NetworkCount, so
    // the two can differ.
    out << m_Version << qint32(m_SymbolSizeIndex) << qint32(m_NetworkCount) << quint32(m_NetworkVisible.size());
    for (bool visible : qAsConst(m_NetworkVisible))
        out << visible;
}

void CDParameters::read(QDataStream& in)
{
    in >> m_Version;
    m_SymbolSizeIndex = WellStream::readInt(in);
    m_NetworkCount = WellStream::readInt(in);
    StreamRead::list(in, m_NetworkVisible);
}

bool CDParameters::isNetworkVisible(int position) const
{
    // A position outside the flag list counts as visible. For example, position 12 with 10 flags
    // gives true.
    return position < 0 || position >= m_NetworkVisible.size() || m_NetworkVisible.at(position);
}

vtkTexture* CDParameters::networkTexture(int position) const
{
    if (position < 0)
        return nullptr;
    // Positions 4 to 11 hold null slots and positions from 12 on lie outside the array, so both
    // fall back to the station icon.
    vtkTexture* own = position < TextureCount ? m_NetworkTextures[position] : nullptr;
    return own ? own : m_StationTexture;
}
