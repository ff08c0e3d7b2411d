// A Water Quality Portal monitoring location: the default that follows the
// user's symbol preference.
#include "layers/wqp/NWQMCSite.h"

#include "layers/wqp/WQPReplyTable.h"

#include "app/PreferencesData.h"
#include "app/ProgramGlobals.h"

NWQMCSite::NWQMCSite()
    : m_SymbolID(g_Preferences.GWQSymbolID)
{
}

NWQMCSite::~NWQMCSite() = default;

void NWQMCSite::readStationRecord(const WQPReplyTable& reply)
{
    m_OrgID = reply.text(QStringLiteral("OrganizationIdentifier"));
    m_OrgName = reply.text(QStringLiteral("OrganizationFormalName"));
    m_SiteID = reply.text(QStringLiteral("MonitoringLocationIdentifier"));
    m_SiteName = reply.text(QStringLiteral("MonitoringLocationName"));
    m_SiteType = reply.text(QStringLiteral("MonitoringLocationTypeName"));
    m_HUC = reply.text(QStringLiteral("HUCEightDigitCode"));
    m_CountryCode = reply.text(QStringLiteral("CountryCode"));
    m_Latitude = reply.number(QStringLiteral("LatitudeMeasure"));
    m_Longitude = reply.number(QStringLiteral("LongitudeMeasure"));
    m_StateCode = QString::number(reply.number(QStringLiteral("StateCode")), 'g', 15);
    m_CountyCode = QString::number(reply.number(QStringLiteral("CountyCode")), 'g', 15);
}
