/*
 * Runs data-service calls under the attempt rule: a fixed list of operations gets one attempt and
 * every other name MaxAttempts, with a wait between attempts that can be replaced under a mutex.
 */
#include "service/ServiceAttempt.h"

#include "app/XUtility.h"
#include "service/ServiceCallScope.h"
#include "service/ServiceProxies.h"

#include "soapDataService2SoapProxy.h"

#include <QMutex>

#include <cstring>

namespace {

QMutex s_WaitMutex;
ServiceAttempt::Wait s_Wait;

ServiceAttempt::Wait currentWait()
{
    QMutexLocker lock(&s_WaitMutex);
    // The function is copied under the lock, so a setWait on another thread cannot swap out the
    // one being run; with none set, the wait sleeps through XUtility.
    return s_Wait ? s_Wait : ServiceAttempt::Wait([](int ms) { XUtility::sleep(ms); });
}

}

int ServiceAttempt::attemptsFor(const char* operation)
{
    static const char* const sentOnce[] = {"GetDatabases", "GetGeocodingAccountData",
        "GetNumberofGWLByTimePeriodRecords", "GetGWLByTimePeriodRecords", "DeleteGWLByTimePeriod",
        "GetNumberofWellPerforations", "getWellPerforationFromIDs", "createReportFile",
        "createReportFileforEmail"};
    for (const char* name : sentOnce) {
        // Names are compared by content, so "GetDatabases" from any buffer gives 1, and any
        // unlisted name gives 3.
        if (std::strcmp(name, operation) == 0)
            return 1;
    }
    return MaxAttempts;
}

bool ServiceAttempt::run(const char* operation, const std::function<bool()>& attempt)
{
    const int attempts = attemptsFor(operation);
    for (int i = 1; i <= attempts; ++i) {
        if (attempt())
            return true;
        // There is no wait after the last attempt: a call that fails all three times waits twice,
        // 2000 ms in all.
        if (i < attempts)
            currentWait()(WaitMilliseconds);
    }
    return false;
}

bool ServiceAttempt::count(const char* operation,
                           const std::function<bool(DataService2SoapProxy& proxy, int& count)>& call, int& total)
{
    DataService2SoapProxy& proxy = ServiceProxies::forCurrentThread();
    return run(operation, [&]() {
        ServiceCallScope scope(proxy);
        return call(proxy, total);
    });
}

void ServiceAttempt::wait(int milliseconds)
{
    currentWait()(milliseconds);
}

void ServiceAttempt::setWait(Wait wait)
{
    QMutexLocker lock(&s_WaitMutex);
    s_Wait = std::move(wait);
}
