#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

// Runs this test program again as a child process that plays one scenario in place of the tests,
// so that a test can limit the child's file sizes or kill it without harm to itself. The test
// program's main() asks scenario() first and, when it is set, plays it with arguments(); the child
// hands its findings back with report().
class TestChild
{
public:
    TestChild() = delete;

    struct Result {
        bool finished = false;   // ended within the time allowed
        bool crashed = false;    // ended by a signal
        int exitCode = -1;
        QByteArray output;       // its standard output
        // The object the child reported last; empty when it reported none.
        QJsonObject report() const;
    };

    // The child's standard error goes to the test's log.
    static Result run(const QString& scenario, const QStringList& arguments, int timeoutMs = 60000);
    // The scenario this process plays; empty in the test itself.
    static QString scenario();
    // The child's arguments: the command line after the program's name.
    static QStringList arguments();
    // Writes the object as one line of standard output.
    static void report(const QJsonObject& findings);
};
