#pragma once

#include "platform/HostInfo.h"

// A computer as tests describe it; installed on construction, removed on
// destruction.
class FakeHostInfo : public HostInfo
{
public:
    FakeHostInfo();
    ~FakeHostInfo() override;

    QString userName() const override { return user; }
    QString hostName() const override { return host; }
    QList<Interface> interfaces() const override { return list; }

    // One interface that is up and running with an address.
    static Interface interface(int index, const QString& hardwareAddress, bool loopback = false);

    QString user = QStringLiteral("tester");
    QString host = QStringLiteral("testhost");
    QList<Interface> list;
};
