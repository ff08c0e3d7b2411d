// The Piper layer's data object: defaults, site selection and counts, labels
// and the per-kind captions and icons.
#include "layers/chemistry/ZPiper.h"

#include "app/GAppData.h"

ZPiper::ZPiper()
{
    m_ObjectType = QStringLiteral("Piper Diagram");
    m_Name = QStringLiteral("Piper Diagram");
    m_Kind = QStringLiteral("Piper Diagram");
    m_Version = QStringLiteral("1.00");
    // A new Piper layer starts at 95 percent opacity.
    m_Opacity = 95.0;
    m_Pickable = true;
    // Without app data or a current period the dates stay null.
    if (g_AppData) {
        if (const ZTimePeriod* period = g_AppData->m_DBTimePeriod.getTimePeriod(g_AppData->m_TimePeriodID)) {
            m_StartDate = period->m_StartDateTime;
            m_EndDate = period->m_EndDateTime;
        }
    }
}

ZPiper::~ZPiper() = default;

bool ZPiper::Retrieve()
{
    return loadSites(m_DataType);
}

void ZPiper::SetSiteSelected(const QString& id, bool selected)
{
    // An unknown id is ignored.
    const auto site = m_Sites.find(id);
    if (site != m_Sites.end())
        site->m_Selected = selected;
}

bool ZPiper::IsSiteSelected(const QString& id)
{
    const auto site = m_Sites.constFind(id);
    // An unknown id reads as not selected.
    return site != m_Sites.constEnd() && site->m_Selected;
}

int ZPiper::SelectedSiteCount()
{
    int count = 0;
    // A site counts only when both flags are set: three selected sites, one of them hidden, count
    // 2.
    for (const PiperSite& site : qAsConst(m_Sites)) {
        if (site.m_Selected && site.m_Displayed)
            ++count;
    }
    return count;
}

int ZPiper::DisplayedSiteCount()
{
    return m_Sites.size();
}

bool ZPiper::loadSites(int dataType)
{
    // The map is emptied before any query, so an unknown data type leaves no sites.
    m_Sites.clear();
    switch (dataType) {
    case 0:
        return queryGroundwaterSites();
    case 1:
        return querySurfaceWaterSites();
    case 2: {
        // Both results are taken before they are combined, so the well query runs even when the
        // station query answered rows; `||` on the calls themselves would skip it.
        const bool stations = querySurfaceWaterSites();
        const bool wells = queryGroundwaterSites();
        return stations || wells;
    }
    default:
        return false;
    }
}

QString ZPiper::labelText(const PiperSite& site) const
{
    // Any content value other than 1 or 2 gives an empty label.
    switch (m_LabelContent) {
    case 1:
        return site.m_ID.simplified();
    case 2:
        return site.m_Name.simplified();
    default:
        return QString();
    }
}

bool ZPiper::hasSitesOfKind(int kind) const
{
    for (const PiperSite& site : m_Sites) {
        if (site.m_Kind == kind)
            return true;
    }
    return false;
}

// Any kind other than 0 or 1 is captioned "Site".
QString ZPiper::kindCaption(int kind)
{
    switch (kind) {
    case 0:
        return QStringLiteral("Well");
    case 1:
        return QStringLiteral("Station");
    default:
        return QStringLiteral("Site");
    }
}

QImage ZPiper::kindIcon(int kind)
{
    switch (kind) {
    case 0:
        return QImage(QStringLiteral(":/images/greenpiper.png"));
    case 1:
        return QImage(QStringLiteral(":/images/bluepiper.png"));
    default:
        return QImage(QStringLiteral(":/images/yellowpiper.png"));
    }
}

void ZPiper::setKindShown(int kind, bool shown)
{
    // An out-of-range kind changes nothing; with the default two-entry list only kinds 0 and 1 are
    // accepted.
    if (kind < 0 || kind >= m_KindShown.size())
        return;
    // The choice is kept as 1 or 0, the integers the stream writes.
    m_KindShown[kind] = shown ? 1 : 0;
    for (PiperSite& site : m_Sites) {
        if (site.m_Kind == kind)
            site.m_Displayed = shown;
    }
}
