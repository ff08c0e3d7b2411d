#pragma once

#include <QProcess>
#include <QString>

#include <functional>

// The local data service of a benchmark: writes the demo data into a folder of the bench, lets the bench
// add its own rows to the demo database, serves it on a loopback port and points the program's service
// proxy at it. The service is stopped when the object goes.
class BenchService
{
public:
    // Adds the bench's rows to the demo database at the given path; false stops the bench.
    using Prepare = std::function<bool(const QString& database)>;

    explicit BenchService(const char* benchName);
    ~BenchService();

    // Generates the data under dataFolder, runs prepare on "DemoValley.sqlite" and starts the service;
    // false (with the reason on stderr) when any step fails.
    bool start(const QString& dataFolder, const Prepare& prepare);
    // Prints "<bench>: <what>" to stderr and answers false.
    bool fail(const char* what) const;

private:
    const char* m_BenchName;
    QProcess m_Server;
};
