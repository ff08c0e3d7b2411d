#pragma once

#include <QString>

#include <string>

// Settings of the data-service connection, read from the configuration file "quorvel.ini" beside
// "version.txt" (group [DataService]). The service account and the pass phrase are settings, never
// literals in the callers; their values are never logged or shown. Every key is optional: an absent key keeps its default, and
// the defaults equal those of the local data service (devservice).
//
//   [DataService]
//   Account=...            service account's user name
//   Password=...           service account's password
//   PassPhrase=...         key of the scrambled content blocks (credential blocks, SQL texts)
//   AllowPlainHttp=false   plain http to hosts other than loopback (https is always allowed)
//   CaFile=                certificate authorities to trust for https, in addition to the system's
//                          (a relative path is taken from the folder of the file)
class ServiceSettings
{
public:
    ServiceSettings() = delete;

    static QString fileName();

    // Reads the configuration file of the folder, or restores the defaults when it has none.
    static void load(const QString& folder);
    static void restoreDefaults();

    static std::string account();
    static std::string password();
    static QString passPhrase();
    static bool allowPlainHttp();
    static QString caFile();
};
