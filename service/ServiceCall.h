#pragma once

#include "app/ServiceCredentials.h"
#include "service/ServiceAttempt.h"
#include "service/ServiceCallScope.h"
#include "service/ServiceProxies.h"

#include "soapDataService2SoapProxy.h"

#include <QList>

#include <functional>
#include <vector>

// The calls of the data service that the fetches make over and over, written once: a request of the
// operation, filled by the caller's setUp and signed with the credentials, sent through the proxy's
// member for the operation; the answer read from one of its members.
class ServiceCall
{
public:
    // A count operation; true with the answer's count when the call succeeded.
    template <typename Request, typename Response, typename SetUp>
    static std::function<bool(DataService2SoapProxy& proxy, int& count)>
    count(int (DataService2SoapProxy::*call)(Request*, Response&), int Response::*result,
          ServiceCredentials& credentials, SetUp setUp)
    {
        return [call, result, &credentials, setUp](DataService2SoapProxy& proxy, int& count) {
            Request request;
            setUp(request);
            credentials.fill(request);
            Response response;
            if ((proxy.*call)(&request, response) != SOAP_OK)
                return false;
            count = response.*result;
            return true;
        };
    }
    // A count operation whose request holds nothing but the credentials.
    template <typename Request, typename Response>
    static std::function<bool(DataService2SoapProxy& proxy, int& count)>
    count(int (DataService2SoapProxy::*call)(Request*, Response&), int Response::*result,
          ServiceCredentials& credentials)
    {
        return count(call, result, credentials, [](Request&) {});
    }

    // An operation that answers one result (a compressed block or an array of records); the result,
    // null when the call failed or brought none. It lives in the proxy's memory until the next call.
    template <typename Request, typename Response, typename Result, typename SetUp>
    static std::function<const Result*(DataService2SoapProxy& proxy)>
    payload(int (DataService2SoapProxy::*call)(Request*, Response&), Result* Response::*result,
            ServiceCredentials& credentials, SetUp setUp)
    {
        return [call, result, &credentials, setUp](DataService2SoapProxy& proxy) -> const Result* {
            Request request;
            setUp(request);
            credentials.fill(request);
            Response response;
            if ((proxy.*call)(&request, response) != SOAP_OK)
                return nullptr;
            return response.*result;
        };
    }

    // A page operation: the payload of the records from startingRecord on.
    template <typename Request, typename Response, typename Result, typename SetUp>
    static std::function<const Result*(DataService2SoapProxy& proxy, int startingRecord, int requestedChunkSize)>
    page(int (DataService2SoapProxy::*call)(Request*, Response&), Result* Response::*result,
         ServiceCredentials& credentials, SetUp setUp)
    {
        return [call, result, &credentials, setUp](DataService2SoapProxy& proxy, int startingRecord,
                                                   int requestedChunkSize) {
            return payload(call, result, credentials, [&](Request& request) {
                setUp(request);
                request.startingRecord = startingRecord;
                request.requestedChunkSize = requestedChunkSize;
            })(proxy);
        };
    }

    // A page operation whose answer is an array of records, as TableFetch::PageCall: each element of
    // the array's list (null elements skipped) made into a record by make, appended to records and
    // counted in taken. False when the call failed or brought no array.
    template <typename Request, typename Response, typename Array, typename Element, typename Record,
              typename SetUp, typename Make>
    static std::function<bool(DataService2SoapProxy& proxy, int startingRecord, int requestedChunkSize, int& taken)>
    recordPage(int (DataService2SoapProxy::*call)(Request*, Response&), Array* Response::*result,
               std::vector<Element*> Array::*elements, QList<Record*>& records, ServiceCredentials& credentials,
               SetUp setUp, Make make)
    {
        const auto fetchPage = page(call, result, credentials, setUp);
        return [fetchPage, elements, &records, make](DataService2SoapProxy& proxy, int startingRecord,
                                                     int requestedChunkSize, int& taken) {
            const Array* answer = fetchPage(proxy, startingRecord, requestedChunkSize);
            if (!answer)
                return false;
            for (const Element* element : answer->*elements) {
                if (!element)
                    continue;
                records.append(make(*element));
                ++taken;
            }
            return true;
        };
    }

    // One request of the operation with its attempts (ServiceAttempt::run), each inside a call scope on
    // the calling thread's proxy: the request filled by setUp and signed with the credentials, the
    // answer handed to read (response), which says whether the attempt succeeded. Whether one did.
    template <typename Request, typename Response, typename SetUp, typename Read>
    static bool attempt(const char* operation, int (DataService2SoapProxy::*call)(Request*, Response&),
                        ServiceCredentials& credentials, SetUp setUp, Read read)
    {
        DataService2SoapProxy& proxy = ServiceProxies::forCurrentThread();
        return ServiceAttempt::run(operation, [&]() {
            ServiceCallScope scope(proxy);
            Request request;
            setUp(request);
            credentials.fill(request);
            Response response;
            return (proxy.*call)(&request, response) == SOAP_OK && read(static_cast<const Response&>(response));
        });
    }
};
