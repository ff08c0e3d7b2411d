// The exports of a station collection: the displayed stations as a point
// shapefile, the tab-separated text of the collection, and the flow,
// effluent and water-quality workbooks.
#include "layers/surfacewater/XSWStationItem.h"

#include "app/GAppData.h"
#include "app/ShapefileWriter.h"
#include "app/XUtility.h"
#include "layers/surfacewater/SWStationExportBook.h"
#include "layers/surfacewater/XFlowReportDialog.h"
#include "layers/surfacewater/XSWQReportDialog.h"
#include "layers/surfacewater/ZSWStationData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <ogrsf_frmts.h>

namespace {

const Qt::WindowFlags SWExportFlags = Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;

void setStationText(OGRFeature* feature, const char* field, const QString& value)
{
    feature->SetField(field, value.toUtf8().constData());
}

// The stations' fields and one point per displayed station at its drawn position.
bool fillStationLayer(OGRLayer* layer, const ZSWStationData& data)
{
    static const ShapefileWriter::Field fields[] = { { "StationID", OFTString, 10 }, { "Name", OFTString, 255 },
        { "Latitude", OFTReal, 0 }, { "Longitude", OFTReal, 0 }, { "Group", OFTString, 200 },
        { "Type", OFTString, 200 }, { "County", OFTString, 100 } };
    // A field that cannot be made ends the export without a message.
    if (!ShapefileWriter::createFields(layer, fields, int(std::size(fields))))
        return false;
    for (const SWStationData& station : data.m_Stations) {
        if (!station.Displayed)
            continue;
        OGRFeature* feature = OGRFeature::CreateFeature(layer->GetLayerDefn());
        OGRPoint point(station.MapX, station.MapY, 0.0);
        feature->SetGeometry(&point);
        setStationText(feature, "StationID", QString::number(station.SWStationID));
        setStationText(feature, "Name", station.Name);
        feature->SetField("Latitude", station.Latitude);
        feature->SetField("Longitude", station.Longitude);
        setStationText(feature, "Group", SWStationExportBook::groupName(station));
        setStationText(feature, "Type", SWStationExportBook::typeName(station));
        setStationText(feature, "County", SWStationExportBook::countyName(station));
        if (!ShapefileWriter::addFeature(layer, feature))
            return false;
    }
    return true;
}

} // namespace

void XSWStationItem::ExportStationsToShapefile()
{
    if (!m_CollectionData)
        return;
    const QString path = XUtility::getShapefileSaveName();
    if (path.isEmpty())
        return;
    const ZSWStationData& data = *m_CollectionData;
    if (!ShapefileWriter::write(path, "station", wkbPoint, [&data](OGRLayer* layer) {
            return fillStationLayer(layer, data);
        }))
        return;
    // The projection file is also named after the base name up to its first ".", as the save
    // dialog takes the base name; a present one is left as it is.
    const QFileInfo target(path);
    const QString shortBase = target.fileName().section(QLatin1Char('.'), 0, 0);
    if (shortBase != target.completeBaseName()) {
        QFile::copy(target.absoluteDir().filePath(target.completeBaseName() + QStringLiteral(".prj")),
                    target.absoluteDir().filePath(shortBase + QStringLiteral(".prj")));
    }
}

void XSWStationItem::ExportData()
{
    if (m_CollectionData)
        m_CollectionData->ExportTSV();
}

void XSWStationItem::FlowReport()
{
    runFlowReport(1, SWExportFlags, QStringLiteral("XSWStationItem::FlowReport"));
}

void XSWStationItem::EffluentReport()
{
    runFlowReport(2, SWExportFlags | Qt::WindowSystemMenuHint, QStringLiteral("XSWStationItem::EffluentReport"));
}

void XSWStationItem::runFlowReport(int flowType, Qt::WindowFlags flags, const QString& usageLine)
{
    XFlowReportDialog dialog(GAppData::dialogParent(), flags);
    dialog.setModal(true);
    dialog.m_StationItem = this;
    dialog.initialize(flowType);
    dialog.exec();
    XUtility::storeRunTimeLogEx(usageLine);
}

void XSWStationItem::WaterQualityReport()
{
    XSWQReportDialog dialog(GAppData::dialogParent(), SWExportFlags);
    dialog.setModal(true);
    dialog.m_StationItem = this;
    dialog.initialize();
    dialog.exec();
    XUtility::storeRunTimeLogEx(QStringLiteral("XSWStationItem::WaterQualityReport"));
}
