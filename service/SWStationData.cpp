/*
 * Holds a surface-water station's saved display settings: write emits the 1.03 form, read takes
 * any earlier version and leaves the fields that version lacked untouched, and copySettingsFrom
 * reuses that pair to copy settings between stations. Flow factors come from the unit-conversion
 * table.
 */
#include "service/SWStationData.h"

#include "app/StreamRead.h"
#include "app/UnitFactor.h"
#include "service/SiteRandom.h"

#include <QByteArray>
#include <QDataStream>

SWStationData::SWStationData()
{
    // Each station gets its own random Piper and dashboard colours, which read overwrites only
    // when the saved form holds them.
    PiperColor = SiteRandom::color();
    DashboardColor = SiteRandom::color();
}

void SWStationData::write(QDataStream& out) const
{
    out << savedVersion() << qint32(SWStationID) << qint8(Selected ? 1 : 0) << qint8(Displayed ? 1 : 0);
    out << SFLineColor << SFSymbolColor << qint32(SFSymbol);
    out << EFLineColor << EFSymbolColor << qint32(EFSymbol);
    out << SWQLineColor << SWQSymbolColor << qint32(SWQSymbol);
    // The second integer is always written as zero and skipped on reading, keeping the layout the
    // reader expects.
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
    SWStationID = StreamRead::int32(in);
    Selected = StreamRead::flag(in);
    Displayed = StreamRead::flag(in);
    StreamRead::color(in, SFLineColor);
    StreamRead::color(in, SFSymbolColor);
    SFSymbol = StreamRead::int32(in);
    StreamRead::color(in, EFLineColor);
    StreamRead::color(in, EFSymbolColor);
    EFSymbol = StreamRead::int32(in);
    StreamRead::color(in, SWQLineColor);
    StreamRead::color(in, SWQSymbolColor);
    SWQSymbol = StreamRead::int32(in);
    // For example, "1.0" parses to 1.0 and skips this whole block, while a 1.01 form holding
    // PiperSymbol 1 is read as 2.
    if (version >= 1.01) {
        m_PiperColorRamp = StreamRead::int32(in);
        StreamRead::int32(in);    // reserved
        StreamRead::color(in, PiperColor);
        in >> PiperComment;
        PiperHighlight = StreamRead::int32(in);
        PiperShown = StreamRead::int32(in);
        PiperSymbol = StreamRead::int32(in);
        // Forms older than 1.02 number the Piper symbols one lower; a form without the field
        // keeps the record's default, which is numbered as today.
        if (version < 1.02 && PiperSymbol > 0)
            ++PiperSymbol;
    }
    SFShown = StreamRead::int32(in);
    EFShown = StreamRead::int32(in);
    SWQShown = StreamRead::int32(in);
    // A 1.01 or 1.02 form ends after SWQShown, so the dashboard fields keep their current values,
    // which for a new record are the constructor's random colour, symbol 0 and shown 1.
    if (version >= 1.03) {
        DashboardShown = StreamRead::int32(in);
        DashboardSymbol = StreamRead::int32(in);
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
    // The id is saved before read and restored after it, because the saved form carries the other
    // station's SWStationID.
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
