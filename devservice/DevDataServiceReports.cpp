// Server reports: the report definitions of a project, and reports rendered from the request's
// parameters as a small CSV or PDF file in the file store, or "sent" by e-mail.
#include "devservice/DevDataService.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryFile>

#include "devservice/DevServiceContext.h"
#include "devservice/SqliteConnection.h"
#include "devservice/SqliteStatement.h"

namespace {

// The largest page of report definitions the service sends, whatever a request asks for.
const int kMaxReports = 1000;

// A null text becomes an empty QString, so an absent report path, parameter list, format or
// recipient list reads as empty text.
QString reportText(const std::string* text)
{
    return text ? QString::fromStdString(*text) : QString();
}

// Only a field holding a comma, a double quote or a line feed is quoted, and each inner quote is
// doubled. For example, say "hi", now becomes "say ""hi"", now", while plain text passes
// unchanged.
QString csvField(const QString& text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Each row becomes one UTF-8 line of fields joined by commas and ended by CR LF. Rows may have
// different numbers of fields, as the one-field title row does, and an empty row list gives an
// empty array.
QByteArray csvDocument(const QList<QStringList>& rows)
{
    QByteArray out;
    for (const QStringList& row : rows) {
        QStringList fields;
        for (const QString& field : row)
            fields.append(csvField(field));
        out += fields.join(QLatin1Char(',')).toUtf8() + "\r\n";
    }
    return out;
}

// A one-page PDF with the rows as lines of text in Helvetica (Latin-1; other characters become "?").
QByteArray pdfDocument(const QList<QStringList>& rows)
{
    // The text object selects font F1 at 10 points, starts at x 50, y 800 and sets a leading of
    // 14, so each T* after a line moves down 14 points.
    QByteArray text = "BT /F1 10 Tf 50 800 Td 14 TL\n";
    int lines = 0;
    for (const QStringList& row : rows) {
        // Rows past the 52nd are dropped without notice. The 52nd line sits at 800 − 51 × 14 = 86
        // points on the 842-point-high page.
        if (++lines > 52)
            break;
        QByteArray line = row.join(QStringLiteral("   ")).toLatin1();
        // Backslashes are escaped before the parentheses. In the other order, the backslashes
        // added before "(" and ")" would be doubled again, and the bare parenthesis left behind
        // would end the PDF string early.
        line.replace('\\', "\\\\").replace('(', "\\(").replace(')', "\\)");
        text += "(" + line + ") Tj T*\n";
    }
    text += "ET\n";
    // Objects are numbered by their place in this list, from 1 to 5: catalog, page tree, page,
    // content stream and font. The references "2 0 R", "3 0 R", "4 0 R" and "5 0 R" rely on that
    // order. The stream's /Length is the byte count of text.
    const QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R"
        " /Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + QByteArray::number(text.size()) + " >>\nstream\n" + text + "endstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
    // The header is 9 bytes, so object 1 starts at offset 9.
    QByteArray pdf = "%PDF-1.4\n";
    QList<int> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        // Each offset is taken before its object is appended, so it points at the "n 0 obj" line
        // as the cross-reference table needs.
        offsets.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    // The byte offset of the "xref" keyword, which the startxref value at the end points to.
    const int xref = pdf.size();
    // One subsection starts at object 0 and has objects.size() + 1 = 6 entries. Entry 0 is the
    // free head, and every entry is exactly 20 bytes including the space before the line feed.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    // Each offset is padded to ten digits with generation 0, so the first object, at 9, becomes
    // "0000000009 00000 n ".
    for (int offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    // /Size counts the free entry too (6), and /Root names the catalog, object 1.
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
        + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// The ids of a list value "1,2,3"; false when an item is no integer.
bool idList(const QString& value, QList<int>& ids)
{
    // SkipEmptyParts lets "1,,2," give 1 and 2, and lets an empty value give no ids and true.
    // Items are trimmed, so " 3" reads as 3. An item such as "x" still appends 0 before false is
    // returned, so the list is meant for use only on true.
    for (const QString& item : value.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        ids.append(item.trimmed().toInt(&ok));
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

// Sends one page of the report definitions linked to the project through ProjectReport. They are
// ordered by ReportID so that successive offsets neither overlap nor skip.
int DevDataService::getReports(_ns1__getReports* request, _ns1__getReportsResponse& response)
{
    Faults faults;
    QString name;
    if (int rc = beginOnDatabase("getReports", request, faults, name))
        return rc;
    // A page size of zero is refused here. The check comes before the request is recorded, so a
    // refused page is not appended to m_Context.requests.
    if (request->startingRecord < 0 || request->requestedChunkSize < 1)
        return fault(QStringLiteral("getReports: invalid page."));
    m_Context.requests.append(QStringLiteral("getReports"), QStringLiteral("%1 %2 %3")
                                                                .arg(request->ProjectID)
                                                                .arg(request->startingRecord)
                                                                .arg(request->requestedChunkSize));
    SqliteConnection db;
    if (!openDatabase(db, name, false))
        return fault(db.lastError());
    SqliteStatement st(db.handle(), QStringLiteral(
        "SELECT r.ReportID, r.GUID, r.ReportName, r.ReportPath, r.ReportType, r.NeedWells, r.NeedStations,"
        " r.NeedDatetime, r.NeedAliasSourceID, r.NeedWellReferenceType, r.NeedAnalyteIDsGW, r.NeedAnalyteIDsSW,"
        " r.comments, r.OrderByFields FROM Report AS r JOIN ProjectReport AS p ON p.ReportID = r.ReportID"
        " WHERE p.ProjectID = ?1 ORDER BY r.ReportID LIMIT ?2 OFFSET ?3"));
    st.bind(1, request->ProjectID);
    // For example, a request for 5000 reads 1000. A shortPage of 3 from the faults cuts that to 3,
    // and a shortPage of 0 gives an empty page; a negative shortPage leaves the limit alone.
    int limit = qMin(request->requestedChunkSize, kMaxReports);
    if (faults.shortPage >= 0)
        limit = qMin(limit, faults.shortPage);
    st.bind(2, limit);
    st.bind(3, request->startingRecord);
    // The list is made even when no row matches, so an empty page still sends an empty array.
    ns1__ArrayOfReport* list = soap_new_ns1__ArrayOfReport(this);
    while (st.next()) {
        ns1__Report* r = soap_new_ns1__Report(this);
        r->ReportID = st.intValue(0);
        r->GUID = text(st.textValue(1));
        r->ReportName = text(st.textValue(2));
        r->ReportPath = text(st.textValue(3));
        r->ReportType = st.intValue(4);
        r->NeedWells = st.intValue(5);
        r->NeedStations = st.intValue(6);
        r->NeedDatetime = st.intValue(7);
        r->NeedAliasSourceID = st.intValue(8);
        r->NeedWellReferenceType = st.intValue(9);
        r->NeedAnalyteIDsGW = st.intValue(10);
        r->NeedAnalyteIDsSW = st.intValue(11);
        r->comments = text(st.textValue(12));
        r->OrderByFields = text(st.textValue(13));
        list->Report.push_back(r);
    }
    // next() stops both at the end and on an error, so the error is checked after the loop. An
    // error refuses the whole page rather than sending the rows read so far.
    if (!st.error().isEmpty())
        return fault(st.error());
    // With omit set, the page is read but the result is left unset.
    if (!faults.omit)
        response.getReportsResult = list;
    return SOAP_OK;
}

// Fills rows with the report's name, a Parameter/Value header and one row per parameter. When the
// parameters name wells or stations, it adds a table of ids with names. For example, names
// "WellIDs;Year" with values "4,7;2020" give [name], [Parameter, Value], [WellIDs, 4,7], [Year,
// 2020], [WellID, Name], [4, …] and [7, …].
int DevDataService::reportRows(const std::string* databaseName, const std::string* reportPath,
                               const std::string* parameterNames, const std::string* parameterValues,
                               QString& reportName, QList<QStringList>& rows)
{
    int rc = SOAP_OK;
    // database sets rc when the name cannot be resolved, and name is used only while rc stays
    // zero.
    const QString name = database(databaseName, rc);
    if (rc)
        return rc;
    SqliteConnection db;
    if (!openDatabase(db, name, false))
        return fault(db.lastError());
    SqliteStatement report(db.handle(), QStringLiteral("SELECT ReportName FROM Report WHERE ReportPath = ?1"));
    report.bind(1, reportText(reportPath));
    if (!report.next())
        return fault(QStringLiteral("The report server knows no report at this path."));
    // Only the first matching row is read, and the path must match exactly.
    reportName = report.textValue(0);

    // Splitting keeps empty parts, so absent names and absent values each give one empty item and
    // still match in size. "a;b" against "1" is refused below.
    const QStringList names = reportText(parameterNames).split(QLatin1Char(';'));
    const QStringList values = reportText(parameterValues).split(QLatin1Char(';'));
    if (names.size() != values.size())
        return fault(QStringLiteral("The report parameters' names and values do not match."));
    rows.append({reportName});
    rows.append({QStringLiteral("Parameter"), QStringLiteral("Value")});
    for (int i = 0; i < names.size(); ++i)
        rows.append({names[i], values[i]});

    // The wells or stations the report names, with their names.
    const int wells = names.indexOf(QStringLiteral("WellIDs"));
    // indexOf finds only the first exact spelling. When both names appear, WellIDs wins and
    // StationIDs stays only a parameter row.
    const int stations = names.indexOf(QStringLiteral("StationIDs"));
    if (wells < 0 && stations < 0)
        return SOAP_OK;
    QList<int> ids;
    // The index is valid in values because names and values were checked to be of equal size.
    if (!idList(values[wells >= 0 ? wells : stations], ids))
        return fault(QStringLiteral("The report parameter %1 holds no list of ids.")
                         .arg(wells >= 0 ? QStringLiteral("WellIDs") : QStringLiteral("StationIDs")));
    // One statement serves every id: it is bound, stepped once and reset for each id.
    SqliteStatement site(db.handle(), wells >= 0 ? QStringLiteral("SELECT WellName FROM Well WHERE WellID = ?1")
                                                 : QStringLiteral("SELECT [Name] FROM SWStation WHERE SWStationID = ?1"));
    rows.append({wells >= 0 ? QStringLiteral("WellID") : QStringLiteral("StationID"), QStringLiteral("Name")});
    for (int id : ids) {
        site.bind(1, id);
        // An id with no well or station gets an empty name instead of a refusal.
        rows.append({QString::number(id), site.next() ? site.textValue(0) : QString()});
        // The reset returns the statement to its start, so the next id can be bound and run.
        site.reset();
    }
    return SOAP_OK;
}

// Checks the account and accepts only two formats. It then builds the rows with reportRows and
// writes them to a new file under the store's Reports folder. The answer gives that file's path
// relative to the store and its length.
int DevDataService::createReportFile(_ns1__createReportFile* request, _ns1__createReportFileResponse& response)
{
    Faults faults;
    int rc = begin("createReportFile", faults);
    // checkAccount runs only when begin returned 0, and its code is kept in rc.
    if (rc || (rc = checkAccount(request->UserName, request->Password)))
        return rc;
    const QString format = reportText(request->format);
    m_Context.requests.append(QStringLiteral("createReportFile"), format);
    // Formats are compared exactly, so "pdf", or "CSV" alone, is refused.
    const bool pdf = format == QLatin1String("PDF");
    if (!pdf && format != QLatin1String("CSV (COMMA DELIMITED)"))
        return fault(QStringLiteral("The local data service renders reports as PDF or CSV only."));
    QString reportName;
    QList<QStringList> rows;
    if ((rc = reportRows(request->databaseName, request->reportPath, request->parameterNames,
                         request->parameterValues, reportName, rows)))
        return rc;

    // A file of its own in the store's report folder, named after the report.
    const QString folder = m_Context.store.folder() + QStringLiteral("/Reports");
    // The result is not checked, so a folder that cannot be made shows up as the open failure
    // below.
    QDir().mkpath(folder);
    // remove changes reportName itself and drops every character but ASCII letters and digits.
    // "Water Levels (2)" gives "WaterLevels2", and a name with none of them gives a file named "_"
    // plus the unique part.
    const QString base = reportName.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")));
    // QTemporaryFile replaces the XXXXXX with characters that make the name unique in the folder
    // and keeps the extension after them. Repeated runs of one report therefore never overwrite
    // each other.
    QTemporaryFile file(folder + QLatin1Char('/') + base + QStringLiteral("_XXXXXX") + (pdf ? ".pdf" : ".csv"));
    // Without this, the file would be deleted when file goes out of scope at the end of the call.
    file.setAutoRemove(false);
    // The content is built before the file opens, so its size is known for the write check and for
    // the answer.
    const QByteArray content = pdf ? pdfDocument(rows) : csvDocument(rows);
    // Asking for the name gives the file its name in the folder (it may be unnamed until then).
    if (!file.open() || file.fileName().isEmpty() || file.write(content) != content.size())
        return fault(QStringLiteral("The report file cannot be written."));
    // Only the name, without the folder, is kept, so the path in the answer is relative to the
    // store.
    const QString fileName = QFileInfo(file.fileName()).fileName();
    // Closing flushes the written bytes before the answer is built.
    file.close();

    // With omit set, the file is still written but no details are sent.
    if (faults.omit)
        return SOAP_OK;
    ns1__fileDetails* details = soap_new_ns1__fileDetails(this);
    details->fromPath = text(QStringLiteral("Reports/") + fileName);
    // The length in bytes of what was written.
    details->fileLength = content.size();
    response.createReportFileResult = details;
    return SOAP_OK;
}

// Builds the report rows only to check the account, the report and its parameters; no file is
// written. The result is true when the recipient list holds at least one item and every
// comma-separated item is an address.
int DevDataService::createReportFileforEmail(_ns1__createReportFileforEmail* request,
                                             _ns1__createReportFileforEmailResponse& response)
{
    Faults faults;
    int rc = begin("createReportFileforEmail", faults);
    if (rc || (rc = checkAccount(request->UserName, request->Password)))
        return rc;
    const QString recipients = reportText(request->recipients);
    m_Context.requests.append(QStringLiteral("createReportFileforEmail"), recipients);
    QString reportName;
    QList<QStringList> rows;
    if ((rc = reportRows(request->databaseName, request->reportPath, request->parameterNames,
                         request->parameterValues, reportName, rows)))
        return rc;
    // The local service sends no mail: it accepts a request with at least one address.
    const QRegularExpression address(QStringLiteral("^[^@\\s,;]+@[^@\\s,;]+$"));
    // An address needs one "@" with text on both sides and no white space, comma or semicolon, so
    // "a@b" passes and "a b@c" does not. A blank list starts as not accepted, and the loop cannot
    // make it true.
    bool accepted = !recipients.trimmed().isEmpty();
    for (const QString& recipient : recipients.split(QLatin1Char(','), Qt::SkipEmptyParts))
        accepted = accepted && address.match(recipient.trimmed()).hasMatch();
    response.createReportFileforEmailResult = accepted;
    return SOAP_OK;
}
