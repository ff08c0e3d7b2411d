/*
 * Installs itself as the current HostInfo for its lifetime, answering whatever user, host and
 * interface list the test sets.
 */
#include "support/FakeHostInfo.h"

FakeHostInfo::FakeHostInfo()
{
    HostInfo::setCurrent(this);
}

FakeHostInfo::~FakeHostInfo()
{
    HostInfo::setCurrent(nullptr);
}

HostInfo::Interface FakeHostInfo::interface(int index, const QString& hardwareAddress, bool loopback)
{
    Interface entry;
    entry.index = index;
    entry.up = true;
    entry.running = true;
    entry.loopback = loopback;
    entry.hasAddress = true;
    entry.hardwareAddress = hardwareAddress;
    return entry;
}
