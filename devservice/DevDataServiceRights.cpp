// The rights that some commands need: the service, not only the program,
// refuses a change that the requesting user may not make.
#include "devservice/DevDataService.h"

#include "devservice/DevServiceContext.h"
#include "devservice/SqliteConnection.h"
#include "devservice/SqliteStatement.h"
#include "devservice/TsqlLexer.h"
#include "devservice/TsqlTranslator.h"

namespace {

// The right a user needs to change the attributes of well sites.
constexpr int WellSiteRight = 11;

// The table an UPDATE, INSERT or DELETE changes: the last part of its
// (possibly qualified) name; empty for any other statement.
QString changedTable(const QString& statement)
{
    QList<TsqlToken> tokens;
    QString error;
    if (!TsqlLexer::tokenize(statement, tokens, error) || tokens.isEmpty())
        return QString();
    int i = 1;
    if (tokens[0].isWord("insert") || tokens[0].isWord("delete")) {
        if (i < tokens.size() && (tokens[i].isWord("into") || tokens[i].isWord("from")))
            ++i;
    } else if (!tokens[0].isWord("update")) {
        return QString();
    }
    QString table;
    while (i < tokens.size() && tokens[i].isName()) {
        table = tokens[i].text;
        if (i + 2 < tokens.size() && tokens[i + 1].isSymbol("."))
            i += 2;
        else
            break;
    }
    return table;
}

} // namespace

bool DevDataService::userMayRun(const QString& sql, const QString& database, int userID, QString& error)
{
    TsqlTranslator::Batch batch;
    // A text that does not translate fails in the runner with its reason.
    if (!TsqlTranslator::translate(sql, database, batch, error) || batch.statements.isEmpty()) {
        error.clear();
        return true;
    }
    if (changedTable(batch.statements.last().sql).compare(QLatin1String("WellSite"), Qt::CaseInsensitive) != 0)
        return true;
    SqliteConnection db;
    if (m_Context.catalog.contains(batch.database) && openDatabase(db, m_Context.catalog.canonicalName(batch.database), false)) {
        SqliteStatement st(db.handle(),
                           QStringLiteral("SELECT 1 FROM userInRole WHERE UserID = ?1 AND UserRoleID = ?2"));
        st.bind(1, userID);
        st.bind(2, WellSiteRight);
        if (st.next())
            return true;
    }
    error = QStringLiteral("The user may not change well sites.");
    return false;
}
