#pragma once

#include <QList>
#include <QMutex>
#include <QString>

// Failures the service plays on purpose, so that tests can show what the
// program does with them. Tests switch them on with control files: every
// "*.fault" file in the control folder is read (in name order) and deleted
// at the start of the next request. Each line is
//     <operation or *> <mode> [count] [argument]
// with the modes
//     fail      answer a SOAP fault
//     omit      answer without the result element (results held by pointer)
//     truncate  cut the compressed page short
//     cut       end the page's record stream inside its last record
//     short     a page holds at most argument records
//     extra     a page ends with argument copies of its last record
//     soap11    answer in SOAP 1.1 form
//     delay     wait argument milliseconds before answering
// count (default 1) is the number of calls of the operation that play the
// fault. A line "clear" drops every fault; "#" starts a comment.
class FaultInjector
{
public:
    enum Mode { Fail, Omit, Truncate, Cut, Soap11, Delay, Short, Extra };

    struct Fault
    {
        Mode mode;
        int argument;
    };

    explicit FaultInjector(const QString& controlFolder);

    // The faults of one call of the operation; uses them up.
    QList<Fault> take(const QString& operation);
    void add(const QString& operation, Mode mode, int count, int argument);

private:
    struct Rule
    {
        QString operation;
        Mode mode;
        int remaining;
        int argument;
    };

    void readControlFiles();
    // Applies one control line; false for a line it does not understand.
    bool apply(const QString& line);

    QString m_Folder;
    QMutex m_Mutex;
    QList<Rule> m_Rules;
};
