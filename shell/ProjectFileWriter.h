#pragma once

#include "app/StoreError.h"

#include <QByteArray>
#include <QString>

#include <memory>

class ObjectStore;

// Writes a project into its file as one transaction: the version rows and the object rows go into
// "tempVersionControl" and "tempObjects", which then replace "VersionControl" and "Objects", and
// the working rasters replace "Rasters", all under one commit. A failure on the way (a full disk,
// a refused row, a killed program) leaves the file as it was, with no temporary table and no
// byte more. The store shows no message; the failure is kept for the one message of the save.
class ProjectFileWriter
{
public:
    explicit ProjectFileWriter(const QString& path);
    // Rolls back what was not committed.
    ~ProjectFileWriter();
    ProjectFileWriter(const ProjectFileWriter&) = delete;
    ProjectFileWriter& operator=(const ProjectFileWriter&) = delete;

    // Opens the file and begins the transaction. An existing file that positively holds no store
    // (another header) is removed first, to be made anew. One that merely fails to open (unreadable,
    // damaged, busy, a full disk while its standard tables are made) is the user's older project:
    // it stays as it is, and begin fails.
    bool begin();
    // The rows "Magic Number", "Version Number" and "Number of Items".
    bool putVersionRows(const QString& magic, const QString& version, int itemCount);
    bool putObject(const QString& key, const QByteArray& stream);
    // Swaps the temporary tables in and, with replaceRasters, copies the working rasters over the
    // stored ones; then commits. Without replaceRasters "Rasters" stays as it is.
    bool commit(bool replaceRasters);
    // Ends a failed save: nothing of it stays in the file.
    void rollback();
    // After a commit: switches a file that has no automatic vacuum yet to full automatic vacuum.
    void vacuum();

    // Why the save failed.
    StoreError error() const { return m_Error; }

private:
    bool failed();
    bool failed(const StoreError& error);

    QString m_Path;
    std::unique_ptr<ObjectStore> m_Store;
    StoreError m_Error;
};
