// The reference files attached to an object (a well, a surface-water station or the project): counted
// and sent in pages, photos with a thumbnail made on request, narrowed by the condition the program
// sends as the match pattern.
#include "devservice/DevDataService.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>

#include "devservice/DevServiceContext.h"
#include "devservice/SqliteConnection.h"
#include "devservice/SqliteStatement.h"
#include "devservice/TsqlTranslator.h"

namespace {

const int kMaxFilePageRecords = 1000;
const int kDefaultThumbnailWidth = 100;

// The files of the object ?1 of the kind ?2, of the type ?3 (0: every type).
const char* const kFilesOfObject =
    " FROM ReferenceFileObject AS o INNER JOIN ReferenceFile AS rf ON rf.ReferenceFileID = o.ReferenceFileID"
    " INNER JOIN ReferenceFileType AS rft ON rft.FileTypeId = rf.FileTypeID"
    " WHERE o.ObjectID = ?1 AND o.ObjectType = ?2 AND (?3 = 0 OR rf.FileTypeID = ?3)";

QString referenceText(const std::string* text)
{
    return text ? QString::fromStdString(*text) : QString();
}

void bindFilter(SqliteStatement& st, int objectID, int objectType, int fileTypeID)
{
    st.bind(1, objectID);
    st.bind(2, objectType);
    st.bind(3, fileTypeID);
}

// The match pattern is a T-SQL condition on the file (alias rf), beginning with " and ", that the
// service appends to its query. It becomes a filter on the file ids: the SQLite form of
// "select rf.ReferenceFileID from ReferenceFile as rf where 1 = 1" and the condition. Empty for no
// condition; false when the condition does not make one query.
bool conditionFilter(const QString& condition, QString& filter, QString& error)
{
    filter.clear();
    if (condition.trimmed().isEmpty())
        return true;
    TsqlTranslator::Batch batch;
    if (!TsqlTranslator::translate(
            QStringLiteral("select rf.ReferenceFileID from ReferenceFile as rf where 1 = 1 ") + condition,
            QString(), batch, error))
        return false;
    if (batch.statements.size() != 1 || batch.statements.first().kind != TsqlTranslator::Statement::Query) {
        error = QStringLiteral("The match pattern is not one condition.");
        return false;
    }
    filter = QStringLiteral(" AND rf.ReferenceFileID IN (") + batch.statements.first().sql + QLatin1Char(')');
    return true;
}

// A JPEG of the image scaled to the width; empty when the file is no image.
QByteArray thumbnail(const QString& path, int width)
{
    QImage image(path);
    if (image.isNull())
        return QByteArray();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.scaledToWidth(width > 0 ? width : kDefaultThumbnailWidth, Qt::SmoothTransformation).save(&buffer, "JPEG", 80);
    return bytes;
}

} // namespace

int DevDataService::GetNumberofReferenceFiles4(_ns1__GetNumberofReferenceFiles4* request,
                                               _ns1__GetNumberofReferenceFiles4Response& response)
{
    Faults faults;
    QString name;
    if (int rc = beginOnDatabase("GetNumberofReferenceFiles4", request, faults, name))
        return rc;
    SqliteConnection db;
    if (!openDatabase(db, name, false))
        return fault(db.lastError());
    QString filter, error;
    if (!conditionFilter(referenceText(request->matchPattern), filter, error))
        return fault(error);
    SqliteStatement st(db.handle(), QStringLiteral("SELECT count(*)") + QLatin1String(kFilesOfObject) + filter);
    bindFilter(st, request->ObjectID, request->ObjectType, request->FileTypeID);
    if (!st.next())
        return fault(st.error());
    response.GetNumberofReferenceFiles4Result = st.intValue(0);
    return SOAP_OK;
}

int DevDataService::GetReferenceFiles4(_ns1__GetReferenceFiles4* request, _ns1__GetReferenceFiles4Response& response)
{
    Faults faults;
    QString name;
    if (int rc = beginOnDatabase("GetReferenceFiles4", request, faults, name))
        return rc;
    const QString pattern = referenceText(request->matchPattern);
    m_Context.requests.append(QStringLiteral("GetReferenceFiles4"),
                              QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                                  .arg(request->FileTypeID)
                                  .arg(request->ObjectID)
                                  .arg(request->ObjectType)
                                  .arg(request->loadThumbnail)
                                  .arg(request->startingRecord)
                                  .arg(request->requestedChunkSize)
                                  .arg(request->imageWidth)
                                  .arg(pattern));
    if (request->startingRecord < 0 || request->requestedChunkSize < 0)
        return fault(QStringLiteral("GetReferenceFiles4: invalid page."));
    SqliteConnection db;
    if (!openDatabase(db, name, false))
        return fault(db.lastError());
    QString filter, error;
    if (!conditionFilter(pattern, filter, error))
        return fault(error);
    int limit = qMin(request->requestedChunkSize, kMaxFilePageRecords);
    if (faults.shortPage >= 0)
        limit = qMin(limit, faults.shortPage);
    SqliteStatement st(db.handle(), QStringLiteral("SELECT rf.ReferenceFileID, rf.FileTypeID, rf.ProviderID,"
                                                   " rft.Path || rf.StoredFileName, rf.Description, rf.StoredFileName")
                                        + QLatin1String(kFilesOfObject) + filter
                                        + QStringLiteral(" ORDER BY rf.ReferenceFileID LIMIT ?5 OFFSET ?6"));
    bindFilter(st, request->ObjectID, request->ObjectType, request->FileTypeID);
    st.bind(5, limit);
    st.bind(6, request->startingRecord);
    ns1__ArrayOfReferenceFile* list = soap_new_ns1__ArrayOfReferenceFile(this);
    while (st.next()) {
        ns1__referenceFile* file = soap_new_ns1__referenceFile(this);
        file->ReferenceFileID = st.intValue(0);
        file->FileTypeID = st.intValue(1);
        file->ProviderID = st.intValue(2);
        file->path = text(st.textValue(3));
        file->description = text(st.textValue(4));
        file->originalFilename = text(st.textValue(5));
        const QString stored = m_Context.store.existingFile(st.textValue(3));
        file->fileSize = stored.isEmpty() ? 0 : QFileInfo(stored).size();
        if (request->loadThumbnail == 1 && !stored.isEmpty()) {
            QByteArray image = thumbnail(stored, request->imageWidth);
            file->thumbnailSize = image.size();
            // A thumbnail cut short in transit: the size still announces the whole image.
            if (faults.truncate)
                image.truncate(image.size() / 2);
            if (!image.isEmpty())
                file->imageContent = bytes(image);
        }
        list->referenceFile.push_back(file);
    }
    if (!st.error().isEmpty())
        return fault(st.error());
    if (!faults.omit)
        response.GetReferenceFiles4Result = list;
    return SOAP_OK;
}
