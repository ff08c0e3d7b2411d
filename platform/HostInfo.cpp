/*
 * Answers what the program asks of the host from the system itself: the effective user's password
 * entry, Qt's local host name, and Qt's interface list copied into plain Interface records.
 * current hands out an installed replacement or a default built on first use. hardwareAddress and
 * isOnline read only the list they are given, so tests can pass made-up interfaces as well as the
 * system's.
 */
#include "platform/HostInfo.h"

#include <QHostInfo>
#include <QNetworkInterface>

#include <algorithm>
#include <pwd.h>
#include <unistd.h>

namespace {
// The replacement installed by setCurrent; not owned, so it must outlive every call to current
// that can return it.
const HostInfo* g_Installed = nullptr;

// True when the text holds only '0', ':' and '-', so "00:00:00:00:00:00" counts as zero; an empty
// text also gives true, but hardwareAddress tests emptiness first.
bool isZeroAddress(const QString& address)
{
    for (const QChar c : address) {
        if (c != QLatin1Char('0') && c != QLatin1Char(':') && c != QLatin1Char('-'))
            return false;
    }
    return true;
}
}

HostInfo::~HostInfo() = default;

QString HostInfo::userName() const
{
    const passwd* entry = getpwuid(geteuid());
    if (!entry || !entry->pw_name)
        return QString();
    return QString::fromLocal8Bit(entry->pw_name);
}

QString HostInfo::hostName() const
{
    return QHostInfo::localHostName();
}

QList<HostInfo::Interface> HostInfo::interfaces() const
{
    QList<Interface> result;
    const QList<QNetworkInterface> all = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& system : all) {
        Interface entry;
        entry.index = system.index();
        entry.up = system.flags().testFlag(QNetworkInterface::IsUp);
        entry.running = system.flags().testFlag(QNetworkInterface::IsRunning);
        entry.loopback = system.flags().testFlag(QNetworkInterface::IsLoopBack);
        entry.hasAddress = !system.addressEntries().isEmpty();
        entry.hardwareAddress = system.hardwareAddress();
        result << entry;
    }
    return result;
}

const HostInfo& HostInfo::current()
{
    // Built on the first call and kept for the rest of the process, so the reference stays valid
    // after a replacement is removed.
    static const HostInfo system;
    return g_Installed ? *g_Installed : system;
}

void HostInfo::setCurrent(const HostInfo* info)
{
    g_Installed = info;
}

QString HostInfo::hardwareAddress(const QList<Interface>& interfaces)
{
    QList<Interface> ordered = interfaces;
    // A stable sort keeps the system's order among interfaces that share an index.
    std::stable_sort(ordered.begin(), ordered.end(),
        [](const Interface& a, const Interface& b) { return a.index < b.index; });
    for (const Interface& entry : qAsConst(ordered)) {
        if (entry.up && !entry.loopback && !entry.hardwareAddress.isEmpty()
            && !isZeroAddress(entry.hardwareAddress))
            return entry.hardwareAddress;
    }
    return QString();
}

bool HostInfo::isOnline(const QList<Interface>& interfaces)
{
    return std::any_of(interfaces.cbegin(), interfaces.cend(), [](const Interface& entry) {
        return entry.up && entry.running && !entry.loopback && entry.hasAddress;
    });
}
