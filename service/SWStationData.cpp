#include "service/SWStationData.h"

#include "app/StreamRead.h"
#include "app/UnitFactor.h"
#include "service/SiteRandom.h"

#include <QByteArray>
#include <QDataStream>

namespace {

qint32 readInt(QDataStream& in)
{
    qint32 value = 0;
    in >> value;
    return value;
}

bool readFlag(QDataStream& in)
{
    qint8 flag = 0;
    in >> flag;
    return flag != 0;
}

} // namespace

SWStationData::SWStationData()
{
    PiperColor = SiteRandom::color();
    DashboardColor = SiteRandom::color();
}

void SWStationData::write(QDataStream& out) const
{
    out << savedVersion() << qint32(SWStationID) << qint8(Selected ? 1 : 0) << qint8(Displayed ? 1 : 0);
    out << SFLineColor << SFSymbolColor << qint32(SFSymbol);
    out << EFLineColor << EFSymbolColor << qint32(EFSymbol);
    out << SWQLineColor << SWQSymbolColor << qint32(SWQSymbol);
    out << qint32(m_PiperColorRamp) << qint32(0);
    out << PiperColor << PiperComment << qint32(PiperHighlight) << qint32(PiperShown) << qint32(PiperSymbol);
    out << qint32(SFShown) << qint32(EFShown) << qint32(SWQShown);
    out << qint32(DashboardShown) << qint32(DashboardSymbol) << DashboardColor;
}

void SWStationData::read(QDataStream& in)
{
    QString versionText;
    in >> versionText;
    const double version = versionText.toDouble();
    SWStationID = readInt(in);
    Selected = readFlag(in);
    Displayed = readFlag(in);
    StreamRead::color(in, SFLineColor);
    StreamRead::color(in, SFSymbolColor);
    SFSymbol = readInt(in);
    StreamRead::color(in, EFLineColor);
    StreamRead::color(in, EFSymbolColor);
    EFSymbol = readInt(in);
    StreamRead::color(in, SWQLineColor);
    StreamRead::color(in, SWQSymbolColor);
    SWQSymbol = readInt(in);
    if (version >= 1.01) {
        m_PiperColorRamp = readInt(in);
        readInt(in);    // reserved
        StreamRead::color(in, PiperColor);
        in >> PiperComment;
        PiperHighlight = readInt(in);
        PiperShown = readInt(in);
        PiperSymbol = readInt(in);
        // Forms older than 1.02 number the Piper symbols one lower; a form without the field
        // keeps the record's default, which is numbered as today.
        if (version < 1.02 && PiperSymbol > 0)
            ++PiperSymbol;
    }
    SFShown = readInt(in);
    EFShown = readInt(in);
    SWQShown = readInt(in);
    if (version >= 1.03) {
        DashboardShown = readInt(in);
        DashboardSymbol = readInt(in);
        StreamRead::color(in, DashboardColor);
    }
}

void SWStationData::copySettingsFrom(const SWStationData& other)
{
    // The saved form is the one place that lists the settings: a round trip through it copies
    // exactly them.
    QByteArray block;
    QDataStream out(&block, QIODevice::WriteOnly);
    other.write(out);
    QDataStream in(block);
    const int id = SWStationID;
    read(in);
    SWStationID = id;
}

std::optional<double> SWStationData::GetFlowUnitFactor() const
{
    return UnitFactor::flowRate(FlowUnitID, 1);
}

std::optional<double> SWStationData::GetEffluentUnitFactor() const
{
    return UnitFactor::flowRate(EffluentUnitID, 2);
}
