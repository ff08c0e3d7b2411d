// Remote SQL: queries and commands that the data service runs on the current database, and the
// removal of a file of its store.
#include "app/XUtility.h"

#include "app/GAppData.h"
#include "app/ServiceCredentials.h"
#include "app/XPrompt.h"
#include "service/ServiceAttempt.h"
#include "service/ServiceCallScope.h"
#include "service/ServiceProxies.h"
#include "service/ServiceSettings.h"

#include "soapDataService2SoapProxy.h"

namespace {

// Longer texts may travel in clear when the caller allows it.
constexpr int ClearCodeLength = 100;
// Returned by getWQStandardThreshold when no single numeric threshold is found.
constexpr double NoData = -999999.0;

// Out-parameters here are optional; a null pointer is skipped.
void setFlag(bool* flag, bool value)
{
    if (flag)
        *flag = value;
}

void setText(QString* text, const QString& value)
{
    if (text)
        *text = value;
}

// A content element over the bytes, which must outlive the call.
xsd__base64Binary contentOf(QByteArray& bytes)
{
    // The block points into the bytes without copying them, so each caller declares its QByteArray
    // in the same scope as the block and leaves it unchanged until the call returns.
    xsd__base64Binary block;
    block.__ptr = reinterpret_cast<unsigned char*>(bytes.data());
    block.__size = bytes.size();
    return block;
}

// A null list gives no rows, so a response without a result reads as an empty answer rather than a
// failure.
QStringList rowsOf(const ns1__ArrayOfString* list)
{
    QStringList rows;
    if (list) {
        for (const std::string& row : list->string)
            rows.append(QString::fromStdString(row));
    }
    return rows;
}

bool isLatin1(const QString& text)
{
    // Tests UTF-16 code units, so any character above 0xFF, including surrogate pairs, fails.
    for (const QChar c : text) {
        if (c.unicode() > 0xFF)
            return false;
    }
    return true;
}

QString unansweredText()
{
    return QStringLiteral("The data service did not run the SQL text.");
}

} // namespace

// Chooses the route. With allowClearCode set, a 150-character ASCII query or any non-ASCII query
// goes through getContentClearCode, while a 50-character ASCII query is scrambled. Without
// allowClearCode, non-ASCII text fails with ok set to false.
QStringList XUtility::getContent(const QString& sql, int nValues, bool allowClearCode, bool* ok, QString* error)
{
    // ok starts true, so blank SQL returns no rows and still reports success.
    setFlag(ok, true);
    if (allowClearCode && (sql.size() > ClearCodeLength || !isScramblable(sql))) {
        bool answered = true;
        const QStringList rows = getContentClearCode(sql, nValues, &answered);
        setFlag(ok, answered);
        if (!answered)
            setText(error, unansweredText());
        return rows;
    }
    if (sql.simplified().isEmpty())
        return QStringList();
    if (!isScramblable(sql)) {
        // The scrambled form would turn these characters into others.
        setFlag(ok, false);
        setText(error, QStringLiteral("The SQL text holds characters outside ASCII and cannot be sent scrambled."));
        return QStringList();
    }

    // Scrambles with the service pass phrase and sends Latin-1 bytes; the ASCII check above keeps
    // those bytes one per character.
    QByteArray bytes = latin1Content(scrambleText(sql, ServiceSettings::passPhrase()));
    xsd__base64Binary content = contentOf(bytes);
    ServiceCredentials credentials;
    DataService2SoapProxy& proxy = ServiceProxies::forCurrentThread();
    QStringList rows;
    // rows is filled only by an attempt whose call returned SOAP_OK. On failure, ok is false and
    // the rows stay empty.
    const bool answered = ServiceAttempt::run("getContent", [&]() {
        ServiceCallScope scope(proxy);
        _ns1__getContent request;
        request.content = &content;
        request.nValues = nValues;
        credentials.fill(request);
        _ns1__getContentResponse response;
        if (proxy.getContent(&request, response) != SOAP_OK)
            return false;
        rows = rowsOf(response.getContentResult);
        return true;
    });
    setFlag(ok, answered);
    if (!answered)
        setText(error, unansweredText());
    return rows;
}

// Sends the SQL as unscrambled UTF-8. No error text is produced; only ok reports failure.
QStringList XUtility::getContentClearCode(const QString& sql, int nValues, bool* ok)
{
    setFlag(ok, true);
    if (sql.simplified().isEmpty())
        return QStringList();

    QByteArray bytes = utf8Content(sql);
    xsd__base64Binary content = contentOf(bytes);
    ServiceCredentials credentials;
    DataService2SoapProxy& proxy = ServiceProxies::forCurrentThread();
    QStringList rows;
    const bool answered = ServiceAttempt::run("getContentClearCode", [&]() {
        ServiceCallScope scope(proxy);
        _ns1__getContentClearCode request;
        request.content = &content;
        request.nValues = nValues;
        credentials.fill(request);
        _ns1__getContentClearCodeResponse response;
        if (proxy.getContentClearCode(&request, response) != SOAP_OK)
            return false;
        rows = rowsOf(response.getContentClearCodeResult);
        return true;
    });
    setFlag(ok, answered);
    return rows;
}

QString XUtility::getScalar(const QString& sql, bool* ok)
{
    // Always allows the clear route and returns the first row. An empty QString means there were
    // no rows or the call failed.
    const QStringList rows = getContent(sql, 1, true, ok);
    return rows.isEmpty() ? QString() : rows.first();
}

int XUtility::getScalarInt(const QString& sql, bool* ok)
{
    setFlag(ok, true);
    // Blank SQL gives -1 with ok left true, so -1 alone does not signal failure.
    if (sql.simplified().isEmpty())
        return -1;
    const QString scalar = getScalar(sql, ok);
    // An empty result also gives -1. Non-numeric text gives 0 through toInt.
    return scalar.isEmpty() ? -1 : scalar.toInt();
}

int XUtility::executeNonQuery(const QString& sql, QString* error)
{
    if (sql.simplified().isEmpty())
        return 0;
    if (!isLatin1(sql)) {
        // Such characters have no Latin-1 code and would reach the service as other characters.
        setText(error, QStringLiteral("The SQL text holds characters beyond Latin-1 and cannot be sent scrambled."));
        return -1;
    }

    // Unlike getContent, the scrambled text travels as UTF-8 bytes to the ExecuteNonQuery3UTF
    // operation.
    QByteArray bytes = utf8Content(scrambleText(sql, ServiceSettings::passPhrase()));
    xsd__base64Binary content = contentOf(bytes);
    ServiceCredentials credentials;
    DataService2SoapProxy& proxy = ServiceProxies::forCurrentThread();
    int changed = -1;
    const bool done = ServiceAttempt::run("ExecuteNonQuery3UTF", [&]() {
        ServiceCallScope scope(proxy);
        _ns1__ExecuteNonQuery3UTF request;
        request.content = &content;
        credentials.fill(request);
        _ns1__ExecuteNonQuery3UTFResponse response;
        // A missing result or a result marked unsuccessful counts as a failure, just like a SOAP
        // error.
        if (proxy.ExecuteNonQuery3UTF(&request, response) != SOAP_OK || !response.ExecuteNonQuery3UTFResult
            || !response.ExecuteNonQuery3UTFResult->successful)
            return false;
        changed = response.ExecuteNonQuery3UTFResult->numberOfRowAffected;
        return true;
    });
    if (!done)
        setText(error, unansweredText());
    // Returns the affected row count: 0 for blank SQL or no matched rows, and -1 for refused text
    // or a failed call.
    return done ? changed : -1;
}

bool XUtility::updateRecord(const QString& table, const QString& column, const QString& value,
                            const QString& condition, bool showError)
{
    bool cursorSet = setWaitCursor();
    // The text NULL passes unquoted so the column becomes SQL NULL; other values are quoted.
    // condition is appended as is, so it must begin with a space. For example, Site, Name, O'Hare
    // and " where ID = 3" give update Site set Name = 'O''Hare' where ID = 3.
    const QString assigned = value == QLatin1String("NULL") ? value : sqlString(value);
    const int changed = executeNonQuery(QStringLiteral("update ") + table + QStringLiteral(" set ") + column
                                        + QStringLiteral(" = ") + assigned + condition);
    restoreCursor(cursorSet);
    // Zero affected rows counts as failure, just like an error.
    if (changed > 0)
        return true;
    if (showError) {
        XPrompt::critical(GAppData::dialogParent(),
                          GAppData::applicationName(),
                          QStringLiteral("Failed to update a record of the ") + table + QStringLiteral(" table"));
    }
    return false;
}

double XUtility::getWQStandardThreshold(int analyteId, int wqStandardId)
{
    const QStringList rows = getContent(QStringLiteral("Select ThresholdValue from WQStandardValue where "
                                                       "WQStandardID = %1 and IsUpperLimit = 1 and AnalyteID = %2")
                                            .arg(wqStandardId)
                                            .arg(analyteId),
                                        1, true);
    // No rows or several rows both give NoData.
    if (rows.size() != 1)
        return NoData;
    // A stored NULL comes back as an empty text: no threshold rather than a threshold of 0.
    bool isNumber = false;
    const double value = rows.first().toDouble(&isNumber);
    return isNumber ? value : NoData;
}

bool XUtility::removeFile(const QString& filePath)
{
    // True only when the service answered and also reported the file removed.
    std::string path = filePath.toStdString();
    ServiceCredentials credentials;
    DataService2SoapProxy& proxy = ServiceProxies::forCurrentThread();
    bool removed = false;
    const bool answered = ServiceAttempt::run("removeFile", [&]() {
        ServiceCallScope scope(proxy);
        _ns1__removeFile request;
        request.filePath = &path;
        credentials.fill(request);
        _ns1__removeFileResponse response;
        if (proxy.removeFile(&request, response) != SOAP_OK)
            return false;
        removed = response.removeFileResult;
        return true;
    });
    return answered && removed;
}

// Doubles each single quote and wraps the result in quotes, so it's becomes 'it''s'.
QString XUtility::sqlString(const QString& text)
{
    QString doubled = text;
    doubled.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

// For example, {3, 7} gives 3,7, and an empty list gives an empty string.
QString XUtility::sqlIntegerList(const QList<int>& values)
{
    QStringList texts;
    texts.reserve(values.size());
    for (int value : values)
        texts.append(QString::number(value));
    return texts.join(QLatin1Char(','));
}
