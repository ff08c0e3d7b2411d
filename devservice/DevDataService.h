#pragma once

#include <QList>
#include <functional>
#include <QString>
#include <QStringList>
#include <QVariantList>

// The skeleton's default operations do not name their parameters' use.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "soapDataService2SoapService.h"
#pragma GCC diagnostic pop

#include "devservice/FaultInjector.h"

class DevServiceContext;
class PageWriter;
enum class GridFamily;
class SqliteConnection;
class SqliteStatement;

// The data service's operations over the demo databases. One object serves
// one connection; copy() makes the object for the next one. Operations that
// no issue has filled in yet answer the skeleton's "not implemented" fault.
class DevDataService : public DataService2SoapService
{
public:
    static const char* servicePath() { return "/quorvelservices/dataservice2.asmx"; }

    // One measurement series of an item: its rows are those of "<select> FROM ... WHERE ..." with the
    // item's ids (numbers or texts) bound to ?1, ?2, in the order of the query.
    struct Series
    {
        const char* countOperation;
        const char* pageOperation;
        QString columns;        // the select list of a page
        QString from;           // FROM ... WHERE ...
        QString order;          // ORDER BY ...
        std::function<void(const SqliteStatement& row, PageWriter& page)> writeRecord;
        QString database = QString();   // the database the series lives in; empty: the request's
    };

    explicit DevDataService(DevServiceContext& context);
    DevDataService(const DevDataService& other);
    DevDataService* copy() override;

    int dispatch() override;

    int GetLastQuorvelGUIReleaseInfo(_ns1__GetLastQuorvelGUIReleaseInfo* request,
                                     _ns1__GetLastQuorvelGUIReleaseInfoResponse& response) override;
    int GetDatabases(_ns1__GetDatabases* request, _ns1__GetDatabasesResponse& response) override;
    int GetGeocodingAccountData(_ns1__GetGeocodingAccountData* request,
                                _ns1__GetGeocodingAccountDataResponse& response) override;
    // Password change and project members (DevDataServiceLogin.cpp). SetAllPassword takes the credential
    // block with the new password in place of "QVX" and sets it in every database where the user signs
    // in with the current one; GetProjectUsers answers the members of a project the user belongs to.
    int SetAllPassword(_ns1__SetAllPassword* request, _ns1__SetAllPasswordResponse& response) override;
    int GetProjectUsers(_ns1__GetProjectUsers* request, _ns1__GetProjectUsersResponse& response) override;
    int GetNumberOfProjects(_ns1__GetNumberOfProjects* request, _ns1__GetNumberOfProjectsResponse& response) override;
    int GetProjects(_ns1__GetProjects* request, _ns1__GetProjectsResponse& response) override;
    int getContent(_ns1__getContent* request, _ns1__getContentResponse& response) override;
    int getContentClearCode(_ns1__getContentClearCode* request, _ns1__getContentClearCodeResponse& response) override;
    int ExecuteNonQuery3UTF(_ns1__ExecuteNonQuery3UTF* request, _ns1__ExecuteNonQuery3UTFResponse& response) override;
    int StoreRunTimeLog(_ns1__StoreRunTimeLog* request, _ns1__StoreRunTimeLogResponse& response) override;
    int StoreRunTimeLogEx(_ns1__StoreRunTimeLogEx* request, _ns1__StoreRunTimeLogExResponse& response) override;
    int removeFile(_ns1__removeFile* request, _ns1__removeFileResponse& response) override;
    int downloadFileGZip(_ns1__downloadFileGZip* request, _ns1__downloadFileGZipResponse& response) override;
    int DownloadAerialChunk3(_ns1__DownloadAerialChunk3* request,
                             _ns1__DownloadAerialChunk3Response& response) override;
    // The values of a Landsat scene's cells (DevDataServiceNDVI.cpp); a request is logged as
    // "<SceneID> <DataType> <cells joined by commas>".
    int GetNDVIGridDataGZip(_ns1__GetNDVIGridDataGZip* request,
                            _ns1__GetNDVIGridDataGZipResponse& response) override;
    int GetNumberofGWLRecords(_ns1__GetNumberofGWLRecords* request,
                              _ns1__GetNumberofGWLRecordsResponse& response) override;
    int GetGWLRecordsGZip(_ns1__GetGWLRecordsGZip* request, _ns1__GetGWLRecordsGZipResponse& response) override;
    int GetNumberofGWPRecords(_ns1__GetNumberofGWPRecords* request,
                              _ns1__GetNumberofGWPRecordsResponse& response) override;
    int GetGWPRecordsGZip2(_ns1__GetGWPRecordsGZip2* request, _ns1__GetGWPRecordsGZip2Response& response) override;
    int GetNumberofGWQRecords(_ns1__GetNumberofGWQRecords* request,
                              _ns1__GetNumberofGWQRecordsResponse& response) override;
    int GetGWQRecordsGZip2(_ns1__GetGWQRecordsGZip2* request, _ns1__GetGWQRecordsGZip2Response& response) override;
    int GetNumberofSWFlowRecords(_ns1__GetNumberofSWFlowRecords* request,
                                 _ns1__GetNumberofSWFlowRecordsResponse& response) override;
    int GetSWFlowRecordsGZip(_ns1__GetSWFlowRecordsGZip* request, _ns1__GetSWFlowRecordsGZipResponse& response) override;
    int GetNumberofSWQRecords(_ns1__GetNumberofSWQRecords* request,
                              _ns1__GetNumberofSWQRecordsResponse& response) override;
    int GetSWQRecordsGZip2(_ns1__GetSWQRecordsGZip2* request, _ns1__GetSWQRecordsGZip2Response& response) override;
    // Server reports (DevDataServiceReports.cpp). A page request of getReports is logged as
    // "<ProjectID> <startingRecord> <requestedChunkSize>", a report request by its format or recipients.
    int getReports(_ns1__getReports* request, _ns1__getReportsResponse& response) override;
    int createReportFile(_ns1__createReportFile* request, _ns1__createReportFileResponse& response) override;
    int createReportFileforEmail(_ns1__createReportFileforEmail* request,
                                 _ns1__createReportFileforEmailResponse& response) override;

    // Project and reference tables (DevDataServiceTables.cpp).
    int GetNumberofTimePeriods(_ns1__GetNumberofTimePeriods* request,
                               _ns1__GetNumberofTimePeriodsResponse& response) override;
    int GetTimePeriods(_ns1__GetTimePeriods* request, _ns1__GetTimePeriodsResponse& response) override;
    int GetNumberofCoordinateSystems(_ns1__GetNumberofCoordinateSystems* request,
                                     _ns1__GetNumberofCoordinateSystemsResponse& response) override;
    int getCoordinateSystems(_ns1__getCoordinateSystems* request, _ns1__getCoordinateSystemsResponse& response) override;
    int getAnalyteGroups(_ns1__getAnalyteGroups* request, _ns1__getAnalyteGroupsResponse& response) override;
    int GetNumberofAerialPhotos(_ns1__GetNumberofAerialPhotos* request,
                                _ns1__GetNumberofAerialPhotosResponse& response) override;
    int getAerialPhotos2(_ns1__getAerialPhotos2* request, _ns1__getAerialPhotos2Response& response) override;
    int GetBaseMapRecords(_ns1__GetBaseMapRecords* request, _ns1__GetBaseMapRecordsResponse& response) override;
    int GetNumberofShapefiles(_ns1__GetNumberofShapefiles* request,
                              _ns1__GetNumberofShapefilesResponse& response) override;
    int getShapefiles3(_ns1__getShapefiles3* request, _ns1__getShapefiles3Response& response) override;
    // Lookup lists of an SQL text (DevDataServiceLists.cpp); each text received is logged under its
    // operation.
    int GetList(_ns1__GetList* request, _ns1__GetListResponse& response) override;
    int GetMappedList2GZip(_ns1__GetMappedList2GZip* request, _ns1__GetMappedList2GZipResponse& response) override;
    int GetMappedListwithSymbolGZip(_ns1__GetMappedListwithSymbolGZip* request,
                                    _ns1__GetMappedListwithSymbolGZipResponse& response) override;
    int GetMappedListGZip(_ns1__GetMappedListGZip* request, _ns1__GetMappedListGZipResponse& response) override;

    // The levels chosen per well and time period (DevDataServiceLevels.cpp).
    int GetNumberofGWLByTimePeriodRecords(_ns1__GetNumberofGWLByTimePeriodRecords* request,
                                          _ns1__GetNumberofGWLByTimePeriodRecordsResponse& response) override;
    int GetGWLByTimePeriodRecords(_ns1__GetGWLByTimePeriodRecords* request,
                                  _ns1__GetGWLByTimePeriodRecordsResponse& response) override;
    int StoreGWLByTimePeriod(_ns1__StoreGWLByTimePeriod* request,
                             _ns1__StoreGWLByTimePeriodResponse& response) override;
    int DeleteGWLByTimePeriod(_ns1__DeleteGWLByTimePeriod* request,
                              _ns1__DeleteGWLByTimePeriodResponse& response) override;

    // The reference files attached to an object (DevDataServiceReferenceFiles.cpp).
    int GetNumberofReferenceFiles4(_ns1__GetNumberofReferenceFiles4* request,
                                   _ns1__GetNumberofReferenceFiles4Response& response) override;
    int GetReferenceFiles4(_ns1__GetReferenceFiles4* request, _ns1__GetReferenceFiles4Response& response) override;

    // Samples for Piper diagrams, well efficiency tests and perforations (DevDataServiceTables.cpp).
    // A page request is logged as "<ids> <startingRecord> <requestedChunkSize>"; the sample pages log
    // the site id and the non-detect option as their ids, the perforation pages the well ids of the
    // list.
    int GetNumberofSamples(_ns1__GetNumberofSamples* request, _ns1__GetNumberofSamplesResponse& response) override;
    int GetSampleResultsForPiperDiagram2(_ns1__GetSampleResultsForPiperDiagram2* request,
                                         _ns1__GetSampleResultsForPiperDiagram2Response& response) override;
    int GetNumberofSWSamples(_ns1__GetNumberofSWSamples* request,
                             _ns1__GetNumberofSWSamplesResponse& response) override;
    int GetSWSampleResultsForPiperDiagram2(_ns1__GetSWSampleResultsForPiperDiagram2* request,
                                           _ns1__GetSWSampleResultsForPiperDiagram2Response& response) override;
    int GetNumberofWellEfficiencyRecords(_ns1__GetNumberofWellEfficiencyRecords* request,
                                         _ns1__GetNumberofWellEfficiencyRecordsResponse& response) override;
    int GetWellEfficiencyRecords(_ns1__GetWellEfficiencyRecords* request,
                                 _ns1__GetWellEfficiencyRecordsResponse& response) override;
    int GetNumberofWellPerforations(_ns1__GetNumberofWellPerforations* request,
                                    _ns1__GetNumberofWellPerforationsResponse& response) override;
    int getWellPerforationFromIDs(_ns1__getWellPerforationFromIDs* request,
                                  _ns1__getWellPerforationFromIDsResponse& response) override;
    // Data maps (DevDataServiceTables.cpp): per well (Domain 1) or station (Domain 2) with values in
    // the area and span, the average, minimum, maximum and number of the values: results of the
    // analyte in samples of the matrix (1 water, 3 soil, 4 soil gas; stations 1 and 2), a result below
    // detection read by the non-detect option ND_Option; the wells' production (matrix 5, the sum of
    // the volumes), level elevations (6) and depths to water (7). A count request is logged as
    // "<Domain> <MatrixID> <AnalyteID> <MeasurementMethodID> <minDt> - <maxDt>", a page request as
    // "<Domain> <MatrixID> <AnalyteID> <MeasurementMethodID> <ND_Option> <startingRecord>
    // <requestedChunkSize>".
    int GetNumberOfRecordsForDataMapping(_ns1__GetNumberOfRecordsForDataMapping* request,
                                         _ns1__GetNumberOfRecordsForDataMappingResponse& response) override;
    int GetDataMap(_ns1__GetDataMap* request, _ns1__GetDataMapResponse& response) override;

    // Climate values and GeoTracker series (DevDataServiceSeries.cpp), from the "Climate" and
    // "geotracker3" databases whatever database the request names.
    int GetClimateTimeSeriesGZip(_ns1__GetClimateTimeSeriesGZip* request,
                                 _ns1__GetClimateTimeSeriesGZipResponse& response) override;
    int GetGeoTrackerGWLRecords4GZip(_ns1__GetGeoTrackerGWLRecords4GZip* request,
                                     _ns1__GetGeoTrackerGWLRecords4GZipResponse& response) override;
    int GetNumberOfGeoTrackerGWQRecords3(_ns1__GetNumberOfGeoTrackerGWQRecords3* request,
                                         _ns1__GetNumberOfGeoTrackerGWQRecords3Response& response) override;
    int GetGeoTrackerGWQRecords3GZip(_ns1__GetGeoTrackerGWQRecords3GZip* request,
                                     _ns1__GetGeoTrackerGWQRecords3GZipResponse& response) override;

    // The attribute records of wells and stations named by id (DevDataServiceSites.cpp). A request is
    // logged as "<ids> <startingRecord> <requestedChunkSize>", the id text as received.
    int GetWellsFromIDsGZip(_ns1__GetWellsFromIDsGZip* request, _ns1__GetWellsFromIDsGZipResponse& response) override;
    int getStationsFromIDs(_ns1__getStationsFromIDs* request, _ns1__getStationsFromIDsResponse& response) override;
    int getWeatherStationsFromIDsGZip(_ns1__getWeatherStationsFromIDsGZip* request,
                                      _ns1__getWeatherStationsFromIDsGZipResponse& response) override;
    // The links of the flow network whose two ends the request lists (DevDataServiceFlowNetwork.cpp);
    // a request is logged as "<ids> <includeDubiousData>", the id text as received.
    int GetFlowNetwork(_ns1__GetFlowNetwork* request, _ns1__GetFlowNetworkResponse& response) override;

    // The gridded families' values (DevDataServiceGrids.cpp): a chunk of a grid type's steps from the
    // demo grids' value engine. Each request is logged as "<startDateTime> <endDateTime> <cells
    // requested>" (the ASCII grids with their window and cell index, DevDataServiceGrids.cpp); the
    // fault "short" cuts every per-cell and step list to at most its argument.
    int GetASCIIGridDataGZip(_ns1__GetASCIIGridDataGZip* request, _ns1__GetASCIIGridDataGZipResponse& response) override;
    int GetCMIPGridDataGZip(_ns1__GetCMIPGridDataGZip* request, _ns1__GetCMIPGridDataGZipResponse& response) override;
    int GetNexradStageIVPrecipGridDataGZip(_ns1__GetNexradStageIVPrecipGridDataGZip* request,
                                           _ns1__GetNexradStageIVPrecipGridDataGZipResponse& response) override;
    int GetRectilinearGridDataGZip(_ns1__GetRectilinearGridDataGZip* request,
                                   _ns1__GetRectilinearGridDataGZipResponse& response) override;

    // Environmental sites in a longitude/latitude box, from the "geotracker3" database whatever
    // database the request names (DevDataServiceEnvSites.cpp). A page request is logged as
    // "<startingRecord> <requestedChunkSize>".
    int GetNumberOfEnviroStorSites(_ns1__GetNumberOfEnviroStorSites* request,
                                   _ns1__GetNumberOfEnviroStorSitesResponse& response) override;
    int GetEnviroStorSites2GZip(_ns1__GetEnviroStorSites2GZip* request,
                                _ns1__GetEnviroStorSites2GZipResponse& response) override;
    int GetGeoTrackerSites4GZip(_ns1__GetGeoTrackerSites4GZip* request,
                                _ns1__GetGeoTrackerSites4GZipResponse& response) override;
    int GetGeoTrackerUST4GZip(_ns1__GetGeoTrackerUST4GZip* request,
                              _ns1__GetGeoTrackerUST4GZipResponse& response) override;
    // Monitoring wells of the box with at least the two value counts; a page of no or a negative
    // size is empty.
    int GetGeoTrackerWells5GZip(_ns1__GetGeoTrackerWells5GZip* request,
                                _ns1__GetGeoTrackerWells5GZipResponse& response) override;
    // The details of one cleanup site (the "site" row joined to its "site_details" row); a text
    // the details leave NULL is left out of the answer, an unknown site answers no result.
    int GetGeoTrackerSiteDetails3(_ns1__GetGeoTrackerSiteDetails3* request,
                                  _ns1__GetGeoTrackerSiteDetails3Response& response) override;

private:
    // The faults of this call that the operation itself plays.
    struct Faults
    {
        bool omit = false;
        bool truncate = false;
        bool cut = false;
        int shortPage = -1;     // a page holds at most this many records
        int extra = 0;          // a page ends with this many copies of its last record
    };

    // The count and page operations of a series (DevDataServiceSeries.cpp). A page request whose
    // account is accepted is logged as "<ids> <startingRecord> <requestedChunkSize>" under its
    // operation (an injected failure comes first and is not logged).
    template <typename Request>
    int countSeries(const Series& series, Request* request, const QVariantList& ids, int& count);
    template <typename Request>
    int pageSeries(const Series& series, Request* request, const QVariantList& ids, xsd__base64Binary*& page);

    // The count and page queries of a record table answered as an array of elements
    // (DevDataServiceTables.cpp): the request's ids are bound to ?1, ?2, ... A page request is logged
    // as "<ids> <startingRecord> <requestedChunkSize>" and reads at most requestedChunkSize rows from
    // startingRecord on (a negative requestedChunkSize reads every row); takeRow makes each row's
    // element. omit tells the operation to answer without its result element.
    template <typename Request>
    int countTable(const char* operation, Request* request, const QString& sql, const QList<int>& ids, int& count);
    template <typename Request>
    int pageTable(const char* operation, Request* request, const QString& sql, const QList<int>& ids,
                  int startingRecord, int requestedChunkSize, bool& omit,
                  const std::function<void(const SqliteStatement& row)>& takeRow);
    // One page of the samples of a well (or a station) with their major ions, for a Piper diagram.
    template <typename Request>
    int piperPage(const char* operation, Request* request, int siteID, bool stations,
                  ns1__ArrayOfSampleResultForPiperDiagram*& result);

    // The rows of the sites a request names (DevDataServiceSites.cpp): each id of the comma-separated
    // text that is a whole number is looked up with the query (the id bound to ?1), in the order of the
    // text; ids that name no site give no row. The sites live in the database the request names, or
    // in siteDatabase when that is given.
    // One grid operation of the family over the grid type the request names (DevDataServiceGrids.cpp).
    template <typename Request>
    int gridData(const char* operation, GridFamily family, Request* request, xsd__base64Binary*& result);

    // One page of a table of environmental sites: the rows in the request's box from startingRecord
    // on, each column written as fields says (i int, d double, t text).
    template <typename Request>
    int envSitePage(const char* operation, const char* table, const char* fields, Request* request,
                    xsd__base64Binary*& result);

    template <typename Request>
    int siteRows(const char* operation, Request* request, const std::string* ids, const QString& siteDatabase,
                 const QString& sql, Faults& faults, const std::function<void(const SqliteStatement& row)>& takeRow);

    // Plays the faults of the operation that any operation plays (delay,
    // fail, SOAP 1.1) and remembers the others; checks the service account
    // when one is given. SOAP_OK to go on, else the fault to answer.
    int begin(const char* operation, Faults& faults);
    // Whether the user may run the command on the database (DevDataServiceRights.cpp): a change of
    // the WellSite table needs the user's right 11, an update of IsDubious in the level, production,
    // quality-result or efficiency table role 14 and one of IsEDD role 15, each in the database the
    // statement runs on. False, with the reason, when the user lacks one.
    bool userMayRun(const QString& sql, const QString& database, int userID, QString& error);
    bool userHoldsRole(const QString& database, int userID, int role);
    int checkAccount(const std::string* user, const std::string* password);
    // The database a request names: its canonical name, or empty after
    // setting a fault. An empty name means the master database.
    QString database(const std::string* name, int& status);
    // begin, the service account of the request, then the database it names (into name): SOAP_OK to
    // go on, else the fault to answer.
    template <typename Request>
    int beginOnDatabase(const char* operation, Request* request, Faults& faults, QString& name)
    {
        int rc = begin(operation, faults);
        if (rc || (rc = checkAccount(request->UserName, request->Password)))
            return rc;
        name = database(request->databaseName, rc);
        return rc;
    }
    bool openDatabase(SqliteConnection& db, const QString& name, bool writable);
    // A SOAP fault with the message, also written to the error output when log is set.
    int fault(const QString& message, bool log = true);

    std::string* text(const QString& value);
    xsd__base64Binary* bytes(const QByteArray& value);
    // The compressed page of the records, with the page faults of the call.
    xsd__base64Binary* page(PageWriter& writer, const Faults& faults);
    int runQuery(const char* operation, const QString& sql, const std::string* databaseName, int nValues,
                 ns1__ArrayOfString*& result);
    // The rows of a remote query, each its first nValues values joined by TAB.
    int queryRows(const char* operation, const QString& sql, const std::string* databaseName, int nValues,
                  QStringList& rows);
    // The compressed page of a list operation: per row of the query the UTF-8 of its first two values,
    // with symbols also the content of the store file that the third value names (empty when none).
    int listPage(const char* operation, const QString& sql, const std::string* databaseName, bool symbols,
                 const Faults& faults, xsd__base64Binary*& page);
    int storeLog(const QString& message, int userID, const std::string* databaseName,
                 const std::string* computerName, const std::string* computerAddress);
    // The rows of a report: its name, the parameters, and the wells or stations it names.
    int reportRows(const std::string* databaseName, const std::string* reportPath, const std::string* parameterNames,
                   const std::string* parameterValues, QString& reportName, QList<QStringList>& rows);
    // Password hashes of the authorised users of that name in a database.
    QStringList userPasswordHashes(const QString& databaseName, const QString& userName);
    // The fields of a credential block (account, account password, user name, user password,
    // "QVX"), or an empty list when the block does not carry the service account.
    QStringList credentialFields(const xsd__base64Binary* content) const;
    // Whether the user is authorised with that password in the project database.
    bool isUserAuthorised(const QString& databaseName, const QString& userName, const QString& password);

    DevServiceContext& m_Context;
};
