/*
 * Holds a mutex-guarded list of fault rules, each with a target, a mode index, a remaining count
 * and an argument. take first reads and deletes any pending control files, then collects every
 * rule that matches the subject and counts it down; add appends a rule directly. apply parses one
 * control line and rejects malformed ones.
 */
#include "devservice/FaultRules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMutexLocker>
#include <QTextStream>
#include <cstdio>

FaultRules::FaultRules(const QString& controlFolder, const QStringList& modeNames, Match match)
    : m_Folder(controlFolder)
    , m_ModeNames(modeNames)
    , m_Match(match)
{
    // The control folder exists from construction on, ready for control files before the first
    // request.
    QDir().mkpath(m_Folder);
}

bool FaultRules::matches(const QString& target, const QString& subject) const
{
    // "*" matches every subject, and an exact name matches under either match mode.
    if (target == QLatin1String("*") || target == subject)
        return true;
    return m_Match == Match::Prefix && subject.startsWith(target);
}

QList<FaultRules::Fault> FaultRules::take(const QString& subject)
{
    // The lock covers reading the files as well as the rule list, so two concurrent requests
    // cannot both apply one file or both use the last count of a rule.
    QMutexLocker lock(&m_Mutex);
    readControlFiles();
    QList<Fault> faults;
    for (auto it = m_Rules.begin(); it != m_Rules.end();) {
        if (matches(it->target, subject)) {
            // A subject collects one fault per matching rule, in the rules' order.
            faults.append({it->mode, it->argument});
            // A rule with count 3 plays for three matching requests and is then erased.
            if (--it->remaining <= 0) {
                it = m_Rules.erase(it);
                continue;
            }
        }
        ++it;
    }
    return faults;
}

void FaultRules::add(const QString& target, int mode, int count, int argument)
{
    QMutexLocker lock(&m_Mutex);
    // A count below 1 is raised to 1, so an added rule plays at least once.
    m_Rules.append({target, mode, qMax(1, count), argument});
}

bool FaultRules::apply(const QString& line)
{
    // simplified collapses runs of whitespace, so fields may be separated by tabs or several
    // spaces.
    const QStringList parts = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.isEmpty() || parts.first().startsWith(QLatin1Char('#')))
        return true;
    // "clear" drops the rules already held, including earlier lines of the same file; lines after
    // it still add rules.
    if (parts.size() == 1 && parts.first() == QLatin1String("clear")) {
        m_Rules.clear();
        return true;
    }
    const int mode = parts.size() >= 2 ? m_ModeNames.indexOf(parts[1]) : -1;
    bool countOk = true, argumentOk = true;
    const int count = parts.size() >= 3 ? parts[2].toInt(&countOk) : 1;
    const int argument = parts.size() >= 4 ? parts[3].toInt(&argumentOk) : 0;
    // Rejects an unknown mode, a count or argument that is not a number, a count below 1, a
    // negative argument or more than four fields; for example, "GetData fail 0" fails on its
    // count.
    if (mode < 0 || !countOk || !argumentOk || count < 1 || argument < 0 || parts.size() > 4)
        return false;
    m_Rules.append({parts[0], mode, count, argument});
    return true;
}

void FaultRules::readControlFiles()
{
    QDir dir(m_Folder);
    // Files are applied in name order, so "a.fault" comes before "b.fault".
    const QStringList files = dir.entryList({QStringLiteral("*.fault")}, QDir::Files, QDir::Name);
    for (const QString& name : files) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        QTextStream in(&file);
        while (!in.atEnd()) {
            const QString line = in.readLine();
            if (!apply(line))
                std::fprintf(stderr, "%s: control line not understood: %s\n",
                    qPrintable(QCoreApplication::applicationName()), qPrintable(line));
        }
        file.close();
        // Deleting each file after reading it keeps its rules from being added again on the next
        // request.
        file.remove();
    }
}
