/*
 * Saves a weather station's display settings in one fixed order (version text, id, flags, chart,
 * colours, symbol) and reads them back in that same order; copySettingsFrom takes those same
 * fields except the id.
 */
#include "service/WeatherStationRecord.h"

#include "app/StreamRead.h"

#include <QDataStream>

void WeatherStationRecord::write(QDataStream& out) const
{
    out << savedVersion() << qint32(StationID) << Selected << Displayed << qint32(ChartShown) << LineColor
        << SymbolColor << qint32(Symbol);
}

void WeatherStationRecord::read(QDataStream& in)
{
    QString version;
    // Ints travel as qint32; they are read into these temporaries and then narrowed, so the layout
    // matches write whatever int's width.
    qint32 stationID = 0, chartShown = 0, symbol = 0;
    in >> version >> stationID >> Selected >> Displayed >> chartShown;
    StreamRead::color(in, LineColor);
    StreamRead::color(in, SymbolColor);
    in >> symbol;
    StationID = stationID;
    ChartShown = chartShown;
    Symbol = symbol;
}

void WeatherStationRecord::copySettingsFrom(const WeatherStationRecord& other)
{
    Selected = other.Selected;
    Displayed = other.Displayed;
    ChartShown = other.ChartShown;
    LineColor = other.LineColor;
    SymbolColor = other.SymbolColor;
    Symbol = other.Symbol;
}
