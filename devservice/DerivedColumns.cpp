// The derived columns of the demo tables and their expansion in the tokens of a statement.
#include "devservice/DerivedColumns.h"

#include <QSet>
#include <QString>

#include <algorithm>

namespace {

struct DerivedColumn
{
    const char* table;
    const char* column;
    // The expression; the word "qualifier" stands for the table or alias.
    const char* expression;
};

const DerivedColumn kDerivedColumns[] = {
    {"WellSite", "WellID",
     "(SELECT min(derived_well.WellID) FROM Well AS derived_well"
     " WHERE derived_well.WellSiteID = qualifier.WellSiteID)"},
};

// Words that may follow a table in a FROM list without being its alias.
bool followsTableWithoutAlias(const TsqlToken& token)
{
    static const QSet<QString> words = {"where", "on", "join", "inner", "left", "right", "full", "cross", "outer",
                                        "natural", "using", "group", "order", "having", "union", "except",
                                        "intersect", "limit", "set", "with"};
    return token.kind == TsqlToken::Word && words.contains(token.text.toLower());
}

bool sameName(const TsqlToken& token, const QString& name)
{
    return token.isName() && token.text.compare(name, Qt::CaseInsensitive) == 0;
}

// The table's own name and its aliases, as the statement writes them.
QList<TsqlToken> qualifiersOf(const QList<TsqlToken>& tokens, const QString& table)
{
    QList<TsqlToken> qualifiers;
    for (int i = 0; i < tokens.size(); ++i) {
        // A name followed by "." qualifies something else; it is no table reference.
        if (!sameName(tokens[i], table) || (i + 1 < tokens.size() && tokens[i + 1].isSymbol(".")))
            continue;
        qualifiers.append(tokens[i]);
        int alias = i + 1;
        if (alias < tokens.size() && tokens[alias].isWord("as"))
            ++alias;
        if (alias < tokens.size() && tokens[alias].isName() && !followsTableWithoutAlias(tokens[alias]))
            qualifiers.append(tokens[alias]);
    }
    return qualifiers;
}

} // namespace

void DerivedColumns::expand(QList<TsqlToken>& tokens)
{
    for (const DerivedColumn& derived : kDerivedColumns) {
        const QList<TsqlToken> qualifiers = qualifiersOf(tokens, QLatin1String(derived.table));
        if (qualifiers.isEmpty())
            continue;
        QList<TsqlToken> expression;
        QString error;
        if (!TsqlLexer::tokenize(QLatin1String(derived.expression), expression, error))
            continue;
        for (int i = 0; i + 2 < tokens.size(); ++i) {
            if (!tokens[i + 1].isSymbol(".") || !sameName(tokens[i + 2], QLatin1String(derived.column))
                || (i > 0 && tokens[i - 1].isSymbol(".")))
                continue;
            const auto qualifier = std::find_if(qualifiers.cbegin(), qualifiers.cend(),
                [&](const TsqlToken& q) { return sameName(tokens[i], q.text); });
            if (qualifier == qualifiers.cend())
                continue;
            QList<TsqlToken> replacement = expression;
            for (TsqlToken& token : replacement) {
                if (token.isWord("qualifier"))
                    token = tokens[i];
            }
            tokens.erase(tokens.begin() + i, tokens.begin() + i + 3);
            for (int k = 0; k < replacement.size(); ++k)
                tokens.insert(i + k, replacement[k]);
            i += replacement.size() - 1;
        }
    }
}
