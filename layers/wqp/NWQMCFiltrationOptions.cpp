// The search settings of a Water Quality Portal site collection and the
// stream of its site maps.
#include "layers/wqp/NWQMCFiltrationOptions.h"

#include "app/StreamRead.h"

#include <QDataStream>

NWQMCFiltrationOptions::NWQMCFiltrationOptions() = default;

NWQMCFiltrationOptions::~NWQMCFiltrationOptions() = default;

void NWQMCFiltrationOptions::write(QDataStream& out)
{
    // The options take the version they write, so after any write m_Version is "1.00" whatever was
    // read before.
    m_Version = QStringLiteral("1.00");
    // The order and types here must match read field for field; the auto-apply box goes out as
    // qint32 so that it always takes four bytes.
    out << m_Version << m_AreaActive << m_CharacteristicNameActive << m_CharacteristicTypeActive
        << m_SiteTypeActive << m_ProviderActive << m_SampleMediaActive << m_Area << qint32(m_AutoApply)
        << m_CharacteristicNames << m_CharacteristicTypes << m_SiteTypes << m_Providers << m_SampleMedia;
    NWQMCSiteMapStream::write(out, m_FoundSites);
}

bool NWQMCFiltrationOptions::read(QDataStream& in)
{
    // Everything read is added to these containers, so they are emptied first; without this a
    // second read would merge the old entries with the new ones.
    m_FoundSites.clear();
    m_CharacteristicNames.clear();
    m_CharacteristicTypes.clear();
    m_SiteTypes.clear();
    m_Providers.clear();
    m_SampleMedia.clear();
    // Read into a local and stored only after the status check, so a failed read keeps the current
    // auto-apply value.
    qint32 autoApply = m_AutoApply;
    in >> m_Version >> m_AreaActive >> m_CharacteristicNameActive >> m_CharacteristicTypeActive >> m_SiteTypeActive
        >> m_ProviderActive >> m_SampleMediaActive >> m_Area >> autoApply;
    for (QStringList* list : { &m_CharacteristicNames, &m_CharacteristicTypes, &m_SiteTypes, &m_Providers,
             &m_SampleMedia })
        StreamRead::list(in, *list);
    // On failure the site map is never read and stays empty.
    if (in.status() != QDataStream::Ok)
        return false;
    m_AutoApply = autoApply;
    return NWQMCSiteMapStream::read(in, m_FoundSites);
}

void NWQMCSiteMapStream::write(QDataStream& out, const QMap<QString, NWQMCSite>& sites)
{
    // The count must equal the blocks that follow, so sites without an id are left out of it as
    // they are of the blocks: 3 sites, one with an empty id, give count 2 and two blocks.
    qint32 count = 0;
    for (const NWQMCSite& site : sites)
        count += site.m_SiteID.isEmpty() ? 0 : 1;
    out << count;
    for (const NWQMCSite& site : sites) {
        if (!site.m_SiteID.isEmpty())
            site.write(out);
    }
}

bool NWQMCSiteMapStream::read(QDataStream& in, QMap<QString, NWQMCSite>& sites, QStringList* types)
{
    // A site block takes at least its version and id texts.
    StreamRead::each(in, 8, [&sites, types](QDataStream& stream) {
        // A fresh site per block, so nothing carries over from the block before.
        NWQMCSite site;
        site.read(stream);
        // A block that broke off is not inserted.
        if (stream.status() != QDataStream::Ok)
            return;
        sites.insert(site.m_SiteID, site);
        // Types are appended for every block, so an id that comes twice adds two entries here but
        // one to the map.
        if (types)
            types->append(site.m_SiteType);
    });
    return in.status() == QDataStream::Ok;
}
