// The site record of a Piper layer and its project-stream form.
#include "layers/chemistry/PiperSite.h"

#include "app/StreamRead.h"
#include "app/XUtility.h"

#include <QDataStream>

#include <cstdlib>

// Two independent draws, so the site and symbol colours may differ.
PiperSite::PiperSite()
    : m_Color(XUtility::colorByIndex(std::rand() % 16, Qt::blue))
    , m_SymbolColor(XUtility::colorByIndex(std::rand() % 16, Qt::blue))
{
}

PiperSite::~PiperSite() = default;

QDataStream& operator<<(QDataStream& out, const PiperSite& site)
{
    // The field order must match operator>> exactly. Ints go out as qint32 so the width is fixed
    // on every platform.
    out << double(1.1) << site.m_ID << site.m_Name << site.m_Comment << site.m_Color << qint32(site.m_Reserved1)
        << qint32(site.m_Reserved2) << qint32(site.m_Kind) << site.m_HomeX << site.m_HomeY << site.m_Selected
        << site.m_Displayed << site.m_Shown << qint32(site.m_SymbolKind) << site.m_SymbolColor
        << site.m_Highlighted << qint32(site.m_SampleColorRamp) << site.m_Latitude << site.m_Longitude;
    return out;
}

QDataStream& operator>>(QDataStream& in, PiperSite& site)
{
    double version = 0.0;
    // Read into fixed-width temporaries, which are then assigned to the int members.
    qint32 reserved1 = 0, reserved2 = 0, kind = 0, symbolKind = 0, colorRamp = 0;
    in >> version >> site.m_ID >> site.m_Name >> site.m_Comment;
    StreamRead::color(in, site.m_Color);
    in >> reserved1 >> reserved2 >> kind >> site.m_HomeX >> site.m_HomeY >> site.m_Selected >> site.m_Displayed
        >> site.m_Shown >> symbolKind;
    StreamRead::color(in, site.m_SymbolColor);
    in >> site.m_Highlighted >> colorRamp;
    site.m_Reserved1 = reserved1;
    site.m_Reserved2 = reserved2;
    site.m_Kind = kind;
    site.m_SymbolKind = symbolKind;
    site.m_SampleColorRamp = colorRamp;
    // Compared with a margin: the version is a double written as 1.1.
    if (version >= 1.1 - 1e-9) {
        in >> site.m_Latitude >> site.m_Longitude;
    } else if (in.status() == QDataStream::Ok) {
        // Runs only on a stream still OK, so values from a failed read are not converted.
        XUtility::mercatorToGeodetic(site.m_HomeX, site.m_HomeY, QStringLiteral("WGE"), &site.m_Latitude,
            &site.m_Longitude, QStringLiteral("WGE"));
    }
    // The drawn position starts at home; any fan-out is redone by the visual on its next build.
    site.m_X = site.m_HomeX;
    site.m_Y = site.m_HomeY;
    // Upgraded in memory, so the next write carries latitude and longitude.
    site.m_Version = 1.1;
    return in;
}
