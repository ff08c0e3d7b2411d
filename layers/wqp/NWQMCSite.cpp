// A Water Quality Portal monitoring location: the default that follows the
// user's symbol preference, the station-record reading and the site block
// of the collection stream.
#include "layers/wqp/NWQMCSite.h"

#include "app/StreamRead.h"
#include "layers/wqp/WQPReplyTable.h"

#include "app/PreferencesData.h"
#include "app/ProgramGlobals.h"

#include <QDataStream>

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
    // A number becomes its decimal text: 36.0 gives "36". Fifteen significant digits keep whole
    // codes free of an exponent.
    m_StateCode = QString::number(reply.number(QStringLiteral("StateCode")), 'g', 15);
    m_CountyCode = QString::number(reply.number(QStringLiteral("CountyCode")), 'g', 15);
}

void NWQMCSite::write(QDataStream& out) const
{
    // The position goes out from m_Position, while read puts it into m_X and m_Y. The constant
    // true fills the slot that read takes into a local and discards.
    out << QStringLiteral("1.00") << m_OrgID << m_OrgName << m_SiteID << m_SiteName << m_SiteType << m_HUC
        << m_CountryCode << m_StateCode << m_CountyCode << m_Selected << m_Displayed << m_Position[0]
        << m_Position[1] << m_Latitude << m_Longitude << qint32(m_SpareInt) << true << qint32(m_PlotOn) << m_Color
        << m_AssignedColor << qint32(m_SymbolID);
}

void NWQMCSite::read(QDataStream& in)
{
    QString version;
    bool unused = true;
    // Integers travel as qint32 on both sides, so each takes four bytes whatever the size of int.
    qint32 spare = 0;
    qint32 plotOn = 1;
    qint32 symbol = m_SymbolID;
    in >> version >> m_OrgID >> m_OrgName >> m_SiteID >> m_SiteName >> m_SiteType >> m_HUC >> m_CountryCode
        >> m_StateCode >> m_CountyCode >> m_Selected >> m_Displayed >> m_X >> m_Y >> m_Latitude >> m_Longitude
        >> spare >> unused >> plotOn;
    StreamRead::color(in, m_Color);
    StreamRead::color(in, m_AssignedColor);
    in >> symbol;
    m_SpareInt = spare;
    m_PlotOn = plotOn;
    m_SymbolID = symbol;
    // Both position stores hold the same point right after a read, with the height set to 0.
    m_Position[0] = m_X;
    m_Position[1] = m_Y;
    m_Position[2] = 0.0;
}
