/*
 * Reads one production record from a service page and writes and reads its cached form. The page
 * order and the cache order differ, so each of the two pairs of methods must be changed on its
 * own.
 */
#include "service/GWProductionRecord.h"

#include "service/ServicePageReader.h"

#include <QDataStream>

// Fields come in the page's order, which puts AuxCode before WellProductionID.
void GWProductionRecord::readPage(ServicePageReader& page)
{
    AuxCode = page.readInt32();
    WellProductionID = page.readInt32();
    ProductionVolume = page.readDouble();
    StartDateTime = page.readDouble();
    EndDateTime = page.readDouble();
    MeasurementMethodID = page.readInt32();
    IsDubious = page.readInt32();
    DataTrackingID = page.readInt32();
    Comments = page.readRepeatedText(0);
    DataProviderID = page.readInt32();
}

void GWProductionRecord::write(QDataStream& out) const
{
    // Compared with the page, the cache order swaps WellProductionID with AuxCode and IsDubious
    // with MeasurementMethodID, and read must follow this order exactly.
    out << Version << qint32(WellProductionID) << qint32(AuxCode) << ProductionVolume << StartDateTime << EndDateTime
        << qint32(IsDubious) << qint32(MeasurementMethodID) << qint32(DataTrackingID) << Comments
        << qint32(DataProviderID);
}

void GWProductionRecord::read(QDataStream& in)
{
    qint32 id = 0, aux = 0, dubious = 0, method = 0, tracking = 0, provider = 0;
    in >> Version >> id >> aux >> ProductionVolume >> StartDateTime >> EndDateTime >> dubious >> method >> tracking
        >> Comments >> provider;
    WellProductionID = id;
    AuxCode = aux;
    IsDubious = dubious;
    MeasurementMethodID = method;
    DataTrackingID = tracking;
    DataProviderID = provider;
    // Whatever version was read, the record now carries 1.01, the form that write produces.
    Version = QStringLiteral("1.01");
}
