/*
 * Wraps FaultRules with exact operation matching and turns its integer mode indices into the Mode
 * enum.
 */
#include "devservice/FaultInjector.h"

FaultInjector::FaultInjector(const QString& controlFolder)
    : m_Rules(controlFolder, {"fail", "omit", "truncate", "cut", "soap11", "delay", "short", "extra"},
          FaultRules::Match::Exact)
{
}

QList<FaultInjector::Fault> FaultInjector::take(const QString& operation)
{
    QList<Fault> faults;
    for (const FaultRules::Fault& fault : m_Rules.take(operation))
        faults.append({static_cast<Mode>(fault.mode), fault.argument});
    return faults;
}

void FaultInjector::add(const QString& operation, Mode mode, int count, int argument)
{
    m_Rules.add(operation, mode, count, argument);
}
