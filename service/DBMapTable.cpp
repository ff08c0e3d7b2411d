/*
 * Loads the aerial photos of the current project from the service into AerialPhotoData records
 * held by the table. getAllFields clears the records, then sets up a TableFetch with a count call
 * for the project's photos and a page call whose converter builds one record per element;
 * TableFetch::run drives both. Each record gets its tile levels from the corners as received.
 * Those corners are then moved by the false origin of the photo's coordinate system, and Path is
 * rebuilt as the full file path.
 */
#include "service/DBMapTable.h"

#include "app/GAppData.h"
#include "app/ServiceCredentials.h"
#include "service/AerialPhotoData.h"
#include "service/ServiceCall.h"
#include "service/TableFetch.h"

#include "soapDataService2SoapProxy.h"

#include <QFileInfo>

namespace {

// Moves the corners by the false origin of the photo's coordinate system, found by its id; a photo
// whose system the table does not hold keeps its corners.
void subtractFalseOrigin(AerialPhotoData& photo)
{
    // Without the application data there is no coordinate-system table, so the corners stay as
    // received.
    if (!g_AppData)
        return;
    // The first system with a matching id is used, and null entries are skipped.
    for (const CoordinateSystemRecord* system : g_AppData->m_DBCoordinateSystemTable.m_CoordinateSystems) {
        if (system && system->CoordinateSystemId == photo.CoordinateSystemId) {
            // All four corners move by the same offsets, so width and height are kept; for
            // example, a FalseEasting of 500000 turns an XLL of 512000 into 12000.
            photo.XLL -= system->FalseEasting;
            photo.XUR -= system->FalseEasting;
            photo.YLL -= system->FalseNorthing;
            photo.YUR -= system->FalseNorthing;
            return;
        }
    }
}

} // namespace

DBMapTable::DBMapTable() = default;

DBMapTable::~DBMapTable() = default;

void DBMapTable::getAllFields()
{
    // Each run starts from an empty record list.
    clearRecords();

    const int projectID = TableFetch::currentProjectID();
    ServiceCredentials credentials;
    TableFetch fetch;
    fetch.countOperation = "GetNumberofAerialPhotos";
    fetch.count = ServiceCall::count(&DataService2SoapProxy::GetNumberofAerialPhotos,
                                     &_ns1__GetNumberofAerialPhotosResponse::GetNumberofAerialPhotosResult,
                                     credentials, [&](_ns1__GetNumberofAerialPhotos& request) {
                                         // projectID is read once before the fetch, so the count
                                         // and every page ask about the same project.
                                         request.ProjectID = projectID;
                                     });
    fetch.page = ServiceCall::recordPage(
        &DataService2SoapProxy::getAerialPhotos2, &_ns1__getAerialPhotos2Response::getAerialPhotos2Result,
        &ns1__ArrayOfAerialPhoto::AerialPhoto, m_AerialPhotos, credentials,
        [projectID](_ns1__getAerialPhotos2& request) { request.ProjectID = projectID; },
        [](const ns1__AerialPhoto& element) {
            auto* photo = new AerialPhotoData;
            photo->AerialPhotoId = element.AerialPhotoId;
            photo->CoordinateSystemId = element.CoordinateSystemId;
            photo->FileTypeId = element.FileTypeId;
            photo->Name = TableFetch::text(element.Name);
            photo->Description = TableFetch::text(element.Description);
            photo->Path = TableFetch::text(element.Path);
            photo->Filename = TableFetch::text(element.Filename);
            photo->Subfolder = TableFetch::text(element.Subfolder);
            photo->UID = TableFetch::text(element.UID);
            photo->XLL = static_cast<double>(element.XLL);
            photo->YLL = static_cast<double>(element.YLL);
            photo->XUR = static_cast<double>(element.XUR);
            photo->YUR = static_cast<double>(element.YUR);
            photo->PixelX = element.PixelX;
            photo->PixelY = element.PixelY;
            photo->Layer = element.Layer;
            photo->DefaultOn = element.DefaultOn;
            photo->FileDateTime = static_cast<qint64>(element.FileDateTime);
            photo->TileResolution = element.TileResolution;
            photo->NumberOfResolutionLevels = element.NumberOfResolutionLevels;
            photo->IsBackground = element.IsBackground;
            // The tile levels come from the corners as the service gives them.
            photo->ComputeResolutionLevels();
            subtractFalseOrigin(*photo);
            // A subfolder made only of blanks counts as none. No separator is added after Path, so
            // it must already end in one; for example "D:/maps/" with "north" and "a.tif" gives
            // "D:/maps/north/a.tif".
            if (!photo->Subfolder.simplified().isEmpty())
                photo->Path = photo->Path + photo->Subfolder + QLatin1Char('/') + photo->Filename;
            else
                photo->Path = photo->Path + photo->Filename;
            // completeBaseName drops only the last suffix, so "a.b.tif" gives "a.b".
            photo->BaseName = QFileInfo(photo->Path).completeBaseName();
            return photo;
        });
    fetch.run(*this);
}
