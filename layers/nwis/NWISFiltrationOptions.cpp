// The site search settings of an NWIS layer and their record in the layer
// stream.
#include "layers/nwis/NWISFiltrationOptions.h"

#include "layers/nwis/NWISSiteStream.h"

#include <QDataStream>

// The destructor is defaulted here, out of line, and not in the header.
NWISFiltrationOptions::~NWISFiltrationOptions() = default;

void NWISFiltrationOptions::write(QDataStream& out)
{
    m_Version = QStringLiteral("1.01");
    // The two true values fill the slots that read takes back as spare1 and spare2, so both sides
    // keep the same order: version, area flag, area name, auto apply, two spares, availability.
    out << m_Version << m_AreaActive << m_AreaName << qint32(m_AutoApply) << true << true
        << qint32(m_DataAvailability);
    NWISSiteStream::writeSites(out, m_FoundSites);
}

void NWISFiltrationOptions::read(QDataStream& in)
{
    bool spare1 = false, spare2 = false;
    qint32 autoApply = 0;
    in >> m_Version >> m_AreaActive >> m_AreaName >> autoApply >> spare1 >> spare2;
    m_AutoApply = autoApply;
    // "1.00" converts to 1.0 and skips the availability; a version text that is no number converts
    // to 0 and is read the same way.
    if (m_Version.toDouble() >= 1.01) {
        qint32 availability = 0;
        in >> availability;
        // A stream that ran short keeps the previous availability, not the 0 preset above.
        if (in.status() == QDataStream::Ok)
            m_DataAvailability = availability;
    }
    QMap<QString, NWISSite> found;
    if (NWISSiteStream::readSites(in, found))
        m_FoundSites = found;
}
