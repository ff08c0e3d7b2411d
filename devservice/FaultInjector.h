#pragma once

#include "devservice/FaultRules.h"

#include <QList>
#include <QString>

// Failures the data service plays on purpose, so that tests can show what
// the program does with them. Tests switch them on with control files (see
// FaultRules) whose lines name an operation (or *) and one of the modes
//     fail      answer a SOAP fault
//     omit      answer without the result element (results held by pointer)
//     truncate  cut the compressed page short
//     cut       end the page's record stream inside its last record
//     short     a page holds at most argument records
//     extra     a page ends with argument copies of its last record
//     soap11    answer in SOAP 1.1 form
//     delay     wait argument milliseconds before answering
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
    FaultRules m_Rules;
};
