#pragma once

#include <QList>
#include <QString>

// One token of a T-SQL text. Identifiers written in brackets or double quotes
// carry their bare name; string literals carry their value without quotes.
struct TsqlToken
{
    enum Kind { Word, Identifier, String, Number, Variable, Symbol };
    Kind kind = Word;
    QString text;

    bool isWord(const char* word) const { return kind == Word && text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0; }
    bool isSymbol(const char* symbol) const { return kind == Symbol && text == QLatin1String(symbol); }
    // A name: a plain word or a bracketed/quoted identifier.
    bool isName() const { return kind == Word || kind == Identifier; }
};

// Splits a T-SQL text into tokens; white space and comments are dropped.
class TsqlLexer
{
public:
    TsqlLexer() = delete;
    // False, with a reason, for an unterminated literal, identifier or comment
    // and for characters that T-SQL does not use.
    static bool tokenize(const QString& sql, QList<TsqlToken>& tokens, QString& error);
};
