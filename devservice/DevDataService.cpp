/*
 * Serves the SOAP data-service operations from local SQLite databases listed by a catalog, with
 * faults that can be queued per operation. dispatch() rejects other paths and turns unknown
 * operations into a fault naming them. Each operation calls begin() first, which consumes the
 * faults queued for its name, and most then check the service account. Database names go through
 * database(), free SQL goes through the shared runner, and reply objects are allocated in the soap
 * context so gSOAP owns them. All copies share one DevServiceContext, so fault queues, the request
 * log, the catalog and the settings are common to them.
 */
#include "devservice/DevDataService.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <cstdio>
#include <cstring>

#include "app/ContentScrambler.h"
#include "devservice/DevServiceContext.h"
#include "devservice/PageWriter.h"
#include "devservice/PasswordHash.h"
#include "devservice/SqliteConnection.h"
#include "devservice/SqliteStatement.h"

namespace {

// An absent string arrives as a null pointer and becomes a null QString, which fails checkAccount
// and reads as empty in database().
QString fromStd(const std::string* text)
{
    return text ? QString::fromStdString(*text) : QString();
}

// Null content or a null buffer gives an empty array; otherwise __size bytes are copied.
QByteArray contentBytes(const xsd__base64Binary* content)
{
    return content && content->__ptr ? QByteArray(reinterpret_cast<const char*>(content->__ptr), content->__size)
                                     : QByteArray();
}

// Text that does not match the pattern gives an invalid QDateTime.
QDateTime fromIso(const QString& text)
{
    QDateTime dt = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Without this the stored time would be taken as local, and toSecsSinceEpoch would shift by
    // the machine's UTC offset.
    dt.setTimeSpec(Qt::UTC);
    return dt;
}

} // namespace

// The context is held by reference and must outlive every service object and copy.
DevDataService::DevDataService(DevServiceContext& context)
    : m_Context(context)
{
}

// Copies share the same context reference; copy() hands out such a heap copy.
DevDataService::DevDataService(const DevDataService& other)
    : DataService2SoapService(other), m_Context(other.m_Context)
{
}

DevDataService* DevDataService::copy()
{
    return new DevDataService(*this);
}

int DevDataService::dispatch()
{
    // Requests to any other path get HTTP 404 through the soap error field.
    if (std::strcmp(this->path, servicePath()) != 0)
        return this->error = 404;
    // The request element names the operation; keep it for the fault below.
    soap_peek_element(this);
    QString operation = QString::fromUtf8(this->tag);
    // Strips the namespace prefix: "ns1:GetProjects" becomes "GetProjects"; without a colon
    // indexOf gives -1, so the whole tag is kept.
    operation = operation.mid(operation.indexOf(QLatin1Char(':')) + 1);
    const int rc = DataService2SoapService::dispatch();
    if (rc == SOAP_NO_METHOD)
        return fault(QStringLiteral("%1 is not implemented by the local data service.").arg(operation));
    return rc;
}

int DevDataService::fault(const QString& message, bool log)
{
    if (log)
        std::fprintf(stderr, "devservice: %s\n", qPrintable(message));
    // The message is copied into soap-managed memory so it outlives the temporary QByteArray; the
    // returned fault code is passed straight back by callers.
    return soap_senderfault(soap_strdup(this, message.toUtf8().constData()), nullptr);
}

// Takes, and so removes, every fault queued for this operation and applies all of them. Delay and
// Soap11 act at once, the others only set flags in faults for later steps. Returns SOAP_OK, which
// is zero, so callers can write if (int rc = begin(...)).
int DevDataService::begin(const char* operation, Faults& faults)
{
    bool fail = false;
    for (const FaultInjector::Fault& f : m_Context.faults.take(QString::fromLatin1(operation))) {
        switch (f.mode) {
        case FaultInjector::Delay:
            // The fault argument is a delay in milliseconds.
            QThread::msleep(static_cast<unsigned long>(f.argument));
            break;
        case FaultInjector::Fail:
            fail = true;
            break;
        case FaultInjector::Soap11:
            soap_set_version(this, 1);
            break;
        case FaultInjector::Omit:
            faults.omit = true;
            break;
        case FaultInjector::Truncate:
            faults.truncate = true;
            break;
        case FaultInjector::Cut:
            faults.cut = true;
            break;
        case FaultInjector::Short:
            faults.shortPage = f.argument;
            break;
        case FaultInjector::Extra:
            faults.extra = f.argument;
            break;
        }
    }
    // Failure is raised only after the loop, so delays and other faults queued in the same batch
    // still take effect; it is not logged to stderr.
    if (fail)
        return fault(QStringLiteral("%1: injected failure").arg(QLatin1String(operation)), false);
    return SOAP_OK;
}

int DevDataService::checkAccount(const std::string* user, const std::string* password)
{
    // Both values must be present and equal the configured account and password exactly, case
    // included.
    if (!user || !password || fromStd(user) != m_Context.settings.account
        || fromStd(password) != m_Context.settings.password)
        return fault(QStringLiteral("The service account was not accepted."));
    return SOAP_OK;
}

// An empty or absent name means the master database. An unknown name sets status to a fault and
// returns an empty string, so callers must test status before using the result. A known name comes
// back in the catalog's own spelling.
QString DevDataService::database(const std::string* name, int& status)
{
    status = SOAP_OK;
    const QString requested = fromStd(name);
    if (requested.isEmpty())
        return DatabaseCatalog::masterName();
    if (!m_Context.catalog.contains(requested)) {
        status = fault(QStringLiteral("Database '%1' does not exist.").arg(requested));
        return QString();
    }
    return m_Context.catalog.canonicalName(requested);
}

bool DevDataService::openDatabase(SqliteConnection& db, const QString& name, bool writable)
{
    // Opens the catalog's file for the name, read-only unless writable is set.
    return db.open(m_Context.catalog.filePath(name), writable ? SqliteConnection::ReadWrite : SqliteConnection::ReadOnly);
}

std::string* DevDataService::text(const QString& value)
{
    std::string* s = soap_new_std__string(this);
    *s = value.toStdString();
    return s;
}

xsd__base64Binary* DevDataService::bytes(const QByteArray& value)
{
    xsd__base64Binary* b = soap_new_xsd__base64Binary(this);
    b->__size = value.size();
    // At least one byte is allocated so an empty value still has a buffer; the copy then moves
    // zero bytes.
    b->__ptr = static_cast<unsigned char*>(soap_malloc(this, static_cast<size_t>(qMax(1, value.size()))));
    std::memcpy(b->__ptr, value.constData(), static_cast<size_t>(value.size()));
    return b;
}

// Record faults act on the uncompressed page, before gzip; truncation must come after it, halving
// the compressed bytes (200 become 100) so the client receives a broken gzip stream.
xsd__base64Binary* DevDataService::page(PageWriter& writer, const Faults& faults)
{
    if (faults.extra > 0)
        writer.repeatLastRecord(faults.extra);
    if (faults.cut)
        writer.cutLastRecord();
    QByteArray zipped = PageWriter::gzip(writer.data());
    if (faults.truncate)
        zipped.truncate(zipped.size() / 2);
    return bytes(zipped);
}

// Returns the newest release from the master database, ordered by the four version fields, highest
// first.
int DevDataService::GetLastQuorvelGUIReleaseInfo(_ns1__GetLastQuorvelGUIReleaseInfo* request,
                                                 _ns1__GetLastQuorvelGUIReleaseInfoResponse& response)
{
    Faults faults;
    if (int rc = begin("GetLastQuorvelGUIReleaseInfo", faults))
        return rc;
    if (int rc = checkAccount(request->UserName, request->Password))
        return rc;
    SqliteConnection db;
    if (!openDatabase(db, DatabaseCatalog::masterName(), false))
        return fault(db.lastError());
    SqliteStatement st(db.handle(), QStringLiteral(
        "SELECT QuorvelGUIID, MajorVersion, MinorVersion, Build, Revision, SetupFile, ReleaseDateTime,"
        " ReleaseMessage, UpgradeSetupFile FROM QuorvelGUIRelease"
        " ORDER BY MajorVersion DESC, MinorVersion DESC, Build DESC, Revision DESC LIMIT 1"));
    // With no row and no SQL error the table is empty; otherwise the SQL error is reported.
    if (!st.next())
        return fault(st.error().isEmpty() ? QStringLiteral("No release is known.") : st.error());
    // With the omit fault the call succeeds but the result element stays unset.
    if (faults.omit)
        return SOAP_OK;
    ns1__QuorvelGUIReleaseInfo* info = soap_new_ns1__QuorvelGUIReleaseInfo(this);
    info->QuorvelGUIID = st.intValue(0);
    info->MajorVersion = st.intValue(1);
    info->MinorVersion = st.intValue(2);
    info->Build = st.intValue(3);
    info->Revision = st.intValue(4);
    info->SetupFile = text(st.textValue(5));
    // The stored UTC text becomes seconds since the epoch.
    info->ReleaseDateTime = static_cast<time_t>(fromIso(st.textValue(6)).toSecsSinceEpoch());
    info->ReleaseMessage = text(st.textValue(7));
    info->UpgradeSetupFile = text(st.textValue(8));
    response.GetLastQuorvelGUIReleaseInfoResult = info;
    return SOAP_OK;
}

// Collects the hashes of every authorised row with this user name; a database that fails to open
// gives an empty list, so nobody is authorised there.
QStringList DevDataService::userPasswordHashes(const QString& databaseName, const QString& userName)
{
    QStringList hashes;
    SqliteConnection db;
    if (!openDatabase(db, databaseName, false))
        return hashes;
    SqliteStatement st(db.handle(),
                       QStringLiteral("SELECT [Password] FROM [User] WHERE IsAuthorized = 1 AND UserName = ?1"));
    st.bind(1, userName);
    while (st.next())
        hashes.append(st.textValue(0));
    return hashes;
}

QStringList DevDataService::credentialFields(const xsd__base64Binary* content) const
{
    // The credential block: account, account password, user name, user
    // password and "QVX", scrambled and sent as Latin-1 bytes.
    const QStringList fields =
        ContentScrambler::unscrambleLatin1(contentBytes(content), m_Context.settings.passPhrase).split(QLatin1Char('\t'));
    // Any mismatch gives an empty list, which callers test with isEmpty().
    if (fields.size() != 5 || fields[0] != m_Context.settings.account || fields[1] != m_Context.settings.password
        || fields[4] != QLatin1String("QVX"))
        return QStringList();
    return fields;
}

// True as soon as any stored hash verifies the password.
bool DevDataService::isUserAuthorised(const QString& databaseName, const QString& userName, const QString& password)
{
    for (const QString& hash : userPasswordHashes(databaseName, userName)) {
        if (PasswordHash::verify(hash, password))
            return true;
    }
    return false;
}

// Credentials come from the scrambled content instead of the UserName and Password fields. The
// result is a flat list of id and name pairs, such as "3", "Alpha", "7", "Beta", holding only the
// active databases the user may open.
int DevDataService::GetDatabases(_ns1__GetDatabases* request, _ns1__GetDatabasesResponse& response)
{
    Faults faults;
    if (int rc = begin("GetDatabases", faults))
        return rc;
    const QStringList fields = credentialFields(request->content);
    if (fields.isEmpty())
        return fault(QStringLiteral("The service account was not accepted."));
    SqliteConnection master;
    if (!openDatabase(master, DatabaseCatalog::masterName(), false))
        return fault(master.lastError());
    SqliteStatement st(master.handle(),
                       QStringLiteral("SELECT databaseid, name FROM [database] WHERE IsActive = 1 ORDER BY databaseid"));
    ns1__ArrayOfString* list = soap_new_ns1__ArrayOfString(this);
    while (st.next()) {
        const QString name = st.textValue(1);
        // Skips names the catalog lacks and the master database itself, whatever its case.
        if (!m_Context.catalog.contains(name) || name.compare(DatabaseCatalog::masterName(), Qt::CaseInsensitive) == 0)
            continue;
        // The catalog's spelling locates the file, while the reply keeps the name as the master
        // table writes it.
        if (isUserAuthorised(m_Context.catalog.canonicalName(name), fields[2], fields[3])) {
            list->string.push_back(QString::number(st.intValue(0)).toStdString());
            list->string.push_back(name.toStdString());
        }
    }
    if (!faults.omit)
        response.GetDatabasesResult = list;
    return SOAP_OK;
}

namespace {

// Projects linked to the user ?1 through ProjectUser; GetNumberOfProjects and GetProjects both use
// it, so the count matches the list.
const char* const kProjectQuery =
    "SELECT p.ProjectID, p.[Name], p.nZoomSteps, p.IsActive, p.CoordinateSystemID, p.xmin, p.ymin, p.xmax, p.ymax"
    " FROM Project AS p WHERE p.ProjectID IN (SELECT ProjectID FROM ProjectUser WHERE UserID = ?1)"
    " ORDER BY p.ProjectID";

} // namespace

int DevDataService::GetNumberOfProjects(_ns1__GetNumberOfProjects* request,
                                        _ns1__GetNumberOfProjectsResponse& response)
{
    Faults faults;
    int rc = begin("GetNumberOfProjects", faults);
    // checkAccount runs only if begin returned zero; rc then holds whichever code failed first.
    if (rc || (rc = checkAccount(request->UserName, request->Password)))
        return rc;
    // database() writes its status into rc.
    const QString name = database(request->databaseName, rc);
    SqliteConnection db;
    if (rc)
        return rc;
    if (!openDatabase(db, name, false))
        return fault(db.lastError());
    // Wraps the project query as a subquery so the same filter is counted.
    SqliteStatement st(db.handle(), QStringLiteral("SELECT count(*) FROM (%1)").arg(QLatin1String(kProjectQuery)));
    st.bind(1, request->UserID);
    // count(*) always yields one row, so no row means the statement failed.
    if (!st.next())
        return fault(st.error());
    response.GetNumberOfProjectsResult = st.intValue(0);
    return SOAP_OK;
}

int DevDataService::GetProjects(_ns1__GetProjects* request, _ns1__GetProjectsResponse& response)
{
    Faults faults;
    int rc = begin("GetProjects", faults);
    if (rc || (rc = checkAccount(request->UserName, request->Password)))
        return rc;
    const QString name = database(request->databaseName, rc);
    SqliteConnection db;
    if (rc)
        return rc;
    if (!openDatabase(db, name, false))
        return fault(db.lastError());
    SqliteStatement st(db.handle(), QLatin1String(kProjectQuery));
    st.bind(1, request->UserID);
    ns1__ArrayOfProject* list = soap_new_ns1__ArrayOfProject(this);
    while (st.next()) {
        ns1__Project* p = soap_new_ns1__Project(this);
        p->ProjectID = st.intValue(0);
        p->Name = text(st.textValue(1));
        p->nZoomSteps = st.intValue(2);
        p->isActive = st.intValue(3);
        p->CoordinateSystemID = st.intValue(4);
        p->xmin = st.doubleValue(5);
        p->ymin = st.doubleValue(6);
        p->xmax = st.doubleValue(7);
        p->ymax = st.doubleValue(8);
        list->Project.push_back(p);
    }
    // next() also ends on an error, so the error text tells a failure from the end of the rows.
    if (!st.error().isEmpty())
        return fault(st.error());
    if (!faults.omit)
        response.GetProjectsResult = list;
    return SOAP_OK;
}

// On failure only the operation name goes to stderr, not the SQL; the fault carries the runner's
// error without a second log line.
int DevDataService::queryRows(const char* operation, const QString& sql, const std::string* databaseName, int nValues,
                              QStringList& rows)
{
    int rc = SOAP_OK;
    const QString name = database(databaseName, rc);
    if (rc)
        return rc;
    QString error;
    if (!m_Context.runner.query(sql, name, nValues, rows, error)) {
        std::fprintf(stderr, "devservice: %s: the SQL text was refused or failed\n", operation);
        return fault(error, false);
    }
    // Tile-server templates answer with devweb's address.
    for (QString& row : rows)
        row = m_Context.web.expand(row);
    return SOAP_OK;
}

// result is set only when the query succeeded.
int DevDataService::runQuery(const char* operation, const QString& sql, const std::string* databaseName, int nValues,
                             ns1__ArrayOfString*& result)
{
    QStringList rows;
    if (int rc = queryRows(operation, sql, databaseName, nValues, rows))
        return rc;
    result = soap_new_ns1__ArrayOfString(this);
    for (const QString& row : rows)
        result->string.push_back(row.toStdString());
    return SOAP_OK;
}

int DevDataService::getContent(_ns1__getContent* request, _ns1__getContentResponse& response)
{
    Faults faults;
    int rc = begin("getContent", faults);
    if (rc || (rc = checkAccount(request->UserName, request->Password)))
        return rc;
    // The SQL arrives scrambled as Latin-1 and is unscrambled with the configured pass phrase.
    const QString sql = ContentScrambler::unscrambleLatin1(contentBytes(request->content), m_Context.settings.passPhrase);
    // Logged before running, so refused or failing SQL is still recorded.
    m_Context.requests.append(QStringLiteral("getContent"), sql);
    ns1__ArrayOfString* rows = nullptr;
    if ((rc = runQuery("getContent", sql, request->databaseName, request->nValues, rows)))
        return rc;
    if (!faults.omit)
        response.getContentResult = rows;
    return SOAP_OK;
}

int DevDataService::getContentClearCode(_ns1__getContentClearCode* request,
                                        _ns1__getContentClearCodeResponse& response)
{
    Faults faults;
    int rc = begin("getContentClearCode", faults);
    if (rc || (rc = checkAccount(request->UserName, request->Password)))
        return rc;
    const QByteArray utf8 = contentBytes(request->content);
    // Here the content is plain UTF-8 SQL, not scrambled.
    const QString sql = QString::fromUtf8(utf8.constData(), utf8.size());
    m_Context.requests.append(QStringLiteral("getContentClearCode"), sql);
    ns1__ArrayOfString* rows = nullptr;
    if ((rc = runQuery("getContentClearCode", sql, request->databaseName, request->nValues, rows)))
        return rc;
    if (!faults.omit)
        response.getContentClearCodeResult = rows;
    return SOAP_OK;
}

int DevDataService::ExecuteNonQuery3UTF(_ns1__ExecuteNonQuery3UTF* request,
                                        _ns1__ExecuteNonQuery3UTFResponse& response)
{
    Faults faults;
    QString name;
    if (int rc = beginOnDatabase("ExecuteNonQuery3UTF", request, faults, name))
        return rc;
    // Unscrambled as UTF-8, unlike getContent's Latin-1.
    const QString sql = ContentScrambler::unscrambleUtf8(contentBytes(request->content), m_Context.settings.passPhrase);
    m_Context.requests.append(QStringLiteral("ExecuteNonQuery3UTF"), sql);
    int changed = 0;
    QString error;
    ns1__executionResult* result = soap_new_ns1__executionResult(this);
    result->successful =
        userMayRun(sql, name, request->UserID, error) && m_Context.runner.execute(sql, name, changed, error);
    // A failure is reported inside the result, with zero rows, rather than as a SOAP fault.
    result->numberOfRowAffected = result->successful ? changed : 0;
    if (!result->successful) {
        std::fprintf(stderr, "devservice: ExecuteNonQuery3UTF: the SQL text was refused or failed\n");
        result->errorMessage = text(error);
    }
    if (!faults.omit)
        response.ExecuteNonQuery3UTFResult = result;
    return SOAP_OK;
}

// Appends a row to the master's RunTimeLog, opened writable. The timestamp is UTC in the format
// fromIso reads. A null computer name or address leaves its parameter unbound, which SQLite reads
// as NULL.
int DevDataService::storeLog(const QString& message, int userID, const std::string* databaseName,
                             const std::string* computerName, const std::string* computerAddress)
{
    SqliteConnection db;
    if (!openDatabase(db, DatabaseCatalog::masterName(), true))
        return fault(db.lastError());
    SqliteStatement st(db.handle(), QStringLiteral(
        "INSERT INTO RunTimeLog (LogDateTime, UserID, DatabaseName, LogMessage, ClientComputerName, ClientComputerIP)"
        " VALUES (?1, ?2, ?3, ?4, ?5, ?6)"));
    st.bind(1, QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    st.bind(2, userID);
    st.bind(3, fromStd(databaseName));
    st.bind(4, message);
    if (computerName)
        st.bind(5, fromStd(computerName));
    if (computerAddress)
        st.bind(6, fromStd(computerAddress));
    if (!st.run())
        return fault(st.error());
    return SOAP_OK;
}

int DevDataService::StoreRunTimeLog(_ns1__StoreRunTimeLog* request, _ns1__StoreRunTimeLogResponse&)
{
    Faults faults;
    int rc = begin("StoreRunTimeLog", faults);
    if (rc || (rc = checkAccount(request->UserName, request->Password)))
        return rc;
    // The plain variant has no client computer details.
    return storeLog(fromStd(request->logMessage), request->UserID, request->databaseName, nullptr, nullptr);
}

int DevDataService::StoreRunTimeLogEx(_ns1__StoreRunTimeLogEx* request, _ns1__StoreRunTimeLogExResponse&)
{
    Faults faults;
    int rc = begin("StoreRunTimeLogEx", faults);
    if (rc || (rc = checkAccount(request->UserName, request->Password)))
        return rc;
    return storeLog(fromStd(request->logMessage), request->UserID, request->databaseName, request->clientComputerName,
                    request->clientComputerIP);
}

int DevDataService::removeFile(_ns1__removeFile* request, _ns1__removeFileResponse& response)
{
    Faults faults;
    int rc = begin("removeFile", faults);
    if (rc || (rc = checkAccount(request->UserName, request->Password)))
        return rc;
    // An empty path means the request named no existing file of the store.
    const QString path = m_Context.store.existingFile(fromStd(request->filePath));
    if (path.isEmpty())
        return fault(QStringLiteral("removeFile: the path names no file of the file store."));
    // The result is QFile::remove's own success flag.
    response.removeFileResult = QFile::remove(path);
    return SOAP_OK;
}

int DevDataService::downloadFileGZip(_ns1__downloadFileGZip* request, _ns1__downloadFileGZipResponse& response)
{
    Faults faults;
    int rc = begin("downloadFileGZip", faults);
    if (rc || (rc = checkAccount(request->UserName, request->Password)))
        return rc;
    const QString path = m_Context.store.existingFile(fromStd(request->fromPath));
    if (path.isEmpty())
        return fault(QStringLiteral("downloadFileGZip: the path names no file of the file store."));
    // Checked before the chunk size is used as a divisor and before a negative offset could be
    // formed.
    if (request->requestedChunkSize < 1 || request->chunkNumber < 0)
        return fault(QStringLiteral("downloadFileGZip: invalid chunk."));
    m_Context.requests.append(QStringLiteral("downloadFileGZip"), QStringLiteral("%1 %2 %3")
                                                                      .arg(fromStd(request->fromPath))
                                                                      .arg(request->chunkNumber)
                                                                      .arg(request->requestedChunkSize));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fault(QStringLiteral("downloadFileGZip: the file cannot be read."));
    const qint64 length = file.size();
    // Widened before multiplying so a large chunk number cannot overflow int.
    const qint64 offset = static_cast<qint64>(request->chunkNumber) * request->requestedChunkSize;
    QByteArray chunk;
    // An offset at or past the end, or a failed seek, leaves the chunk empty instead of raising a
    // fault. For a 2500-byte file and chunk size 1000, chunk 2 reads 500 bytes and chunk 3 reads
    // none.
    if (offset < length && file.seek(offset))
        chunk = file.read(request->requestedChunkSize);
    PageWriter writer;
    // The record holds the chunk size, target and source paths, file length, chunk count, chunk
    // number and the bytes, in that order.
    writer.beginRecord();
    writer.writeInt32(chunk.size());
    writer.writeText(fromStd(request->toPath));
    writer.writeText(fromStd(request->fromPath));
    writer.writeInt64(length);
    // Rounds up: (2500 + 999) / 1000 gives 3 chunks.
    writer.writeInt32(static_cast<qint32>((length + request->requestedChunkSize - 1) / request->requestedChunkSize));
    writer.writeInt32(request->chunkNumber);
    writer.writeBytes(chunk);
    if (!faults.omit)
        response.downloadFileGZipResult = page(writer, faults);
    return SOAP_OK;
}
