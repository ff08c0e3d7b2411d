#pragma once

#include <QList>
#include <QString>

// What the program asks of the computer it runs on: the signed-in account,
// the computer's name and its network interfaces. The system's answers come
// from the default implementation; tests install a replacement.
class HostInfo
{
public:
    // One network interface as the system lists it.
    struct Interface {
        int index = 0;
        bool up = false;
        bool running = false;
        bool loopback = false;
        bool hasAddress = false;    // at least one IP address is assigned
        QString hardwareAddress;    // "AA:BB:CC:DD:EE:FF", or empty
    };

    virtual ~HostInfo();

    // Name of the account the program runs under (from the password database).
    virtual QString userName() const;
    // Name of the computer; empty when the system cannot tell it.
    virtual QString hostName() const;
    // The network interfaces, in the order the system lists them.
    virtual QList<Interface> interfaces() const;

    // The implementation in use: the installed one, else the system's.
    static const HostInfo& current();
    // Installs a replacement (not owned); null restores the system's.
    static void setCurrent(const HostInfo* info);

    // Hardware address that identifies this computer: of the first interface,
    // in index order, that is up, not loopback and has a non-zero address.
    // Virtual interfaces come and go on Linux, so the rule skips interfaces
    // that are down or carry no address. Empty when there is none.
    static QString hardwareAddress(const QList<Interface>& interfaces);
    // Whether some interface other than loopback is up, running and has an
    // IP address.
    static bool isOnline(const QList<Interface>& interfaces);
};
