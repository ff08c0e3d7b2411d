#pragma once

#include "layers/nwis/NWISSite.h"

#include <QMap>
#include <QString>

class QDataStream;

// The site search settings of an NWIS layer, as the search dialog left
// them: the area filter, the data-availability choice, auto apply, and the
// sites the last search found (so that the dialog can show them again).
class NWISFiltrationOptions
{
public:
    NWISFiltrationOptions() = default;
    NWISFiltrationOptions(const NWISFiltrationOptions&) = default;
    NWISFiltrationOptions& operator=(const NWISFiltrationOptions&) = default;
    virtual ~NWISFiltrationOptions();

    // Sets the version to "1.01" and writes the record; found sites with an
    // empty number are left out.
    void write(QDataStream& out);
    // Reads a record of version 1.00 or 1.01 (1.00 keeps the current data
    // availability). The found sites are replaced only when the whole
    // record was read; a damaged one leaves the stream failed.
    void read(QDataStream& in);

    QString m_AreaName = QStringLiteral("Current View");
    bool m_AreaActive = false;
    int m_DataAvailability = 2;         // 0 automated, 1 manual, 2 all of the above
    int m_AutoApply = 1;
    QString m_Version;
    QMap<QString, NWISSite> m_FoundSites;
};
