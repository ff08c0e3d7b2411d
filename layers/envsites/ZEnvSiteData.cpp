// The members and block helpers the environmental-site data objects share.
#include "layers/envsites/ZEnvSiteData.h"

#include "app/GAppData.h"
#include "app/StreamRead.h"

#include <QDataStream>

ZEnvSiteData::ZEnvSiteData(const QString& version, const QString& objectType, const QString& kind)
{
    m_Version = version;
    m_ObjectType = objectType;
    // The kind serves as both the initial name and the kind, and the sub-kind is empty.
    m_Name = kind;
    m_Kind = kind;
    m_SubKind = QString();
    m_Opacity = 95.0;
    m_Pickable = true;
    // Without a current time period the base's "now" stays.
    const ZTimePeriod* period =
        g_AppData ? g_AppData->m_DBTimePeriod.getTimePeriod(g_AppData->m_TimePeriodID) : nullptr;
    if (period) {
        m_PeriodStart = period->m_StartDateTime;
        m_PeriodEnd = period->m_EndDateTime;
    }
}

ZEnvSiteData::~ZEnvSiteData() = default;

void ZEnvSiteData::writeSections(QDataStream& out) const
{
    // readSections uses the same order, so a block round-trips. Changing one list without the
    // other would swap the saved states of sections 1 and 2.
    for (int i : { 0, 2, 1, 3 })
        out << sectionExpanded[i];
}

void ZEnvSiteData::readSections(QDataStream& in)
{
    for (int i : { 0, 2, 1, 3 })
        in >> sectionExpanded[i];
}

void ZEnvSiteData::readVisibility(QDataStream& in, QList<bool>& visible, int classCount)
{
    // The stored list is read as it stands. A longer list is kept whole, and a shorter one is
    // padded with visible classes up to classCount.
    StreamRead::list(in, visible);
    while (visible.size() < classCount)
        visible.append(true);
}
