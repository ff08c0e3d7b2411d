/*
 * Lists the shapefiles of the current project. When loadCurrentBlock succeeds, the stored block is
 * used and no request is sent. Otherwise the count comes from GetNumberofShapefiles, and pages of
 * getShapefiles3 are turned into ShapefileData objects in m_Shapefiles. The count and the pages
 * use the same project id.
 */
#include "service/DBShapefileTable.h"

#include "app/ServiceCredentials.h"
#include "service/ServiceCall.h"
#include "service/TableFetch.h"

#include "soapDataService2SoapProxy.h"

DBShapefileTable::DBShapefileTable()
    : CachedRecordTable({QStringLiteral("Shapefile"), QStringLiteral("ProjectShapefile")},
                        QStringLiteral("DBShapefileTable"), true, QStringLiteral("1.0"))
{
}

void DBShapefileTable::getAllFields()
{
    if (loadCurrentBlock())
        return;

    // Read once, so the count and every page ask for the same project.
    const int projectID = TableFetch::currentProjectID();
    ServiceCredentials credentials;
    TableFetch fetch;
    fetch.countOperation = "GetNumberofShapefiles";
    fetch.count = ServiceCall::count(&DataService2SoapProxy::GetNumberofShapefiles,
                                     &_ns1__GetNumberofShapefilesResponse::GetNumberofShapefilesResult,
                                     credentials, [&](_ns1__GetNumberofShapefiles& request) {
                                         request.ProjectID = projectID;
                                     });
    fetch.page = ServiceCall::recordPage(
        &DataService2SoapProxy::getShapefiles3, &_ns1__getShapefiles3Response::getShapefiles3Result,
        &ns1__ArrayOfShapefile3::Shapefile3, m_Shapefiles, credentials,
        [projectID](_ns1__getShapefiles3& request) { request.ProjectID = projectID; },
        [](const ns1__Shapefile3& element) {
            auto* file = new ShapefileData;
            file->UID = TableFetch::text(element.UID);
            file->ShapefileId = element.ShapefileId;
            file->CoordinateSystemId = element.CoordinateSystemId;
            file->FileTypeId = element.FileTypeId;
            file->Name = TableFetch::text(element.Name);
            file->StoredFilename = TableFetch::text(element.StoredFilename);
            file->Subfolder = TableFetch::text(element.Subfolder);
            const QString folder = TableFetch::text(element.Path);
            // The folder is joined as it stands. With folder "a/", subfolder "s" and file "f.shp"
            // the path is "a/s/f.shp". A blank or whitespace-only subfolder gives "a/f.shp".
            file->Path = file->Subfolder.simplified().isEmpty()
                ? folder + file->StoredFilename
                : folder + file->Subfolder + QLatin1Char('/') + file->StoredFilename;
            file->Layer = element.Layer;
            file->DefaultOn = element.DefaultOn;
            file->LabelField = element.LabelField;
            file->LabelSize = element.LabelSize;
            file->LabelRGB = element.LabelRGB;
            file->ShowLabel = element.ShowLabel;
            file->UsePrj = element.UsePrj;
            file->FillPolygon = element.FillPolygon;
            file->DefaultLineWidth = element.DefaultLineWidth;
            // 0x00BBGGRR: red in the lowest byte, split with truncating division.
            const int rgb = element.RGB;
            // For rgb 8453952 this gives red 64, green 255 and blue 128.
            file->Red = rgb % 256;
            file->Green = (rgb / 256) % 256;
            file->Blue = (rgb / 65536) % 256;
            file->DefaultOpacity = element.DefaultOpacity;
            file->setFileTime(element.Year, element.Month, element.Day, element.Hour, element.Minute,
                              element.Second, element.MilliSecond);
            return file;
        });
    // Runs the count and then the pages, which append to m_Shapefiles.
    fetch.run(*this);
}
