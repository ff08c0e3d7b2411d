#pragma once

#include "layers/wqp/NWQMCSite.h"

#include <QMap>
#include <QString>
#include <QStringList>

class QDataStream;

// The search settings that built a site collection: the chosen area, the
// entries chosen on each filter page with its "Active" box, the sites the
// last search found and the "Auto Apply Filters" box. The site search
// dialog reads and writes the members directly.
class NWQMCFiltrationOptions
{
public:
    NWQMCFiltrationOptions();
    virtual ~NWQMCFiltrationOptions();

    // Version "1.00", the six "Active" boxes, the area, the auto-apply box,
    // the five lists, then the found sites with an id as site blocks.
    void write(QDataStream& out);
    // Reads the one layout whatever its version; the found sites and the
    // lists are emptied first. False when the stream broke off or failed.
    bool read(QDataStream& in);

    QString m_Area = QStringLiteral("Current View");
    QStringList m_CharacteristicNames;
    QStringList m_CharacteristicTypes;
    QStringList m_SiteTypes;
    QStringList m_Providers;
    QStringList m_SampleMedia;
    QMap<QString, NWQMCSite> m_FoundSites;
    bool m_AreaActive = false;
    bool m_CharacteristicNameActive = false;
    bool m_CharacteristicTypeActive = false;
    bool m_SiteTypeActive = false;
    bool m_ProviderActive = false;
    bool m_SampleMediaActive = false;
    int m_AutoApply = 1;
    QString m_Version;
};

// Site maps in a stream: the count of sites with an id, then their blocks
// in key order; reading inserts block by block under each site's id (a
// later block of one id wins) and stops at the first stream error. The
// site types of the blocks read go to types in stream order when asked.
namespace NWQMCSiteMapStream {
void write(QDataStream& out, const QMap<QString, NWQMCSite>& sites);
bool read(QDataStream& in, QMap<QString, NWQMCSite>& sites, QStringList* types = nullptr);
} // namespace NWQMCSiteMapStream
