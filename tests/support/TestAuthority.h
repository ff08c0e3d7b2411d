#pragma once

#include <QString>

// A certificate authority made for one test, with openssl, in a folder of
// the test's: "ca.pem" (the authority) and "server.pem" / "server.key"
// (a certificate of 127.0.0.1 that it signed, for devweb's https).
class TestAuthority
{
public:
    TestAuthority() = delete;

    // False, with openssl's complaint logged, when a step fails.
    static bool make(const QString& folder);
};
