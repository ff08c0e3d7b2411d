// The save of a project file as one transaction; see ProjectFileWriter.h. SQLite's rollback journal
// keeps the older tables until the commit, so a save that fails, or a program killed while saving,
// leaves the previous project, and a finished commit leaves the new one complete.
#include "shell/ProjectFileWriter.h"

#include "app/ObjectStore.h"
#include "framework/ZObjectData.h"

#include <QFile>
#include <QFileInfo>

namespace {
// The names of the working tables; begin and commit spell them out again inside SQL text, so a
// rename must change both places.
const QString WriterTempObjects = QStringLiteral("tempObjects");
const QString WriterTempVersions = QStringLiteral("tempVersionControl");
} // namespace

ProjectFileWriter::ProjectFileWriter(const QString& path)
    : m_Path(path)
{
}

ProjectFileWriter::~ProjectFileWriter()
{
    rollback();
}

// Keeps only the first error, so a later failure never overwrites the cause already stored; an
// error without a cause becomes Other. Returns false so callers can write "return ok ||
// failed();".
bool ProjectFileWriter::failed(const StoreError& error)
{
    if (!m_Error.isError())
        m_Error = error.isError() ? error : StoreError(StoreError::Cause::Other);
    return false;
}

bool ProjectFileWriter::failed()
{
    return failed(m_Store ? m_Store->lastError() : StoreError());
}

bool ProjectFileWriter::begin()
{
    if (QFileInfo::exists(m_Path)) {
        switch (ObjectStore::fileContent(m_Path)) {
        case ObjectStore::FileContent::Unreadable:
            return failed(StoreError(StoreError::Cause::Unreadable));
        case ObjectStore::FileContent::Foreign:
            // A foreign file that cannot be removed fails with NoAccess, and nothing is written.
            if (!QFile::remove(m_Path))
                return failed(StoreError(StoreError::Cause::NoAccess));
            break;
        case ObjectStore::FileContent::Store:
            break;
        }
    }
    m_Store = std::make_unique<ObjectStore>(m_Path, false);
    m_Store->setReportErrors(false);
    if (!m_Store->isUsable() || !m_Store->execDML(QStringLiteral("PRAGMA journal_mode = DELETE;"))
        || !m_Store->beginTransaction())
        return failed();
    // Any working tables already in the file are dropped first, so the new ones start empty.
    const bool made = m_Store->execDML(
                          QStringLiteral("DROP TABLE IF EXISTS tempObjects; DROP TABLE IF EXISTS tempVersionControl;"))
        && m_Store->createBlobTable(WriterTempObjects) && m_Store->createTextTable(WriterTempVersions);
    return made || failed();
}

bool ProjectFileWriter::putVersionRows(const QString& magic, const QString& version, int itemCount)
{
    const bool written = m_Store->putText(magic, QStringLiteral("Magic Number"), WriterTempVersions)
        && m_Store->putText(version, QStringLiteral("Version Number"), WriterTempVersions)
        && m_Store->putText(QString::number(itemCount), QStringLiteral("Number of Items"), WriterTempVersions);
    return written || failed();
}

bool ProjectFileWriter::putObject(const QString& key, const QByteArray& stream)
{
    return m_Store->putBlob(key, stream, WriterTempObjects) || failed();
}

bool ProjectFileWriter::commit(bool replaceRasters)
{
    // The old tables are dropped and the working ones renamed into their place inside the open
    // transaction, so the committed file only has the usual names.
    const bool swapped = m_Store->execDML(QStringLiteral(
                             "DROP TABLE IF EXISTS VersionControl; ALTER TABLE tempVersionControl RENAME TO "
                             "VersionControl; DROP TABLE IF EXISTS Objects; ALTER TABLE tempObjects RENAME TO Objects;"))
        && (!replaceRasters
            || m_Store->copyTable(QLatin1String(ZObjectData::TempRasterTable), QStringLiteral("Rasters")));
    // A failed swap or commit records the store's last error; the transaction is undone by
    // rollback or by the destructor.
    return (swapped && m_Store->commitTransaction()) || failed();
}

void ProjectFileWriter::rollback()
{
    // Nothing to undo when begin never created the store.
    if (m_Store)
        m_Store->rollbackTransaction();
}

void ProjectFileWriter::vacuum()
{
    if (m_Store)
        m_Store->vacuum(QStringLiteral("PRAGMA auto_vacuum"));
}
