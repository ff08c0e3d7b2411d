// The lookup-list operations: the rows of an SQL text as a list of strings, or as ID and name pairs
// (with the content of a symbol file each) in a compressed page.
#include "devservice/DevDataService.h"

#include <QFile>

#include "devservice/DevServiceContext.h"
#include "devservice/PageWriter.h"

namespace {

// A missing string gives a null QString, which is logged and run as is.
QString listText(const std::string* text)
{
    return text ? QString::fromStdString(*text) : QString();
}

// The content of a store file, empty when the path names none.
QByteArray storeFile(const FileStore& store, const QString& path)
{
    // existingFile gives an empty name when the store has no such file. That name, or a file that
    // will not open, gives empty content.
    QFile file(store.existingFile(path));
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

} // namespace

// queryRows gives one string per row, and the loop splits it at TABs: ID, then name, then the
// symbol path when symbols is set. Example: "12\tRiver\tsym/a.png" has TABs at 2 and 8, giving ID
// "12", name "River" and path "sym/a.png".
int DevDataService::listPage(const char* operation, const QString& sql, const std::string* databaseName, bool symbols,
                             const Faults& faults, xsd__base64Binary*& page)
{
    QStringList rows;
    if (int rc = queryRows(operation, sql, databaseName, symbols ? 3 : 2, rows))
        return rc;
    PageWriter writer;
    for (const QString& row : rows) {
        // The ID never holds a TAB; the name may, and the symbol path follows the last one.
        const int first = row.indexOf(QLatin1Char('\t'));
        // Without symbols everything after the first TAB is the name.
        const int last = symbols ? row.lastIndexOf(QLatin1Char('\t')) : row.size();
        writer.beginRecord();
        writer.writeText(first < 0 ? row : row.left(first));
        // A row with no TAB, or with symbols and only one TAB, gets an empty name.
        writer.writeText(first < 0 || last <= first ? QString() : row.mid(first + 1, last - first - 1));
        if (symbols)
            writer.writeBytes(last > first ? storeFile(m_Context.store, row.mid(last + 1)) : QByteArray());
    }
    if (!faults.omit)
        page = this->page(writer, faults);
    return SOAP_OK;
}

// Only sql1 is run. sql2 is logged but not used.
int DevDataService::GetList(_ns1__GetList* request, _ns1__GetListResponse& response)
{
    Faults faults;
    int rc = begin("GetList", faults);
    if (rc || (rc = checkAccount(request->UserName, request->Password)))
        return rc;
    const QString sql1 = listText(request->sql1);
    m_Context.requests.append(QStringLiteral("GetList"), sql1);
    m_Context.requests.append(QStringLiteral("GetList"), listText(request->sql2));
    // One string per row: its first value.
    ns1__ArrayOfString* rows = nullptr;
    // Asks for one column, so each row gives one string.
    if ((rc = runQuery("GetList", sql1, request->databaseName, 1, rows)))
        return rc;
    if (!faults.omit)
        response.GetListResult = rows;
    return SOAP_OK;
}

int DevDataService::GetMappedList2GZip(_ns1__GetMappedList2GZip* request, _ns1__GetMappedList2GZipResponse& response)
{
    Faults faults;
    int rc = begin("GetMappedList2GZip", faults);
    if (rc || (rc = checkAccount(request->UserName, request->Password)))
        return rc;
    const QString sql = listText(request->sql);
    m_Context.requests.append(QStringLiteral("GetMappedList2GZip"), sql);
    // The same as GetMappedListwithSymbolGZip but without the symbol column.
    return listPage("GetMappedList2GZip", sql, request->databaseName, false, faults,
                    response.GetMappedList2GZipResult);
}

int DevDataService::GetMappedListwithSymbolGZip(_ns1__GetMappedListwithSymbolGZip* request,
                                                _ns1__GetMappedListwithSymbolGZipResponse& response)
{
    Faults faults;
    int rc = begin("GetMappedListwithSymbolGZip", faults);
    if (rc || (rc = checkAccount(request->UserName, request->Password)))
        return rc;
    const QString sql = listText(request->sql);
    m_Context.requests.append(QStringLiteral("GetMappedListwithSymbolGZip"), sql);
    // Asks for three columns and sends each row's symbol file content.
    return listPage("GetMappedListwithSymbolGZip", sql, request->databaseName, true, faults,
                    response.GetMappedListwithSymbolGZipResult);
}

int DevDataService::GetMappedListGZip(_ns1__GetMappedListGZip* request, _ns1__GetMappedListGZipResponse& response)
{
    Faults faults;
    int rc = begin("GetMappedListGZip", faults);
    if (rc || (rc = checkAccount(request->UserName, request->Password)))
        return rc;
    const QString sql1 = listText(request->sql1);
    m_Context.requests.append(QStringLiteral("GetMappedListGZip"), sql1);
    m_Context.requests.append(QStringLiteral("GetMappedListGZip"), listText(request->sql2));
    // Like GetList, it logs sql2 but only pages sql1.
    return listPage("GetMappedListGZip", sql1, request->databaseName, false, faults, response.GetMappedListGZipResult);
}
