/*
 * Writes a well's display settings (series colours and symbols, shown flags, Piper and dashboard
 * settings) in the current saved form and reads any earlier form. Older forms fill a missing
 * series look from the groundwater-level look and leave other missing fields as they were. The
 * constructor gives each new well random Piper and dashboard colours; reading a form of 1.04 or
 * later replaces the Piper colour, and a form of 1.12 or later replaces the dashboard colour.
 */
#include "service/WellData.h"

#include "app/StreamRead.h"
#include "service/SiteRandom.h"

#include <QDataStream>

namespace {

// A series symbol of the saved form: a negative number counts as symbol 0.
int readSymbol(QDataStream& in)
{
    qint32 symbol = 0;
    in >> symbol;
    return symbol < 0 ? 0 : symbol;
}

// Reads one series' look in the order write puts it: line colour, symbol colour, then symbol.
void readSeriesLook(QDataStream& in, QColor& line, QColor& symbolColor, int& symbol)
{
    StreamRead::color(in, line);
    StreamRead::color(in, symbolColor);
    symbol = readSymbol(in);
}

} // namespace

WellData::WellData()
{
    PiperColor = SiteRandom::color();
    DashboardColor = SiteRandom::color();
}

void WellData::write(QDataStream& out) const
{
    // Flags go as qint8 1 or 0 and every int as qint32, so the layout does not depend on the width
    // of bool or int.
    out << savedVersion() << qint32(WellID) << qint8(Selected ? 1 : 0);
    out << GWLLineColor << GWLSymbolColor << qint32(GWLSymbol);
    out << GWQLineColor << GWQSymbolColor << qint32(GWQSymbol);
    out << GWPLineColor << GWPSymbolColor << qint32(GWPSymbol);
    out << WELineColor << WESymbolColor << qint32(WESymbol);
    out << qint32(m_PiperColorRamp) << qint32(CarriedValue2);
    out << PiperColor << PiperComment << qint32(PiperHighlight) << qint32(PiperShown) << qint32(PiperSymbol);
    out << qint32(CoordinateSystemID) << qint32(GWLShown) << qint32(GWQShown) << qint32(GWPShown) << qint32(WEShown);
    out << qint8(Displayed ? 1 : 0);
    out << qint32(DashboardShown) << qint32(DashboardSymbol) << DashboardColor;
}

void WellData::read(QDataStream& in)
{
    QString versionText;
    in >> versionText;
    // The version text is compared as a number, so "1.1" and "1.10" both read as 1.1, which lies
    // between 1.09 and 1.11. For example, "1.08" reads WellID, while "1.07" leaves it as it was. A
    // text that is not a number reads as 0, so only Selected and the groundwater-level look are
    // read.
    const double version = versionText.toDouble();
    if (version >= 1.08)
        WellID = StreamRead::int32(in);
    Selected = StreamRead::flag(in);
    readSeriesLook(in, GWLLineColor, GWLSymbolColor, GWLSymbol);
    // Versions without a series' own look give it the groundwater-level look.
    if (version >= 1.02) {
        readSeriesLook(in, GWQLineColor, GWQSymbolColor, GWQSymbol);
    } else {
        GWQLineColor = GWLLineColor;
        GWQSymbolColor = GWLSymbolColor;
        GWQSymbol = GWLSymbol;
    }
    if (version >= 1.09) {
        readSeriesLook(in, GWPLineColor, GWPSymbolColor, GWPSymbol);
    } else {
        GWPLineColor = GWLLineColor;
        GWPSymbolColor = GWLSymbolColor;
        GWPSymbol = GWLSymbol;
    }
    if (version >= 1.1) {
        readSeriesLook(in, WELineColor, WESymbolColor, WESymbol);
    } else {
        WELineColor = GWLLineColor;
        WESymbolColor = GWLSymbolColor;
        WESymbol = GWLSymbol;
    }
    if (version >= 1.03)
        m_PiperColorRamp = StreamRead::int32(in);
    if (version >= 1.04) {
        CarriedValue2 = StreamRead::int32(in);
        StreamRead::color(in, PiperColor);
        in >> PiperComment;
        PiperHighlight = StreamRead::int32(in);
        PiperShown = StreamRead::int32(in);
        PiperSymbol = StreamRead::int32(in);
        // Forms older than 1.11 number the Piper symbols one lower; a form without the field
        // keeps the record's default, which is numbered as today.
        if (version < 1.11 && PiperSymbol > 0)
            ++PiperSymbol;
    }
    if (version >= 1.05)
        CoordinateSystemID = StreamRead::int32(in);
    if (version >= 1.06) {
        GWLShown = StreamRead::int32(in);
        GWQShown = StreamRead::int32(in);
    }
    // GWPShown and WEShown follow GWQShown in the stream, though their looks came earlier in it,
    // because write puts the shown flags together.
    if (version >= 1.09)
        GWPShown = StreamRead::int32(in);
    if (version >= 1.1)
        WEShown = StreamRead::int32(in);
    if (version >= 1.07)
        Displayed = StreamRead::flag(in);
    if (version >= 1.12) {
        DashboardShown = StreamRead::int32(in);
        DashboardSymbol = StreamRead::int32(in);
        StreamRead::color(in, DashboardColor);
    }
}
