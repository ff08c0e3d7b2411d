#pragma once

#include <functional>

class DataService2SoapProxy;

// The attempt rule of data-service calls: a call is made up to three times, 1000 ms apart, until an
// attempt succeeds; the operations that are sent once per request are made once. During a wait the
// calling thread processes its pending events except user input.
class ServiceAttempt
{
public:
    ServiceAttempt() = delete;

    static constexpr int MaxAttempts = 3;
    static constexpr int WaitMilliseconds = 1000;

    using Wait = std::function<void(int milliseconds)>;

    // 1 for the operations sent once per request (GetDatabases, GetGeocodingAccountData, the
    // levels-by-time-period and well-perforation requests, the report requests), MaxAttempts otherwise.
    static int attemptsFor(const char* operation);

    // Makes the attempt until it returns true or attemptsFor(operation) attempts have failed, waiting
    // WaitMilliseconds after each failed attempt but the last. Returns whether an attempt succeeded.
    // An attempt succeeds when the call returned SOAP_OK and the result the caller needs is present.
    static bool run(const char* operation, const std::function<bool()>& attempt);

    // Asks a record count: the attempts of operation, each a call through the calling thread's
    // proxy inside its call scope. Returns whether an attempt answered, with its count in total.
    static bool count(const char* operation,
                      const std::function<bool(DataService2SoapProxy& proxy, int& count)>& call, int& total);

    // The wait between two attempts, for the callers that count their attempts themselves.
    static void wait(int milliseconds);

    // Replaces the wait between attempts (tests); an empty function restores the real wait.
    static void setWait(Wait wait);
};
