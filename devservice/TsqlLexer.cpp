/*
 * Scans T-SQL text left to right into TsqlToken values in one pass, skipping white space and both
 * comment forms. It stops at the first error and leaves a message. The character under the cursor
 * picks the token kind: quote or N-quote for strings, bracket or double quote for identifiers,
 * digit for numbers, @ for variables, letter, _ or # for words, and anything else for a one- or
 * two-character symbol. readDelimited serves strings and both quoted identifier forms, collapsing
 * each doubled closing character into one.
 */
#include "devservice/TsqlLexer.h"

namespace {

bool isWordStart(QChar c)
{
    // Allowing # at the start keeps temp-table names like #t as one word.
    return c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('#');
}

bool isWordChar(QChar c)
{
    // $ and @ may continue a word but never start one.
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('#') || c == QLatin1Char('$')
        || c == QLatin1Char('@');
}

// Reads a delimited run ending in close, where a doubled close stands for one.
bool readDelimited(const QString& sql, int& i, QChar close, QString& value)
{
    // Skips the opening delimiter. On success, i ends just past the closing one; for example,
    // 'it''s' yields it's.
    ++i;
    while (i < sql.size()) {
        if (sql[i] == close) {
            if (i + 1 < sql.size() && sql[i + 1] == close) {
                value += close;
                i += 2;
                continue;
            }
            ++i;
            return true;
        }
        value += sql[i++];
    }
    // The text ended without a closing character; i now equals the text size.
    return false;
}

} // namespace

bool TsqlLexer::tokenize(const QString& sql, QList<TsqlToken>& tokens, QString& error)
{
    tokens.clear();
    int i = 0;
    const int n = sql.size();
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        // A -- comment runs to the newline, which the next round skips as space.
        if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            while (i < n && sql[i] != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const int end = sql.indexOf(QLatin1String("*/"), i + 2);
            if (end < 0) {
                error = QStringLiteral("unterminated comment");
                return false;
            }
            i = end + 2;
            continue;
        }
        TsqlToken token;
        // An N'...' literal is read like a plain string, and the N prefix is dropped.
        if (c == QLatin1Char('\'') || ((c == QLatin1Char('N') || c == QLatin1Char('n')) && i + 1 < n
                                          && sql[i + 1] == QLatin1Char('\''))) {
            if (c != QLatin1Char('\''))
                ++i;
            token.kind = TsqlToken::String;
            if (!readDelimited(sql, i, QLatin1Char('\''), token.text)) {
                error = QStringLiteral("unterminated string literal");
                return false;
            }
        } else if (c == QLatin1Char('[')) {
            token.kind = TsqlToken::Identifier;
            if (!readDelimited(sql, i, QLatin1Char(']'), token.text)) {
                error = QStringLiteral("unterminated bracketed name");
                return false;
            }
        } else if (c == QLatin1Char('"')) {
            token.kind = TsqlToken::Identifier;
            if (!readDelimited(sql, i, QLatin1Char('"'), token.text)) {
                error = QStringLiteral("unterminated quoted name");
                return false;
            }
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && sql[i + 1].isDigit())) {
            token.kind = TsqlToken::Number;
            const int start = i;
            while (i < n && (sql[i].isDigit() || sql[i] == QLatin1Char('.')))
                ++i;
            // An exponent is taken only when a digit follows the e and its optional sign. So 1e
            // lexes as Number "1" followed by Word "e".
            if (i < n && (sql[i] == QLatin1Char('e') || sql[i] == QLatin1Char('E'))) {
                int j = i + 1;
                if (j < n && (sql[j] == QLatin1Char('+') || sql[j] == QLatin1Char('-')))
                    ++j;
                if (j < n && sql[j].isDigit()) {
                    i = j;
                    while (i < n && sql[i].isDigit())
                        ++i;
                }
            }
            token.text = sql.mid(start, i - start);
        } else if (c == QLatin1Char('@')) {
            token.kind = TsqlToken::Variable;
            const int start = i;
            ++i;
            // @@ names such as @@ROWCOUNT keep both @ in the token text.
            if (i < n && sql[i] == QLatin1Char('@'))
                ++i;
            while (i < n && isWordChar(sql[i]))
                ++i;
            token.text = sql.mid(start, i - start);
            // Only a bare "@" is shorter than two characters.
            if (token.text.size() < 2) {
                error = QStringLiteral("a lone @");
                return false;
            }
        } else if (isWordStart(c)) {
            token.kind = TsqlToken::Word;
            const int start = i;
            while (i < n && isWordChar(sql[i]))
                ++i;
            token.text = sql.mid(start, i - start);
        } else {
            token.kind = TsqlToken::Symbol;
            // Two-character operators are tried first so that "<=" is not split into "<" and "=".
            static const char* const twoChar[] = {"<=", ">=", "<>", "!=", "!<", "!>"};
            for (const char* op : twoChar) {
                if (sql.midRef(i, 2) == QLatin1String(op)) {
                    token.text = QLatin1String(op);
                    break;
                }
            }
            if (token.text.isEmpty()) {
                if (!QStringLiteral("(),;.+-*/%=<>&|^~").contains(c)) {
                    error = QStringLiteral("unexpected character '%1'").arg(c);
                    return false;
                }
                token.text = c;
            }
            // Advances by one or two characters, matching the operator found.
            i += token.text.size();
        }
        tokens.append(token);
    }
    return true;
}
