// The wire form of data-service calls, seen from a recording loopback server: what the client
// proxy writes for a request, and how it reads the service's answers; and the element names of the
// generated code, which must be the service's own.
#include "support/RecordingHttpServer.h"
#include "support/SoapEnvelope.h"
#include "support/TestPaths.h"

#include "app/ProgramGlobals.h"
#include "service/ServiceProxies.h"

#include "soapDataService2SoapProxy.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <sstream>

using SoapEnvelope::Soap11;
using SoapEnvelope::Soap12;

// Needed so that the version and the answer can be QTest column types.
Q_DECLARE_METATYPE(SoapEnvelope::Version)
Q_DECLARE_METATYPE(RecordingHttpServer::Answer)

namespace {

// Values of the common credential fields, kept alive for the requests that point at them.
struct Credentials
{
    // The request fields are pointers to these members, so a Credentials must outlive every
    // request it fills.
    std::string user = "svc-account";
    std::string password = "svc-password";
    std::string database = "DemoProject";
    int userId = 12;

    // Works for every request type with these four members. The order of the assignments does not
    // decide the order on the wire; the generated type fixes that, as the GetTimePeriods case
    // shows.
    template <typename Request>
    void fill(Request& request)
    {
        request.UserName = &user;
        request.Password = &password;
        request.UserID = userId;
        request.databaseName = &database;
    }
};

// The block borrows the array's bytes without copying, so the QByteArray must outlive it and must
// not change size; the non-const data() call is why the argument is not const.
xsd__base64Binary bytesOf(QByteArray& bytes)
{
    xsd__base64Binary block;
    // base64Binary holds unsigned bytes, so the char pointer is reinterpreted.
    block.__ptr = reinterpret_cast<unsigned char*>(bytes.data());
    block.__size = bytes.size();
    return block;
}

// A call of the operation with the request that setUp fills.
template <typename Request, typename Response, typename SetUp>
std::function<int(DataService2SoapProxy&)> send(int (DataService2SoapProxy::*operation)(Request*, Response&),
                                                SetUp setUp)
{
    // Each call builds a new request through setUp and a local response, and returns the proxy's
    // result code. Request and Response are deduced from the member pointer.
    return [operation, setUp](DataService2SoapProxy& proxy) {
        Request request;
        setUp(request);
        Response response;
        return (proxy.*operation)(&request, response);
    };
}

struct RequestCase
{
    // Also used as the data row name.
    const char* name;
    std::function<int(DataService2SoapProxy&)> call;
    // The expected serialisation of the request element alone, without the envelope around it.
    QByteArray expectedBody;
};

const QList<RequestCase>& requestCases()
{
    // Static, because the requests store pointers to these values and the call functions run long
    // after requestCases returns; the list itself is built once.
    static Credentials c;
    // Empty texts and a zero id, for the case that checks they are still written.
    static Credentials empty{"", "", "", 0};
    // Characters that XML escapes inside text, followed by non-ASCII UTF-8 bytes.
    static std::string matchPattern = "%<a&b>\"\xc3\xa9";
    static std::string scene = "LC08_042035";
    // The explicit length keeps the embedded NUL and the byte after it, which the C-string
    // constructor would drop.
    static QByteArray contentBytes("SQL\0\xff", 5);
    static QByteArray cellBytes("\x1f\x8b", 2);
    // Defined after the byte arrays they point into; statics in one function are initialised in
    // the order they appear.
    static xsd__base64Binary content = bytesOf(contentBytes);
    static xsd__base64Binary cells = bytesOf(cellBytes);
    static const QList<RequestCase> cases = {
        {"getContent",
            send(&DataService2SoapProxy::getContent, [](_ns1__getContent& request) {
                request.content = &content;
                request.nValues = 3;
                c.fill(request);
            }),
            "<ns1:getContent><ns1:content>U1FMAP8=</ns1:content><ns1:nValues>3</ns1:nValues>"
            "<ns1:UserName>svc-account</ns1:UserName><ns1:Password>svc-password</ns1:Password>"
            "<ns1:UserID>12</ns1:UserID><ns1:databaseName>DemoProject</ns1:databaseName></ns1:getContent>"},
        {"GetProjects starts with databaseName",
            send(&DataService2SoapProxy::GetProjects, [](_ns1__GetProjects& request) {
                // GetProjects writes databaseName first, though fill sets it last.
                c.fill(request);
            }),
            "<ns1:GetProjects><ns1:databaseName>DemoProject</ns1:databaseName>"
            "<ns1:UserName>svc-account</ns1:UserName><ns1:Password>svc-password</ns1:Password>"
            "<ns1:UserID>12</ns1:UserID></ns1:GetProjects>"},
        {"GetTimePeriods puts ProjectID before databaseName",
            send(&DataService2SoapProxy::GetTimePeriods, [](_ns1__GetTimePeriods& request) {
                request.startingRecord = 100;
                request.requestedChunkSize = 50;
                c.fill(request);
                // Set after fill, yet written before databaseName, because the generated type
                // fixes the element order.
                request.ProjectID = 5;
            }),
            "<ns1:GetTimePeriods><ns1:startingRecord>100</ns1:startingRecord>"
            "<ns1:requestedChunkSize>50</ns1:requestedChunkSize><ns1:UserName>svc-account</ns1:UserName>"
            "<ns1:Password>svc-password</ns1:Password><ns1:UserID>12</ns1:UserID><ns1:ProjectID>5</ns1:ProjectID>"
            "<ns1:databaseName>DemoProject</ns1:databaseName></ns1:GetTimePeriods>"},
        {"GetProjectUsers puts ProjectID before UserID",
            send(&DataService2SoapProxy::GetProjectUsers, [](_ns1__GetProjectUsers& request) {
                c.fill(request);
                // ProjectID lands between Password and UserID.
                request.ProjectID = 5;
            }),
            "<ns1:GetProjectUsers><ns1:UserName>svc-account</ns1:UserName><ns1:Password>svc-password</ns1:Password>"
            "<ns1:ProjectID>5</ns1:ProjectID><ns1:UserID>12</ns1:UserID>"
            "<ns1:databaseName>DemoProject</ns1:databaseName></ns1:GetProjectUsers>"},
        {"GetReferenceFiles4 puts imageWidth before databaseName, escapes texts",
            send(&DataService2SoapProxy::GetReferenceFiles4, [](_ns1__GetReferenceFiles4& request) {
                request.FileTypeID = 2;
                request.ObjectID = 77;
                request.ObjectType = 1;
                request.loadThumbnail = 1;
                request.matchPattern = &matchPattern;
                request.startingRecord = 0;
                request.requestedChunkSize = 20;
                c.fill(request);
                // imageWidth follows UserID and precedes databaseName on the wire.
                request.imageWidth = 160;
            }),
            "<ns1:GetReferenceFiles4><ns1:FileTypeID>2</ns1:FileTypeID><ns1:ObjectID>77</ns1:ObjectID>"
            "<ns1:ObjectType>1</ns1:ObjectType><ns1:loadThumbnail>1</ns1:loadThumbnail>"
            "<ns1:matchPattern>%&lt;a&amp;b&gt;\"\xc3\xa9</ns1:matchPattern><ns1:startingRecord>0</ns1:startingRecord>"
            "<ns1:requestedChunkSize>20</ns1:requestedChunkSize><ns1:UserName>svc-account</ns1:UserName>"
            "<ns1:Password>svc-password</ns1:Password><ns1:UserID>12</ns1:UserID><ns1:imageWidth>160</ns1:imageWidth>"
            "<ns1:databaseName>DemoProject</ns1:databaseName></ns1:GetReferenceFiles4>"},
        {"empty texts and zeros are written",
            send(&DataService2SoapProxy::GetNumberofTimePeriods, [](_ns1__GetNumberofTimePeriods& request) {
                // Empty strings are written as empty elements such as <ns1:UserName/>, not left
                // out, and zeros are written too.
                empty.fill(request);
                request.ProjectID = 0;
            }),
            "<ns1:GetNumberofTimePeriods><ns1:UserName/><ns1:Password/>"
            "<ns1:UserID>0</ns1:UserID><ns1:ProjectID>0</ns1:ProjectID><ns1:databaseName/>"
            "</ns1:GetNumberofTimePeriods>"},
        {"floats with 9 and doubles with 17 significant digits",
            send(&DataService2SoapProxy::StoreGWLByTimePeriod, [](_ns1__StoreGWLByTimePeriod& request) {
                request.TimePeriodID = 3;
                request.WellID = 4001;
                // 0.1 is not exact in binary. Written with 9 significant digits for a float and 17
                // for a double, the text reads back as the same value: 0.100000001 and
                // 0.10000000000000001.
                request.GroundwaterElevation = 0.1f;
                request.elapsedTime = 0.1;
                c.fill(request);
            }),
            "<ns1:StoreGWLByTimePeriod><ns1:TimePeriodID>3</ns1:TimePeriodID><ns1:WellID>4001</ns1:WellID>"
            "<ns1:GroundwaterElevation>0.100000001</ns1:GroundwaterElevation>"
            "<ns1:elapsedTime>0.10000000000000001</ns1:elapsedTime><ns1:UserName>svc-account</ns1:UserName>"
            "<ns1:Password>svc-password</ns1:Password><ns1:UserID>12</ns1:UserID>"
            "<ns1:databaseName>DemoProject</ns1:databaseName></ns1:StoreGWLByTimePeriod>"},
        // The non-detect option travels as the service names it, with its underscore.
        {"GetSampleResultsForPiperDiagram2 sends ND_Option",
            send(&DataService2SoapProxy::GetSampleResultsForPiperDiagram2, [](_ns1__GetSampleResultsForPiperDiagram2& request) {
                request.wellID = 3;
                // soapcpp2 turns _USCORE in a member name into an underscore on the wire, so this
                // member is sent as ND_Option.
                request.ND_USCOREOption = 1;
                request.analyteID = 0;
                request.startingRecord = 0;
                request.requestedChunkSize = 12;
                c.fill(request);
            }),
            "<ns1:GetSampleResultsForPiperDiagram2><ns1:wellID>3</ns1:wellID><ns1:ND_Option>1</ns1:ND_Option>"
            "<ns1:analyteID>0</ns1:analyteID><ns1:startingRecord>0</ns1:startingRecord>"
            "<ns1:requestedChunkSize>12</ns1:requestedChunkSize><ns1:UserName>svc-account</ns1:UserName>"
            "<ns1:Password>svc-password</ns1:Password><ns1:UserID>12</ns1:UserID>"
            "<ns1:databaseName>DemoProject</ns1:databaseName></ns1:GetSampleResultsForPiperDiagram2>"},
        {"GetSWSampleResultsForPiperDiagram2 sends ND_Option after analyteID",
            send(&DataService2SoapProxy::GetSWSampleResultsForPiperDiagram2, [](_ns1__GetSWSampleResultsForPiperDiagram2& request) {
                request.stationID = 4;
                request.analyteID = 0;
                request.ND_USCOREOption = 2;
                request.startingRecord = 5;
                request.requestedChunkSize = 7;
                c.fill(request);
            }),
            "<ns1:GetSWSampleResultsForPiperDiagram2><ns1:stationID>4</ns1:stationID><ns1:analyteID>0</ns1:analyteID>"
            "<ns1:ND_Option>2</ns1:ND_Option><ns1:startingRecord>5</ns1:startingRecord>"
            "<ns1:requestedChunkSize>7</ns1:requestedChunkSize><ns1:UserName>svc-account</ns1:UserName>"
            "<ns1:Password>svc-password</ns1:Password><ns1:UserID>12</ns1:UserID>"
            "<ns1:databaseName>DemoProject</ns1:databaseName></ns1:GetSWSampleResultsForPiperDiagram2>"},
        {"GetDataMap sends ND_Option, leaves an unset date out",
            send(&DataService2SoapProxy::GetDataMap, [](_ns1__GetDataMap& request) {
                // Static, so that the pointers stored in the request stay valid after the lambda
                // returns.
                static std::string minDt = "01/01/2001 12:00:00 AM";
                static std::string maxDt = "12/31/2010 11:59:59 PM";
                request.Domain = 1;
                request.MatrixID = 1;
                request.AnalyteID = 12;
                request.MeasurementMethodID = 2;
                request.ND_USCOREOption = 0;
                // These values are exact in binary, so even 17 significant digits print as -122.5.
                request.minLongitude = -122.5;
                request.maxLongitude = -121.25;
                request.minLatitude = 38.25;
                request.maxLatitude = 39.5;
                request.minDt = &minDt;
                request.maxDt = &maxDt;
                request.startingRecord = 0;
                request.requestedChunkSize = 1000;
                c.fill(request);
            }),
            "<ns1:GetDataMap><ns1:Domain>1</ns1:Domain><ns1:MatrixID>1</ns1:MatrixID><ns1:AnalyteID>12</ns1:AnalyteID>"
            "<ns1:MeasurementMethodID>2</ns1:MeasurementMethodID><ns1:ND_Option>0</ns1:ND_Option>"
            "<ns1:minLongitude>-122.5</ns1:minLongitude><ns1:maxLongitude>-121.25</ns1:maxLongitude>"
            "<ns1:minLatitude>38.25</ns1:minLatitude><ns1:maxLatitude>39.5</ns1:maxLatitude>"
            "<ns1:minDt>01/01/2001 12:00:00 AM</ns1:minDt><ns1:maxDt>12/31/2010 11:59:59 PM</ns1:maxDt>"
            "<ns1:startingRecord>0</ns1:startingRecord><ns1:requestedChunkSize>1000</ns1:requestedChunkSize>"
            "<ns1:UserName>svc-account</ns1:UserName><ns1:Password>svc-password</ns1:Password>"
            "<ns1:UserID>12</ns1:UserID><ns1:databaseName>DemoProject</ns1:databaseName></ns1:GetDataMap>"},
        {"a record element keeps its own order",
            [](DataService2SoapProxy& proxy) {
                // A nested request record; its members appear in that record's own order inside
                // requestParameters.
                ns1__NDVIGridDataRequestParameters parameters;
                parameters.SceneID = &scene;
                parameters.DataType = 2;
                parameters.cells = &cells;
                _ns1__GetNDVIGridDataGZip request;
                request.requestParameters = &parameters;
                c.fill(request);
                _ns1__GetNDVIGridDataGZipResponse response;
                return proxy.GetNDVIGridDataGZip(&request, response);
            },
            "<ns1:GetNDVIGridDataGZip><ns1:requestParameters><ns1:SceneID>LC08_042035</ns1:SceneID>"
            "<ns1:DataType>2</ns1:DataType><ns1:cells>H4s=</ns1:cells></ns1:requestParameters>"
            "<ns1:UserName>svc-account</ns1:UserName><ns1:Password>svc-password</ns1:Password>"
            "<ns1:UserID>12</ns1:UserID><ns1:databaseName>DemoProject</ns1:databaseName></ns1:GetNDVIGridDataGZip>"},
    };
    return cases;
}

// An answer that the client reads without complaint, for requests whose answer does not matter.
RecordingHttpServer::Answer emptyAnswer(const QByteArray& operation)
{
    return SoapEnvelope::answer("<" + operation + "Response xmlns=\"" + SoapEnvelope::serviceNamespace() + "\"/>");
}

QByteArray inServiceNamespace(const QByteArray& element, const QByteArray& children)
{
    // The default namespace declaration puts the unprefixed children into the service namespace,
    // so their names match what the client reads.
    return "<" + element + " xmlns=\"" + SoapEnvelope::serviceNamespace() + "\">" + children + "</" + element + ">";
}

// Runs the test body with the process in a time zone with daylight saving, then returns to UTC.
class TimeZoneScope
{
public:
    explicit TimeZoneScope(const char* zone)
    {
        // C library time conversions read TZ only when tzset runs, so it follows each change.
        qputenv("TZ", zone);
        tzset();
    }
    ~TimeZoneScope()
    {
        qputenv("TZ", "UTC");
        tzset();
    }
};

}

// Each slot talks to one recording server through the shared proxy; init clears the recorded
// requests so each test sees only its own.
class TestServiceWire : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void postsSoap12WithActionInContentType();
    void writesElementsInOrder_data();
    void writesElementsInOrder();
    void generatedNamesAreTheServices();

    void readsAnswersOfBothSoapVersions_data();
    void readsAnswersOfBothSoapVersions();
    void readsCaseSensitiveRecordNames();
    void missingResultElementLeavesNull();
    void emptyStringArrayIsEmptyList();
    void textsTravelAsUtf8();
    void failuresAreNonZeroResultCodes_data();
    void failuresAreNonZeroResultCodes();
    void dateTimesAreUtc();

private:
    RecordingHttpServer m_Server;
};

void TestServiceWire::initTestCase()
{
    // The shared proxy aims at the recording server for every test here.
    ServiceProxies::configure(g_ServiceProxy, m_Server.url());
}

void TestServiceWire::init()
{
    m_Server.clear();
    // An empty Answer for anything not enqueued; writesElementsInOrder ignores the answer and
    // looks only at what was sent.
    m_Server.setDefaultAnswer(RecordingHttpServer::Answer());
}

void TestServiceWire::postsSoap12WithActionInContentType()
{
    m_Server.enqueue(emptyAnswer("GetProjects"));
    // Index 1 is the GetProjects case in requestCases.
    QCOMPARE(requestCases().at(1).call(g_ServiceProxy), int(SOAP_OK));

    const QList<RecordingHttpServer::Request> requests = m_Server.requests();
    QCOMPARE(requests.size(), 1);
    const RecordingHttpServer::Request& request = requests.first();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.path, QByteArray("/quorvelservices/dataservice2.asmx"));
    // SOAP 1.2 carries the action as a parameter of the content type instead of a separate header.
    QCOMPARE(request.headers.value("content-type"),
        QByteArray("application/soap+xml; charset=utf-8; action=\"http://localhost/QVServer/GetProjects\""));
    QVERIFY(request.body.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                    "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://www.w3.org/2003/05/soap-envelope\""));
    // The service namespace is declared on the envelope under the prefix ns1.
    QVERIFY(request.body.contains(" xmlns:ns1=\"http://localhost/QVServer\">"));
    QVERIFY2(!request.body.contains("encodingStyle"), "literal messages declare no encoding style");
}

void TestServiceWire::writesElementsInOrder_data()
{
    QTest::addColumn<int>("index");
    // One data row per request case, named after the case.
    for (int i = 0; i < requestCases().size(); ++i)
        QTest::newRow(requestCases().at(i).name) << i;
}

void TestServiceWire::writesElementsInOrder()
{
    QFETCH(int, index);
    const RequestCase& testCase = requestCases().at(index);
    // The result code is not checked; only the recorded request matters here.
    testCase.call(g_ServiceProxy);
    const QList<RecordingHttpServer::Request> requests = m_Server.requests();
    QCOMPARE(requests.size(), 1);
    // The element must match byte for byte, so order, escaping, number format and empty elements
    // are checked together.
    QCOMPARE(SoapEnvelope::requestBody(requests.first()), testCase.expectedBody);
}

void TestServiceWire::generatedNamesAreTheServices()
{
    // soapcpp2 writes a single underscore of a member name as a hyphen; no name of the service has one.
    // Every element and operation name of the service's namespace in the generated serialisers, proxy
    // and skeleton must therefore be free of hyphens ("-ns1:..." marks an operation's wrapper).
    static const QRegularExpression qualified(QStringLiteral("\"-?ns1:([^\"]*)\""));
    QStringList drifted;
    int names = 0;
    for (const char* source : {"soapC.cpp", "soapDataService2SoapProxy.cpp", "soapDataService2SoapService.cpp"}) {
        QFile file(TestPaths::binaryDir() + QStringLiteral("/generated/") + QLatin1String(source));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        // Each match is a quoted string that starts with ns1: or -ns1:, and the capture is the
        // name after the prefix.
        QRegularExpressionMatchIterator it = qualified.globalMatch(QString::fromUtf8(file.readAll()));
        while (it.hasNext()) {
            const QString name = it.next().captured(1);
            ++names;
            if (name.contains(QLatin1Char('-')))
                drifted << name;
        }
    }
    // Keeps the test from passing vacuously: if the path or the pattern stopped matching, drifted
    // would be empty with nothing checked.
    QVERIFY2(names > 1000, "the generated sources name the service's elements");
    // Duplicates are removed so the failure message lists each name once.
    drifted.removeDuplicates();
    QVERIFY2(drifted.isEmpty(), qPrintable(QStringLiteral("names the service does not know: ") + drifted.join(", ")));
}

void TestServiceWire::readsAnswersOfBothSoapVersions_data()
{
    QTest::addColumn<SoapEnvelope::Version>("version");
    QTest::newRow("SOAP 1.2") << Soap12;
    QTest::newRow("SOAP 1.1") << Soap11;
}

void TestServiceWire::readsAnswersOfBothSoapVersions()
{
    QFETCH(SoapEnvelope::Version, version);
    // The same response inside either envelope version; the second project has no Name element and
    // zeros elsewhere.
    m_Server.enqueue(SoapEnvelope::answer(inServiceNamespace("GetProjectsResponse",
        "<GetProjectsResult>"
        "<Project><ProjectID>5</ProjectID><Name>Valley Basin</Name><nZoomSteps>12</nZoomSteps><isActive>1</isActive>"
        "<CoordinateSystemID>3</CoordinateSystemID><xmin>-121.5</xmin><ymin>36.25</ymin><xmax>-119</xmax>"
        "<ymax>38.125</ymax></Project>"
        "<Project><ProjectID>9</ProjectID><nZoomSteps>0</nZoomSteps><isActive>0</isActive>"
        "<CoordinateSystemID>0</CoordinateSystemID><xmin>0</xmin><ymin>0</ymin><xmax>0</xmax><ymax>0</ymax></Project>"
        "</GetProjectsResult>"), version));

    Credentials c;
    _ns1__GetProjects request;
    c.fill(request);
    _ns1__GetProjectsResponse response;
    QCOMPARE(g_ServiceProxy.GetProjects(&request, response), int(SOAP_OK));
    QVERIFY(response.GetProjectsResult);
    const std::vector<ns1__Project*>& projects = response.GetProjectsResult->Project;
    // Each Project element becomes one pointer in the vector, in document order.
    QCOMPARE(projects.size(), size_t(2));
    QCOMPARE(projects[0]->ProjectID, 5);
    QVERIFY(projects[0]->Name);
    QCOMPARE(*projects[0]->Name, std::string("Valley Basin"));
    QCOMPARE(projects[0]->nZoomSteps, 12);
    QCOMPARE(projects[0]->CoordinateSystemID, 3);
    QCOMPARE(projects[0]->xmin, -121.5);
    QCOMPARE(projects[0]->ymax, 38.125);
    QCOMPARE(projects[1]->ProjectID, 9);
    QVERIFY2(!projects[1]->Name, "an absent text element is a null pointer");
}

void TestServiceWire::readsCaseSensitiveRecordNames()
{
    Credentials c;

    // Station spells CoordindateSystemID; the usual spelling is another element and is skipped.
    m_Server.enqueue(SoapEnvelope::answer(inServiceNamespace("getStationsFromIDsResponse",
        "<getStationsFromIDsResult><Station><CoordindateSystemID>4</CoordindateSystemID><SWStationID>31</SWStationID>"
        "<longitude>-119.5</longitude><Name>Kings River</Name></Station>"
        "<Station><CoordinateSystemID>6</CoordinateSystemID><SWStationID>32</SWStationID></Station>"
        "</getStationsFromIDsResult>")));
    _ns1__getStationsFromIDs stations;
    c.fill(stations);
    _ns1__getStationsFromIDsResponse stationsResponse;
    QCOMPARE(g_ServiceProxy.getStationsFromIDs(&stations, stationsResponse), int(SOAP_OK));
    QVERIFY(stationsResponse.getStationsFromIDsResult);
    const std::vector<ns1__Station*>& list = stationsResponse.getStationsFromIDsResult->Station;
    QCOMPARE(list.size(), size_t(2));
    QCOMPARE(list[0]->CoordindateSystemID, 4);
    QCOMPARE(list[0]->longitude, -119.5);
    // The second station sends CoordinateSystemID, which is not this record's element, so the
    // member keeps its default of 0.
    QCOMPARE(list[1]->CoordindateSystemID, 0);
    QCOMPARE(list[1]->SWStationID, 32);

    m_Server.enqueue(SoapEnvelope::answer(inServiceNamespace("GetFlowNetworkResponse",
        "<GetFlowNetworkResult><FlowNetWork><ToSWStationID>2</ToSWStationID><FromSWStationID>1</FromSWStationID>"
        "</FlowNetWork><FlowNetwork><ToSWStationID>9</ToSWStationID></FlowNetwork></GetFlowNetworkResult>")));
    _ns1__GetFlowNetwork network;
    c.fill(network);
    _ns1__GetFlowNetworkResponse networkResponse;
    QCOMPARE(g_ServiceProxy.GetFlowNetwork(&network, networkResponse), int(SOAP_OK));
    QVERIFY(networkResponse.GetFlowNetworkResult);
    // Only the element spelled FlowNetWork is taken; the FlowNetwork item has another name and is
    // skipped, so one entry remains.
    QCOMPARE(networkResponse.GetFlowNetworkResult->FlowNetWork.size(), size_t(1));
    QCOMPARE(networkResponse.GetFlowNetworkResult->FlowNetWork[0]->FromSWStationID, 1);

    // referenceFile items are lower-case; sizes are 64-bit; thumbnails are base64.
    m_Server.enqueue(SoapEnvelope::answer(inServiceNamespace("GetReferenceFiles4Response",
        "<GetReferenceFiles4Result><referenceFile><ReferenceFileID>3</ReferenceFileID><path>docs/a.pdf</path>"
        "<fileSize>5000000000</fileSize><imageContent>iVBORw==</imageContent></referenceFile>"
        "</GetReferenceFiles4Result>")));
    _ns1__GetReferenceFiles4 files;
    c.fill(files);
    _ns1__GetReferenceFiles4Response filesResponse;
    QCOMPARE(g_ServiceProxy.GetReferenceFiles4(&files, filesResponse), int(SOAP_OK));
    QVERIFY(filesResponse.GetReferenceFiles4Result);
    QCOMPARE(filesResponse.GetReferenceFiles4Result->referenceFile.size(), size_t(1));
    const ns1__referenceFile* file = filesResponse.GetReferenceFiles4Result->referenceFile[0];
    // 5000000000 exceeds the 32-bit range, so this shows that fileSize holds 64 bits.
    QCOMPARE(file->fileSize, Q_INT64_C(5000000000));
    QVERIFY(file->imageContent);
    // The thumbnail arrives decoded from base64 as raw bytes.
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(file->imageContent->__ptr), file->imageContent->__size),
        QByteArray("\x89PNG"));
}

void TestServiceWire::missingResultElementLeavesNull()
{
    m_Server.enqueue(emptyAnswer("GetProjects"));
    Credentials c;
    _ns1__GetProjects request;
    c.fill(request);
    _ns1__GetProjectsResponse response;
    QCOMPARE(g_ServiceProxy.GetProjects(&request, response), int(SOAP_OK));
    // Without a result element the call still returns SOAP_OK and leaves the pointer null, so
    // callers check both, as getProjects does in the transport tests.
    QVERIFY(!response.GetProjectsResult);

    // The usage-log operations answer no result element at all; the result code is their success.
    m_Server.enqueue(emptyAnswer("StoreRunTimeLog"));
    std::string message = "QVX: test";
    _ns1__StoreRunTimeLog log;
    c.fill(log);
    log.logMessage = &message;
    _ns1__StoreRunTimeLogResponse logResponse;
    // Only the result code shows success here.
    QCOMPARE(g_ServiceProxy.StoreRunTimeLog(&log, logResponse), int(SOAP_OK));
}

void TestServiceWire::emptyStringArrayIsEmptyList()
{
    m_Server.enqueue(SoapEnvelope::answer(inServiceNamespace("getContentResponse", "<getContentResult/>")));
    Credentials c;
    _ns1__getContent request;
    c.fill(request);
    _ns1__getContentResponse response;
    QCOMPARE(g_ServiceProxy.getContent(&request, response), int(SOAP_OK));
    QVERIFY(response.getContentResult);
    // A self-closing result element gives a non-null result with an empty vector.
    QVERIFY(response.getContentResult->string.empty());
}

void TestServiceWire::textsTravelAsUtf8()
{
    // "Zürich" and "€5" as the service sends them; the client keeps the UTF-8 bytes as they are.
    m_Server.enqueue(SoapEnvelope::answer(inServiceNamespace("getContentResponse",
        "<getContentResult><string>Z\xc3\xbcrich\t\xe2\x82\xac" "5</string><string></string>"
        "<string>a &amp; b</string></getContentResult>")));
    Credentials c;
    // A non-ASCII database name, which the last check finds sent as the same UTF-8 bytes.
    c.database = "Gew\xc3\xa4sser";
    _ns1__getContent request;
    c.fill(request);
    _ns1__getContentResponse response;
    QCOMPARE(g_ServiceProxy.getContent(&request, response), int(SOAP_OK));
    QVERIFY(response.getContentResult);
    const std::vector<std::string>& rows = response.getContentResult->string;
    // Three string elements give three entries, the empty one included; the tab is kept and &amp;
    // is read back as &.
    QCOMPARE(rows.size(), size_t(3));
    QCOMPARE(QString::fromStdString(rows[0]), QStringLiteral(u"Zürich\t€5"));
    QCOMPARE(rows[1], std::string());
    QCOMPARE(rows[2], std::string("a & b"));
    QVERIFY(SoapEnvelope::requestBody(m_Server.requests().first())
                .contains("<ns1:databaseName>Gew\xc3\xa4sser</ns1:databaseName>"));
}

void TestServiceWire::failuresAreNonZeroResultCodes_data()
{
    QTest::addColumn<RecordingHttpServer::Answer>("answer");
    QTest::newRow("SOAP 1.2 fault") << SoapEnvelope::fault("Invalid service account");
    QTest::newRow("SOAP 1.1 fault") << SoapEnvelope::fault("Invalid service account", Soap11);
    // An HTTP 404 with an HTML body instead of a SOAP envelope.
    RecordingHttpServer::Answer notFound;
    notFound.status = 404;
    notFound.contentType = "text/html";
    notFound.body = "<html><body>Not found</body></html>";
    QTest::newRow("HTTP error") << notFound;
    RecordingHttpServer::Answer broken = SoapEnvelope::answer(inServiceNamespace("GetNumberOfProjectsResponse",
        "<GetNumberOfProjectsResult>7</GetNumberOfProjectsResult>"));
    // A correct answer with its last 20 bytes dropped, so the XML document is left unfinished.
    broken.body.chop(20);
    QTest::newRow("answer cut short") << broken;
}

void TestServiceWire::failuresAreNonZeroResultCodes()
{
    QFETCH(RecordingHttpServer::Answer, answer);
    m_Server.enqueue(answer);
    Credentials c;
    _ns1__GetNumberOfProjects request;
    c.fill(request);
    _ns1__GetNumberOfProjectsResponse response;
    // Every row must give a code other than SOAP_OK; which code it is is not fixed here.
    QVERIFY(g_ServiceProxy.GetNumberOfProjects(&request, response) != SOAP_OK);
}

void TestServiceWire::dateTimesAreUtc()
{
    // A zone with daylight saving in July, so any conversion through local time would shift the
    // value by hours.
    const TimeZoneScope zone("America/Los_Angeles");
    // 2021-07-04T05:06:07Z, in the summer half of the zone's year.
    const time_t expected = 1625375167;

    m_Server.enqueue(SoapEnvelope::answer(inServiceNamespace("GetLastQuorvelGUIReleaseInfoResponse",
        "<GetLastQuorvelGUIReleaseInfoResult><QuorvelGUIID>1</QuorvelGUIID><MajorVersion>4</MajorVersion>"
        "<MinorVersion>1</MinorVersion><Build>13</Build><Revision>0</Revision><SetupFile>setup.exe</SetupFile>"
        "<ReleaseDateTime>2021-07-04T05:06:07Z</ReleaseDateTime><ReleaseMessage>notes</ReleaseMessage>"
        "<UpgradeSetupFile>upgrade.exe</UpgradeSetupFile></GetLastQuorvelGUIReleaseInfoResult>")));
    Credentials c;
    _ns1__GetLastQuorvelGUIReleaseInfo request;
    c.fill(request);
    _ns1__GetLastQuorvelGUIReleaseInfoResponse response;
    QCOMPARE(g_ServiceProxy.GetLastQuorvelGUIReleaseInfo(&request, response), int(SOAP_OK));
    QVERIFY(response.GetLastQuorvelGUIReleaseInfoResult);
    // The timestamp marked Z is read as UTC seconds since the epoch, whatever the process time
    // zone.
    QCOMPARE(response.GetLastQuorvelGUIReleaseInfoResult->ReleaseDateTime, expected);
    QCOMPARE(response.GetLastQuorvelGUIReleaseInfoResult->Build, 13);

    // The same record written by the serialisers that the service skeleton shares.
    soap writer(SOAP_IO_DEFAULT);
    std::ostringstream out;
    writer.os = &out;
    ns1__QuorvelGUIReleaseInfo info;
    // soap_default sets every member to its default before ReleaseDateTime is set.
    info.soap_default(&writer);
    info.ReleaseDateTime = expected;
    QCOMPARE(soap_write_ns1__QuorvelGUIReleaseInfo(&writer, &info), int(SOAP_OK));
    // The written text must carry the same time with Z, showing that the writer converts to UTC
    // too; on failure the message shows the whole XML.
    QVERIFY2(out.str().find("<ns1:ReleaseDateTime>2021-07-04T05:06:07Z</ns1:ReleaseDateTime>") != std::string::npos,
        out.str().c_str());
}

QTEST_GUILESS_MAIN(TestServiceWire)
#include "tst_servicewire.moc"
