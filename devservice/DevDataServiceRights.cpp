// The rights that some commands need: the service, not only the program,
// refuses a change that the requesting user may not make.
#include "devservice/DevDataService.h"

#include "devservice/DevServiceContext.h"
#include "devservice/SqliteConnection.h"
#include "devservice/SqliteStatement.h"
#include "devservice/TsqlLexer.h"
#include "devservice/TsqlTranslator.h"

namespace {

// A role the requesting user must hold for a statement, and the refusal without it.
struct NeededRole
{
    int role;
    QString refusal;
};

// The right a user needs to change the attributes of well sites.
constexpr int WellSiteRight = 11;
// The roles that flag records of the measurement tables as dubious and as EDD values.
constexpr int DubiousFlagRole = 14;
constexpr int EddFlagRole = 15;
// The role that marks quality results as needing attention.
constexpr int AttentionFlagRole = 17;

// The tables whose records carry the dubious and EDD flags.
bool isFlaggedTable(const QString& table)
{
    for (const char* name : {"GroundwaterElevation", "WellProduction", "SampleResult", "WellEfficiency", "Flow",
                             "SWSampleResult"}) {
        if (table.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The table an UPDATE, INSERT or DELETE changes: the last part of its
// (possibly qualified) name; empty for any other statement. next is the
// token after the name.
QString changedTable(const QList<TsqlToken>& tokens, int& next)
{
    if (tokens.isEmpty())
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
    next = i + 1;
    return table;
}

// The columns an UPDATE assigns in its SET list (the last part of each
// qualified name), from the token after the table on.
QStringList assignedColumns(const QList<TsqlToken>& tokens, int from)
{
    int i = from;
    while (i < tokens.size() && !tokens[i].isWord("set"))
        ++i;
    QStringList columns;
    bool expectColumn = true;
    int depth = 0;
    for (++i; i < tokens.size(); ++i) {
        const TsqlToken& token = tokens[i];
        if (token.isSymbol("(")) {
            ++depth;
        } else if (token.isSymbol(")")) {
            --depth;
        } else if (depth == 0 && (token.isWord("where") || token.isWord("from") || token.isWord("output"))) {
            break;
        } else if (depth == 0 && token.isSymbol(",")) {
            expectColumn = true;
        } else if (expectColumn && token.isName()) {
            while (i + 2 < tokens.size() && tokens[i + 1].isSymbol(".") && tokens[i + 2].isName())
                i += 2;
            columns.append(tokens[i].text);
            expectColumn = false;
        } else {
            expectColumn = false;
        }
    }
    return columns;
}

// The roles one statement needs: well-site changes right 11, the dubious
// flag of a measurement record role 14, its EDD flag role 15, the
// NeedAttention flag of a quality result role 17.
QList<NeededRole> neededRoles(const QString& statement)
{
    QList<TsqlToken> tokens;
    QString error;
    if (!TsqlLexer::tokenize(statement, tokens, error))
        return {};
    int next = 0;
    const QString table = changedTable(tokens, next);
    if (table.compare(QLatin1String("WellSite"), Qt::CaseInsensitive) == 0)
        return {{WellSiteRight, QStringLiteral("The user may not change well sites.")}};
    QList<NeededRole> roles;
    if (!tokens.first().isWord("update") || !isFlaggedTable(table))
        return roles;
    for (const QString& column : assignedColumns(tokens, next)) {
        if (column.compare(QLatin1String("IsDubious"), Qt::CaseInsensitive) == 0)
            roles.append({DubiousFlagRole, QStringLiteral("The user may not flag records as dubious.")});
        else if (column.compare(QLatin1String("IsEDD"), Qt::CaseInsensitive) == 0)
            roles.append({EddFlagRole, QStringLiteral("The user may not flag records as EDD values.")});
        else if (column.compare(QLatin1String("NeedAttention"), Qt::CaseInsensitive) == 0)
            roles.append({AttentionFlagRole, QStringLiteral("The user may not mark results as needing attention.")});
    }
    return roles;
}

} // namespace

bool DevDataService::userMayRun(const QString& sql, const QString& database, int userID, QString& error)
{
    TsqlTranslator::Batch batch;
    // A text that does not translate fails in the runner with its reason.
    if (!TsqlTranslator::translate(sql, database, batch, error)) {
        error.clear();
        return true;
    }
    // Every statement of the batch, in the database in effect where it stands.
    QString current = database;
    for (const TsqlTranslator::Statement& statement : batch.statements) {
        if (statement.kind == TsqlTranslator::Statement::Use) {
            current = statement.database;
            continue;
        }
        for (const NeededRole& needed : neededRoles(statement.sql)) {
            if (!userHoldsRole(current, userID, needed.role)) {
                error = needed.refusal;
                return false;
            }
        }
    }
    return true;
}

bool DevDataService::userHoldsRole(const QString& database, int userID, int role)
{
    SqliteConnection db;
    if (!m_Context.catalog.contains(database)
        || !openDatabase(db, m_Context.catalog.canonicalName(database), false))
        return false;
    SqliteStatement st(db.handle(), QStringLiteral("SELECT 1 FROM userInRole WHERE UserID = ?1 AND UserRoleID = ?2"));
    st.bind(1, userID);
    st.bind(2, role);
    return st.next();
}
