/*
 * Translates a T-SQL batch into SQLite statement texts. translate tokenizes the text and splits it
 * into statements. A first pass classifies each one and records table and scalar variable names
 * and the USE database. A second pass builds a node tree for each remaining statement, rewrites it
 * with Rewriter and serializes it back to text. Rewriter holds the scalars hash by reference, and
 * translate fills it statement by statement, so each statement sees the scalar values set before
 * it.
 */
#include "devservice/TsqlTranslator.h"

#include "devservice/DerivedColumns.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>

#include <optional>

namespace {

// A token, or a parenthesised group of nodes (token "(").
struct Node
{
    // For a group, this holds a "(" symbol and is never serialized itself.
    TsqlToken token;
    // When true, children holds the contents of one pair of parentheses without the parentheses.
    bool group = false;
    QList<Node> children;
};

using Tokens = QList<TsqlToken>;

TsqlToken makeToken(TsqlToken::Kind kind, const QString& text)
{
    TsqlToken t;
    t.kind = kind;
    t.text = text;
    return t;
}

Node tokenNode(TsqlToken::Kind kind, const QString& text)
{
    Node n;
    n.token = makeToken(kind, text);
    return n;
}

Node groupNode(const QList<Node>& children)
{
    Node n;
    n.group = true;
    n.token = makeToken(TsqlToken::Symbol, QStringLiteral("("));
    n.children = children;
    return n;
}

bool isWord(const Node& n, const char* word)
{
    return !n.group && n.token.isWord(word);
}

bool isSymbol(const Node& n, const char* symbol)
{
    return !n.group && n.token.isSymbol(symbol);
}

// Words that end an operand of + (clauses, logic, joins, CASE parts).
bool isBoundaryWord(const QString& word)
{
    // Lower-case keys; word is lower-cased before lookup, so matching ignores case.
    static const QSet<QString> words = {
        "select", "from", "where", "and", "or", "not", "on", "as", "by", "group", "order", "having", "join",
        "inner", "left", "right", "outer", "full", "cross", "union", "all", "distinct", "top", "case", "when",
        "then", "else", "end", "between", "like", "in", "is", "exists", "asc", "desc", "into", "values", "set",
        "update", "delete", "insert", "with", "over", "partition", "limit", "escape", "collate", "except",
        "intersect", "table", "declare", "use", "offset", "rows", "fetch", "apply"};
    return words.contains(word.toLower());
}

// Node that can close an operand (so that a following + or - is binary).
bool endsOperand(const Node& n)
{
    // A group closes an operand, so in "(a) - b" the minus is binary.
    if (n.group)
        return true;
    switch (n.token.kind) {
    case TsqlToken::Identifier:
    case TsqlToken::String:
    case TsqlToken::Number:
    case TsqlToken::Variable:
        return true;
    case TsqlToken::Word:
        // Other words are column names, renamed functions or NULL. After a boundary word such as
        // WHERE, a following - is a sign.
        return !isBoundaryWord(n.token.text);
    case TsqlToken::Symbol:
        return false;
    }
    return false;
}

// Node that may stand inside an operand of +: one that can close an operand, or an operator symbol
// that binds tighter (or a sign).
bool insideOperand(const Node& n)
{
    if (endsOperand(n))
        return true;
    // "+" and "-" are included so that a run covers the whole chain; foldSegment then decides
    // which ones are binary.
    return n.token.kind == TsqlToken::Symbol
        && (n.token.text == QLatin1String(".") || n.token.text == QLatin1String("*")
            || n.token.text == QLatin1String("/") || n.token.text == QLatin1String("%")
            || n.token.text == QLatin1String("+") || n.token.text == QLatin1String("-"));
}

// Recurses on "(" and returns at the matching ")", leaving i past it. A stray ")" at top level, or
// text ending inside a group, fails.
bool buildTree(const Tokens& tokens, int& i, QList<Node>& out, bool inGroup, QString& error)
{
    while (i < tokens.size()) {
        const TsqlToken& t = tokens[i];
        if (t.isSymbol("(")) {
            ++i;
            Node g = groupNode({});
            if (!buildTree(tokens, i, g.children, true, error))
                return false;
            out.append(g);
            continue;
        }
        if (t.isSymbol(")")) {
            if (!inGroup) {
                error = QStringLiteral("unbalanced ')'");
                return false;
            }
            ++i;
            return true;
        }
        Node n;
        n.token = t;
        out.append(n);
        ++i;
    }
    if (inGroup) {
        error = QStringLiteral("unbalanced '('");
        return false;
    }
    return true;
}

// Splits a group's children at top-level commas.
QList<QList<Node>> splitArguments(const QList<Node>& children)
{
    // Starting with one empty list makes "()" one empty argument and "a,,b" three arguments, the
    // middle one empty.
    QList<QList<Node>> args;
    args.append(QList<Node>());
    for (const Node& n : children) {
        if (isSymbol(n, ","))
            args.append(QList<Node>());
        else
            args.last().append(n);
    }
    return args;
}

QList<Node> joinArguments(const QList<QList<Node>>& args)
{
    QList<Node> out;
    for (int i = 0; i < args.size(); ++i) {
        if (i > 0)
            out.append(tokenNode(TsqlToken::Symbol, QStringLiteral(",")));
        out.append(args[i]);
    }
    return out;
}

QString typeName(const QList<Node>& arg)
{
    // "varchar(15)", "date", "datetime": the first word names the type.
    if (!arg.isEmpty() && !arg.first().group && arg.first().token.isName())
        return arg.first().token.text.toLower();
    return QString();
}

bool isDateType(const QString& type)
{
    return type == QLatin1String("date") || type == QLatin1String("datetime")
        || type == QLatin1String("datetime2") || type == QLatin1String("smalldatetime");
}

class Rewriter
{
public:
    Rewriter(const QSet<QString>& tableVariables, const QHash<QString, TsqlToken>& scalars, const QString& database)
        : m_TableVariables(tableVariables), m_Scalars(scalars), m_Database(database)
    {
    }

    bool rewrite(QList<Node>& list, QString& error)
    {
        // Children are rewritten first. The passes below run in this order because each relies on
        // the one before: variables become literals or identifiers before names are matched, and
        // LEFT becomes tsql_left before foldPlus, so the call no longer counts as the boundary
        // word "left".
        for (Node& n : list) {
            if (n.group && !rewrite(n.children, error))
                return false;
        }
        if (!replaceTokens(list, error))
            return false;
        replaceQualifiedNames(list);
        replaceFunctions(list);
        replaceTop(list);
        foldPlus(list);
        return true;
    }

private:
    bool replaceTokens(QList<Node>& list, QString& error)
    {
        for (Node& n : list) {
            if (n.group)
                continue;
            TsqlToken& t = n.token;
            if (t.kind == TsqlToken::Variable && m_Scalars.contains(t.text.toLower())) {
                // Scalars are keyed in lower case. @n becomes its SET literal, or NULL before any
                // SET.
                t = m_Scalars.value(t.text.toLower());
            } else if (t.kind == TsqlToken::Variable) {
                if (!m_TableVariables.contains(t.text.toLower())) {
                    error = QStringLiteral("undeclared variable %1").arg(t.text);
                    return false;
                }
                // A table variable becomes the quoted lower-case identifier "@t", the same name
                // CREATE TEMP TABLE gives it.
                t = makeToken(TsqlToken::Identifier, t.text.toLower());
            } else if (t.kind == TsqlToken::Identifier && t.text.startsWith(QLatin1Char('@'))) {
                // Bracketed [@T] is lower-cased too, so it names the same temp table.
                t.text = t.text.toLower();
            } else if (t.kind == TsqlToken::String) {
                const QString iso = TsqlTranslator::isoFromUsDate(t.text);
                // M/d/yyyy literals turn into ISO text so they compare as text with the date-times
                // that tsql_convert returns.
                if (!iso.isEmpty())
                    t.text = iso;
            } else if (t.isSymbol("!<")) {
                // SQLite has no !< or !>, so they are replaced with their equivalents.
                t.text = QStringLiteral(">=");
            } else if (t.isSymbol("!>")) {
                t.text = QStringLiteral("<=");
            }
        }
        return true;
    }

    // db.[dbo].table and db..table name a table of another database; dbo.table
    // one of the current database.
    void replaceQualifiedNames(QList<Node>& list)
    {
        for (int i = 0; i + 2 < list.size(); ++i) {
            if (list[i].group || !list[i].token.isName())
                continue;
            // A name that follows "." is the middle or end of a chain already considered, so it is
            // skipped.
            if (i > 0 && isSymbol(list[i - 1], "."))
                continue;
            // Matches db.dbo.table. For example, with m_Database "Sales", Sales.dbo.Orders becomes
            // main.Orders, while Other.dbo.Orders becomes "Other".Orders.
            const bool threePart = i + 4 < list.size() && isSymbol(list[i + 1], ".") && !list[i + 2].group
                && list[i + 2].token.isName() && list[i + 2].token.text.compare(QLatin1String("dbo"), Qt::CaseInsensitive) == 0
                && isSymbol(list[i + 3], ".") && !list[i + 4].group && list[i + 4].token.isName();
            // Matches db..table, where the schema is omitted.
            const bool emptySchema = i + 3 < list.size() && isSymbol(list[i + 1], ".") && isSymbol(list[i + 2], ".")
                && !list[i + 3].group && list[i + 3].token.isName();
            // Matches dbo.table only when no further "." follows, so a longer chain starting with
            // dbo is left as is.
            const bool dboOnly = list[i].token.text.compare(QLatin1String("dbo"), Qt::CaseInsensitive) == 0
                && isSymbol(list[i + 1], ".") && !list[i + 2].group && list[i + 2].token.isName()
                && !(i + 3 < list.size() && isSymbol(list[i + 3], "."));
            if (threePart || emptySchema) {
                const int tableIndex = threePart ? i + 4 : i + 3;
                const QString db = list[i].token.text;
                Node schema = db.compare(m_Database, Qt::CaseInsensitive) == 0
                    ? tokenNode(TsqlToken::Word, QStringLiteral("main"))
                    : tokenNode(TsqlToken::Identifier, db);
                Node table = list[tableIndex];
                // Nodes i..tableIndex are replaced by three nodes: schema, ".", table, inserted in
                // reverse at i.
                list.erase(list.begin() + i, list.begin() + tableIndex + 1);
                list.insert(i, table);
                list.insert(i, tokenNode(TsqlToken::Symbol, QStringLiteral(".")));
                list.insert(i, schema);
            } else if (dboOnly) {
                // Drops dbo and its dot. The next ++i then steps past the table name.
                list.erase(list.begin() + i, list.begin() + i + 2);
            }
        }
    }

    void replaceFunctions(QList<Node>& list)
    {
        for (int i = 0; i + 1 < list.size(); ++i) {
            Node& name = list[i];
            Node& args = list[i + 1];
            // Only a plain Word directly followed by a group counts as a call.
            if (name.group || name.token.kind != TsqlToken::Word || !args.group)
                continue;
            if (i > 0 && isSymbol(list[i - 1], "."))
                continue;
            const QString fn = name.token.text.toLower();
            if (fn == QLatin1String("left") || fn == QLatin1String("right")) {
                name.token.text = QStringLiteral("tsql_") + fn;
            } else if (fn == QLatin1String("convert")) {
                QList<QList<Node>> parts = splitArguments(args.children);
                const QString type = typeName(parts.first());
                // CONVERT without a type name or a value is left as written.
                if (parts.size() < 2 || type.isEmpty())
                    continue;
                // The type becomes a string literal argument, so CONVERT(int, x) becomes
                // tsql_convert('int', x).
                parts[0] = {tokenNode(TsqlToken::String, type)};
                name.token.text = QStringLiteral("tsql_convert");
                args.children = joinArguments(parts);
            } else if (fn == QLatin1String("cast")) {
                int as = -1;
                // The rightmost top-level AS separates the value from the type.
                for (int k = args.children.size() - 1; k >= 0; --k) {
                    if (isWord(args.children[k], "as")) {
                        as = k;
                        break;
                    }
                }
                if (as < 0)
                    continue;
                const QString type = typeName(args.children.mid(as + 1));
                // Only date types go to tsql_convert. Other casts stay as SQLite CAST, so CAST(x
                // AS datetime) becomes tsql_convert('datetime', x).
                if (!isDateType(type))
                    continue;
                name.token.text = QStringLiteral("tsql_convert");
                args.children = joinArguments({{tokenNode(TsqlToken::String, type)}, args.children.mid(0, as)});
            }
        }
    }

    // SELECT [DISTINCT] TOP n ... becomes SELECT [DISTINCT] ... LIMIT n, the
    // limit placed at the end of that select (its group, or before UNION).
    void replaceTop(QList<Node>& list)
    {
        for (int i = 0; i < list.size(); ++i) {
            if (!isWord(list[i], "select"))
                continue;
            int k = i + 1;
            if (k < list.size() && (isWord(list[k], "distinct") || isWord(list[k], "all")))
                ++k;
            if (k + 1 >= list.size() || !isWord(list[k], "top"))
                continue;
            Node count = list[k + 1];
            // TOP (5) is unwrapped. Because variables were already replaced, TOP (@n) also works
            // once @n is SET to a number.
            if (count.group && count.children.size() == 1)
                count = count.children.first();
            if (count.group || count.token.kind != TsqlToken::Number)
                continue;
            list.erase(list.begin() + k, list.begin() + k + 2);
            // The limit goes before the first UNION, EXCEPT or INTERSECT at this level, or at the
            // end of the list. So SELECT TOP 5 a FROM t UNION SELECT b FROM u becomes SELECT a
            // FROM t LIMIT 5 UNION SELECT b FROM u.
            int end = k;
            while (end < list.size() && !isWord(list[end], "union") && !isWord(list[end], "except")
                   && !isWord(list[end], "intersect"))
                ++end;
            list.insert(end, count);
            list.insert(end, tokenNode(TsqlToken::Word, QStringLiteral("LIMIT")));
        }
    }

    // Chains a + b - c ... become tsql_add(...) nests, so that texts are
    // joined and numbers added as T-SQL decides by the values' types.
    void foldPlus(QList<Node>& list)
    {
        int i = 0;
        while (i < list.size()) {
            if (!insideOperand(list[i])) {
                ++i;
                continue;
            }
            int end = i;
            while (end < list.size() && insideOperand(list[end]))
                ++end;
            // Each maximal run of operand-like nodes is folded in place.
            foldSegment(list, i, end);
            ++i;
            // The folded run (tsql_add plus its group) is still operand-like, so it is skipped
            // here rather than folded again.
            while (i < list.size() && insideOperand(list[i]))
                ++i;
        }
    }

    // Folds the run [begin, end) in place; leaves one run behind.
    void foldSegment(QList<Node>& list, int begin, int end)
    {
        QList<QList<Node>> operands;
        QStringList operators;
        operands.append(QList<Node>());
        bool hasPlus = false;
        for (int k = begin; k < end; ++k) {
            const Node& n = list[k];
            // + or - is binary only right after a node that can close an operand. In "a + -1", the
            // - follows the + into an empty operand, so it stays a sign.
            const bool binary = (isSymbol(n, "+") || isSymbol(n, "-")) && !operands.last().isEmpty()
                && endsOperand(operands.last().last());
            if (binary) {
                operators.append(n.token.text);
                hasPlus = hasPlus || n.token.text == QLatin1String("+");
                operands.append(QList<Node>());
            } else {
                operands.last().append(n);
            }
        }
        // A run containing only subtractions is left unchanged, for SQLite to evaluate.
        if (!hasPlus)
            return;
        // Folding is left-associative: a + b - c becomes (tsql_add(a, b) - c), and a - b + c
        // becomes tsql_add((a - b), c).
        QList<Node> folded = operands.first();
        for (int k = 0; k < operators.size(); ++k) {
            if (operators[k] == QLatin1String("+")) {
                const QList<Node> call = {tokenNode(TsqlToken::Word, QStringLiteral("tsql_add")),
                                          groupNode(joinArguments({folded, operands[k + 1]}))};
                folded = call;
            } else {
                QList<Node> inner = folded;
                inner.append(tokenNode(TsqlToken::Symbol, QStringLiteral("-")));
                inner.append(operands[k + 1]);
                folded = {groupNode(inner)};
            }
        }
        list.erase(list.begin() + begin, list.begin() + end);
        // Inserting backwards at begin keeps the folded nodes in order.
        for (int k = folded.size() - 1; k >= 0; --k)
            list.insert(begin, folded[k]);
    }

    const QSet<QString>& m_TableVariables;
    // A reference: scalars that translate inserts between statements are visible to later
    // rewrites.
    const QHash<QString, TsqlToken>& m_Scalars;
    QString m_Database;
};

QString quoted(const QString& text, QChar quote)
{
    QString doubled = text;
    // Doubles embedded quote characters, so a"b becomes "a""b".
    doubled.replace(quote, QString(2, quote));
    return quote + doubled + quote;
}

QString tokenText(const TsqlToken& t)
{
    switch (t.kind) {
    case TsqlToken::Identifier:
        return quoted(t.text, QLatin1Char('"'));
    case TsqlToken::String:
        return quoted(t.text, QLatin1Char('\''));
    default:
        return t.text;
    }
}

void serialize(const QList<Node>& list, QString& out)
{
    for (int i = 0; i < list.size(); ++i) {
        const Node& n = list[i];
        // No space goes at the start, after "(" or ".", or before "." or ",". None goes before a
        // group that follows a non-boundary word either, so calls print as tsql_add(a, b) while IN
        // keeps IN (1, 2).
        const bool tight = out.isEmpty() || out.endsWith(QLatin1Char('(')) || out.endsWith(QLatin1Char('.'))
            || isSymbol(n, ".") || isSymbol(n, ",")
            || (n.group && i > 0 && !list[i - 1].group && list[i - 1].token.kind == TsqlToken::Word
                && !isBoundaryWord(list[i - 1].token.text));
        if (!tight)
            out += QLatin1Char(' ');
        if (n.group) {
            out += QLatin1Char('(');
            serialize(n.children, out);
            out += QLatin1Char(')');
        } else {
            out += tokenText(n.token);
        }
    }
}

// Splits at ";" and before the statements T-SQL lets follow without one.
QList<Tokens> splitStatements(const Tokens& tokens)
{
    QList<Tokens> statements;
    Tokens current;
    // Parenthesis depth keeps ";" and starting keywords inside groups from splitting.
    int depth = 0;
    bool valuesSeen = false;
    auto finish = [&]() {
        if (!current.isEmpty())
            statements.append(current);
        current.clear();
        // valuesSeen belongs to one statement and restarts with the next.
        valuesSeen = false;
    };
    for (const TsqlToken& t : tokens) {
        if (depth == 0) {
            if (t.isSymbol(";")) {
                finish();
                continue;
            }
            if (!current.isEmpty()) {
                const TsqlToken& first = current.first();
                // These keywords start a new statement whenever something precedes them at top
                // level.
                const bool startsAlways = t.isWord("use") || t.isWord("declare") || t.isWord("insert")
                    || t.isWord("update") || t.isWord("delete");
                // SELECT/WITH starts a new statement only after USE, DECLARE or a finished INSERT
                // ... VALUES (...). So INSERT ... SELECT stays one statement.
                const bool startsQuery = (t.isWord("select") || t.isWord("with"))
                    && (first.isWord("use") || first.isWord("declare")
                        || (first.isWord("insert") && valuesSeen && current.last().isSymbol(")")));
                if (startsAlways || startsQuery)
                    finish();
            }
            if (t.isWord("values"))
                valuesSeen = true;
        }
        if (t.isSymbol("("))
            ++depth;
        else if (t.isSymbol(")"))
            --depth;
        current.append(t);
    }
    finish();
    return statements;
}

// The value of SET @v = ...: one number (with an optional sign), text or NULL.
std::optional<TsqlToken> scalarLiteral(const Tokens& value)
{
    if (value.size() == 1 && (value[0].kind == TsqlToken::Number || value[0].kind == TsqlToken::String
                              || value[0].isWord("null")))
        return value[0];
    // A signed number folds into one token; SET @n = -5 yields Number "-5", and a leading + is
    // dropped.
    if (value.size() == 2 && (value[0].isSymbol("-") || value[0].isSymbol("+")) && value[1].kind == TsqlToken::Number)
        return makeToken(TsqlToken::Number, (value[0].text == QLatin1String("-") ? QStringLiteral("-") : QString())
                                                 + value[1].text);
    return std::nullopt;
}

bool isTableVariableTarget(const Tokens& st, QString& variable)
{
    // st[0] is INSERT; INTO is optional.
    int k = 1;
    if (k < st.size() && st[k].isWord("into"))
        ++k;
    if (k < st.size() && (st[k].kind == TsqlToken::Variable
                          || (st[k].kind == TsqlToken::Identifier && st[k].text.startsWith(QLatin1Char('@'))))) {
        variable = st[k].text.toLower();
        return true;
    }
    return false;
}

} // namespace

QString TsqlTranslator::isoFromUsDate(const QString& text)
{
    static const QRegularExpression re(QStringLiteral(
        "^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{4})(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2})(?:\\.\\d{1,7})?)?\\s*([AaPp][Mm])?)?\\s*$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return QString();
    // The captures are month, day and year, passed to QDate as year, month, day.
    const QDate date(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
    int hour = m.captured(4).toInt();
    const QString ap = m.captured(7).toUpper();
    if (!ap.isEmpty()) {
        // With AM/PM the hour must be 1 to 12. 12 AM maps to 0, 12 PM to 12 and 3 PM to 15.
        if (hour < 1 || hour > 12)
            return QString();
        hour = hour % 12 + (ap == QLatin1String("PM") ? 12 : 0);
    }
    const QTime time(hour, m.captured(5).toInt(), m.captured(6).toInt());
    // An impossible date or time gives an empty string, which callers read as "not a date".
    if (!date.isValid() || !time.isValid())
        return QString();
    return QDateTime(date, time).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

bool TsqlTranslator::translate(const QString& tsql, const QString& defaultDatabase, Batch& batch, QString& error)
{
    // The batch is cleared first; on failure it may hold the statements classified so far.
    batch = Batch();
    Tokens tokens;
    if (!TsqlLexer::tokenize(tsql, tokens, error))
        return false;
    // splitStatements never returns an empty statement, so st.first() below is safe.
    const QList<Tokens> parts = splitStatements(tokens);
    if (parts.isEmpty()) {
        error = QStringLiteral("empty statement");
        return false;
    }

    // First pass: kinds, the databases of the Use statements, table variables.
    QSet<QString> tableVariables;
    QSet<QString> scalarVariables;
    // After this pass batch.database holds the last USE's database. Rewriter is built once from
    // it, so every statement's names are compared against that one.
    batch.database = defaultDatabase;
    for (const Tokens& st : parts) {
        Statement s;
        const TsqlToken& first = st.first();
        if (first.isWord("use")) {
            if (st.size() != 2 || !st[1].isName()) {
                error = QStringLiteral("USE takes one database name");
                return false;
            }
            s.kind = Statement::Use;
            s.database = st[1].text;
            batch.database = s.database;
        } else if (first.isWord("declare") && st.size() == 3 && st[1].kind == TsqlToken::Variable
                   && !st[2].isWord("table") && st[2].isName()) {
            const QString variable = st[1].text.toLower();
            if (tableVariables.contains(variable) || scalarVariables.contains(variable)) {
                error = QStringLiteral("%1 is declared twice").arg(st[1].text);
                return false;
            }
            scalarVariables.insert(variable);
            s.kind = Statement::Scalar;
        } else if (first.isWord("set") && st.size() >= 4 && st[1].kind == TsqlToken::Variable && st[2].isSymbol("=")) {
            if (!scalarVariables.contains(st[1].text.toLower())) {
                error = QStringLiteral("undeclared variable %1").arg(st[1].text);
                return false;
            }
            if (!scalarLiteral(st.mid(3)).has_value()) {
                error = QStringLiteral("SET takes one number or text");
                return false;
            }
            s.kind = Statement::Scalar;
        } else if (first.isWord("declare")) {
            if (st.size() < 4 || st[1].kind != TsqlToken::Variable || !st[2].isWord("table")
                || !st[3].isSymbol("(") || !st.last().isSymbol(")")) {
                error = QStringLiteral("only table variables can be declared");
                return false;
            }
            const QString variable = st[1].text.toLower();
            if (tableVariables.contains(variable) || scalarVariables.contains(variable)) {
                error = QStringLiteral("%1 is declared twice").arg(st[1].text);
                return false;
            }
            tableVariables.insert(variable);
            s.kind = Statement::DeclareTable;
        } else if (first.isWord("insert")) {
            QString variable;
            // An INSERT into a table variable is marked so that the second pass can add INTO.
            s.kind = isTableVariableTarget(st, variable) ? Statement::InsertTable : Statement::Command;
        } else if (first.isWord("select") || first.isWord("with")) {
            s.kind = Statement::Query;
        } else if (first.isWord("update") || first.isWord("delete")) {
            s.kind = Statement::Command;
        } else {
            error = QStringLiteral("statement not supported: %1").arg(first.text);
            return false;
        }
        batch.statements.append(s);
    }

    // Second pass: the SQLite texts. A scalar stands for NULL until its SET.
    QHash<QString, TsqlToken> scalars;
    // The rewriter reads scalars by reference while the loop below fills it.
    Rewriter rewriter(tableVariables, scalars, batch.database);
    for (int i = 0; i < parts.size(); ++i) {
        Statement& s = batch.statements[i];
        if (s.kind == Statement::Use)
            continue;
        if (s.kind == Statement::Scalar) {
            const Tokens& st = parts[i];
            // DECLARE stores NULL and each SET replaces it, so statements in between see the value
            // in effect at their position.
            scalars.insert(st[1].text.toLower(), st.first().isWord("set") ? *scalarLiteral(st.mid(3))
                                                                            : makeToken(TsqlToken::Word, QStringLiteral("NULL")));
            continue;
        }
        Tokens st = parts[i];
        if (s.kind == Statement::DeclareTable)
            st = st.mid(3); // the column list; the head is written below
        else if (s.kind == Statement::InsertTable && !st[1].isWord("into"))
            st.insert(1, makeToken(TsqlToken::Word, QStringLiteral("INTO")));
        DerivedColumns::expand(st);
        QList<Node> tree;
        int pos = 0;
        if (!buildTree(st, pos, tree, false, error) || !rewriter.rewrite(tree, error))
            return false;
        QString sql;
        serialize(tree, sql);
        if (s.kind == Statement::DeclareTable)
            sql = QStringLiteral("CREATE TEMP TABLE %1 %2").arg(quoted(parts[i][1].text.toLower(), QLatin1Char('"')), sql);
        s.sql = sql;
    }
    return true;
}
