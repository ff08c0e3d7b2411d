#pragma once

#include <QString>

// The service's file store: a folder whose files the file operations serve.
// Paths from requests are relative to it ("/" or "\" as separators); a path
// that leads outside it, also through a link, is refused.
class FileStore
{
public:
    explicit FileStore(const QString& folder);

    // Canonical path of an existing file inside the store; empty otherwise.
    QString existingFile(const QString& requestedPath) const;
    // The store's folder, canonical.
    QString folder() const { return m_Root; }

private:
    QString m_Root; // canonical
};
