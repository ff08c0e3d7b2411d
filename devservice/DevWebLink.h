#pragma once

#include <QString>

class DatabaseCatalog;

// The tie between the data service and devweb, the local stand-in for the
// public web services. The demo data write devweb's address as the token
// "{devweb}" (the tile servers' URL templates of the OpenStreetMap table);
// the service answers them with the address it was given at start. Each
// start also marks the OpenStreetMap table changed, so that the program does
// not reuse a cached list that holds an earlier run's address.
class DevWebLink
{
public:
    // "http://127.0.0.1:<port>", or empty when the service runs without
    // devweb: the token then stays as it is.
    explicit DevWebLink(const QString& address);

    static QString token() { return QStringLiteral("{devweb}"); }
    QString expand(const QString& text) const;
    // Sets the last change of OpenStreetMap in TableStatus to now in every
    // database that has both tables; false, with the reason, when one
    // cannot be written.
    static bool markTileSourcesChanged(const DatabaseCatalog& catalog, QString& error);

private:
    QString m_Address;
};
