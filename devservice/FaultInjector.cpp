#include "devservice/FaultInjector.h"

#include <QDir>
#include <QFile>
#include <QMutexLocker>
#include <QTextStream>
#include <cstdio>

FaultInjector::FaultInjector(const QString& controlFolder)
    : m_Folder(controlFolder)
{
    QDir().mkpath(m_Folder);
}

QList<FaultInjector::Fault> FaultInjector::take(const QString& operation)
{
    QMutexLocker lock(&m_Mutex);
    readControlFiles();
    QList<Fault> faults;
    for (auto it = m_Rules.begin(); it != m_Rules.end();) {
        if (it->operation == operation || it->operation == QLatin1String("*")) {
            faults.append({it->mode, it->argument});
            if (--it->remaining <= 0) {
                it = m_Rules.erase(it);
                continue;
            }
        }
        ++it;
    }
    return faults;
}

void FaultInjector::add(const QString& operation, Mode mode, int count, int argument)
{
    QMutexLocker lock(&m_Mutex);
    m_Rules.append({operation, mode, qMax(1, count), argument});
}

bool FaultInjector::apply(const QString& line)
{
    const QStringList parts = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.isEmpty() || parts.first().startsWith(QLatin1Char('#')))
        return true;
    if (parts.size() == 1 && parts.first() == QLatin1String("clear")) {
        m_Rules.clear();
        return true;
    }
    static const QStringList modes = {"fail", "omit", "truncate", "cut", "soap11", "delay", "short", "extra"};
    const int mode = parts.size() >= 2 ? modes.indexOf(parts[1]) : -1;
    bool countOk = true, argumentOk = true;
    const int count = parts.size() >= 3 ? parts[2].toInt(&countOk) : 1;
    const int argument = parts.size() >= 4 ? parts[3].toInt(&argumentOk) : 0;
    if (mode < 0 || !countOk || !argumentOk || count < 1 || argument < 0 || parts.size() > 4)
        return false;
    m_Rules.append({parts[0], static_cast<Mode>(mode), count, argument});
    return true;
}

void FaultInjector::readControlFiles()
{
    QDir dir(m_Folder);
    const QStringList files = dir.entryList({QStringLiteral("*.fault")}, QDir::Files, QDir::Name);
    for (const QString& name : files) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        QTextStream in(&file);
        while (!in.atEnd()) {
            const QString line = in.readLine();
            if (!apply(line))
                std::fprintf(stderr, "devservice: control line not understood: %s\n", qPrintable(line));
        }
        file.close();
        file.remove();
    }
}
