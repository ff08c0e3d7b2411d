/*
 * Finds, from source text alone, the configuration keys that functions read through QSettings. The
 * constructor blanks comments in every source, cuts each file into outermost bodies (looking
 * through namespace and extern "C" blocks), and only then reads each body. A read collects the
 * QSettings objects in play, follows beginGroup and endGroup as a stack, and turns each value or
 * contains call into a "Group/Key" text. A key part that is a parameter name, written "<name>", is
 * replaced by the text arguments that callers in any source pass at that position. Every helper
 * skips string and character literals, so brackets, commas and comment signs inside them are not
 * counted.
 */
#include "support/ConfigurationReads.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QVector>

namespace {

// The index past the string or character literal that opens at i (escapes skipped).
int pastQuoted(const QString& text, int i)
{
    const QChar quote = text.at(i);
    for (++i; i < text.size(); ++i) {
        // A backslash skips the character after it, so an escaped quote does not end the literal.
        if (text.at(i) == QLatin1Char('\\'))
            ++i;
        else if (text.at(i) == quote)
            return i + 1;
    }
    // An unclosed literal runs to the end of the text; callers subtract 1, and their loops then
    // stop.
    return text.size();
}

bool opensQuote(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('\'');
}

// The text inside the parentheses that open at `open`.
QString insideParentheses(const QString& text, int open)
{
    int depth = 0;
    for (int i = open; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (opensQuote(c)) {
            // Jumps to the literal's last character, so the loop's ++i steps past it and
            // parentheses inside strings are not counted.
            i = pastQuoted(text, i) - 1;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')') && --depth == 0) {
            // Depth is back at zero at the matching ')'; e.g. "f(a(b))" with open 1 reaches it at
            // 6 and returns mid(2, 4), "a(b)".
            return text.mid(open + 1, i - open - 1);
        }
    }
    // With no matching ')' the result is empty, which splitArguments turns into no arguments.
    return QString();
}

// A call's arguments, split at the commas outside brackets and literals.
QStringList splitArguments(const QString& inside)
{
    QStringList arguments;
    int depth = 0;
    int start = 0;
    for (int i = 0; i < inside.size(); ++i) {
        const QChar c = inside.at(i);
        if (opensQuote(c)) {
            i = pastQuoted(inside, i) - 1;
        } else if (c == QLatin1Char('(') || c == QLatin1Char('{') || c == QLatin1Char('[')) {
            ++depth;
        } else if (c == QLatin1Char(')') || c == QLatin1Char('}') || c == QLatin1Char(']')) {
            --depth;
        } else if (c == QLatin1Char(',') && depth == 0) {
            // Only commas at depth 0 split, so "a, f(b, c)" gives "a" and "f(b, c)".
            arguments << inside.mid(start, i - start).trimmed();
            start = i + 1;
        }
    }
    const QString last = inside.mid(start).trimmed();
    // Empty text gives no arguments, but "a," keeps a trailing empty one so later positions still
    // line up with the call.
    if (!last.isEmpty() || !arguments.isEmpty())
        arguments << last;
    return arguments;
}

// An argument as key text: a string literal as its text, a name as "<name>", a literal followed
// by "+ name" as both, any other expression as "<expression>".
QString argumentText(const QString& argument)
{
    // A literal with no quote or backslash in its text, bare or wrapped in QStringLiteral,
    // QLatin1String or QString; group 1 holds the text.
    static const QRegularExpression literal(
        QStringLiteral(R"re(^(?:QStringLiteral|QLatin1String|QString)?\s*\(?\s*"([^"\\]*)"\s*\)?)re"));
    static const QRegularExpression plusName(QStringLiteral(R"re(^\+\s*(\w+)$)re"));
    static const QRegularExpression name(QStringLiteral(R"re(^\w+$)re"));
    const QRegularExpressionMatch text = literal.match(argument);
    if (text.hasMatch()) {
        // E.g. "\"Col\" + index" leaves "+ index" here, which gives "Col<index>".
        const QString rest = argument.mid(text.capturedEnd()).trimmed();
        if (rest.isEmpty())
            return text.captured(1);
        const QRegularExpressionMatch added = plusName.match(rest);
        if (added.hasMatch())
            return text.captured(1) + QLatin1Char('<') + added.captured(1) + QLatin1Char('>');
    } else if (name.match(argument).hasMatch()) {
        return QLatin1Char('<') + argument + QLatin1Char('>');
    }
    // A literal followed by anything but "+ name" also ends up here.
    return QStringLiteral("<expression>");
}

// The function's name and its parameters' names, from its declaration.
QStringList parameterNames(const QString& header, QString* functionName)
{
    // The first word before a '(' names the function; e.g. "void Foo::read(QSettings& s, int n =
    // 2)" gives "read" and the names "s" and "n".
    static const QRegularExpression named(QStringLiteral(R"re((\w+)\s*\()re"));
    static const QRegularExpression lastName(QStringLiteral(R"re((\w+)\s*(?:\[\s*\])?\s*$)re"));
    const QRegularExpressionMatch match = named.match(header);
    if (!match.hasMatch())
        return {};
    *functionName = match.captured(1);
    QStringList names;
    for (QString parameter : splitArguments(insideParentheses(header, match.capturedEnd() - 1))) {
        // Drops a default value, so only the declarator is left.
        parameter = parameter.section(QLatin1Char('='), 0, 0);
        // The last word, past a trailing "[]", is the name; e.g. "const char* names[]" gives
        // "names".
        names << lastName.match(parameter).captured(1);
    }
    return names;
}

} // namespace

ConfigurationReads::ConfigurationReads(const QMap<QString, QString>& sources)
{
    for (auto it = sources.cbegin(); it != sources.cend(); ++it) {
        // Callers are later searched in these comment-free texts, so commented-out calls never
        // supply values.
        m_Sources.insert(it.key(), withoutComments(it.value()));
        splitFunctions(it.key(), m_Sources.value(it.key()));
    }
    // Reading waits until every file is stored, so resolve can search callers in all sources, not
    // only those inserted so far.
    for (const Function& function : m_Functions)
        readFunction(function);
}

QStringList ConfigurationReads::keys() const
{
    QStringList all;
    for (const QStringList& keys : m_KeysByFile)
        all << keys;
    // The same key read in several files is listed once.
    all.removeDuplicates();
    all.sort();
    return all;
}

QStringList ConfigurationReads::readingFiles() const
{
    // Only addRead creates an entry here, so files without any read are absent.
    return m_KeysByFile.keys();
}

QString ConfigurationReads::withoutComments(const QString& text)
{
    QString result = text;
    for (int i = 0; i < result.size(); ++i) {
        const QChar c = result.at(i);
        if (opensQuote(c)) {
            // Literals are skipped, so "//" inside a string is not taken for a comment.
            i = pastQuoted(result, i) - 1;
        } else if (c == QLatin1Char('/') && i + 1 < result.size()
            && (result.at(i + 1) == QLatin1Char('/') || result.at(i + 1) == QLatin1Char('*'))) {
            const bool line = result.at(i + 1) == QLatin1Char('/');
            int end = line ? result.indexOf(QLatin1Char('\n'), i) : result.indexOf(QLatin1String("*/"), i + 2);
            end = end < 0 ? result.size() : (line ? end : end + 2);
            for (int j = i; j < end; ++j) {
                // Line breaks stay and every other character becomes a space, so the length and
                // every position are unchanged.
                if (result.at(j) != QLatin1Char('\n'))
                    result[j] = QLatin1Char(' ');
            }
            i = end - 1;
        }
    }
    return result;
}

void ConfigurationReads::splitFunctions(const QString& file, const QString& text)
{
    // Matches a declaration that ends in "namespace" with an optional (qualified) name, or in
    // extern "C".
    static const QRegularExpression namespaceOpening(
        QStringLiteral(R"re((?:\bnamespace\b[\w\s:]*|\bextern\s*"C"\s*)$)re"));
    static const QRegularExpression preprocessorLine(QStringLiteral(R"re(^\s*#.*$)re"),
        QRegularExpression::MultilineOption);
    // Per open brace: whether it opened a namespace or linkage block, inside which functions still
    // count as outermost.
    QVector<bool> namespaces;
    int declarationStart = 0;
    int bodyStart = -1;
    QString header;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Outermost means each brace still open opened a namespace or linkage block.
        const bool outermost = !namespaces.contains(false);
        if (opensQuote(c)) {
            i = pastQuoted(text, i) - 1;
        } else if (c == QLatin1Char(';') && outermost) {
            declarationStart = i + 1;
        } else if (c == QLatin1Char('{')) {
            if (!outermost) {
                // Braces inside a body are only counted, so blocks within a function never start a
                // new one.
                namespaces << false;
                continue;
            }
            const QString declaration = text.mid(declarationStart, i - declarationStart)
                                            .remove(preprocessorLine).trimmed();
            const bool isNamespace = namespaceOpening.match(declaration).hasMatch();
            namespaces << isNamespace;
            // Any other outermost brace, a class as well as a function, starts a body headed by
            // the declaration text before it.
            if (isNamespace) {
                declarationStart = i + 1;
            } else {
                header = declaration;
                bodyStart = i + 1;
            }
        } else if (c == QLatin1Char('}') && !namespaces.isEmpty()) {
            namespaces.removeLast();
            // The brace closed an inner block of a body that is still open.
            if (namespaces.contains(false))
                continue;
            // bodyStart is -1 when a namespace block closes, so no body is recorded for it.
            if (bodyStart >= 0)
                m_Functions << Function{ file, header, text.mid(bodyStart, i - bodyStart) };
            bodyStart = -1;
            declarationStart = i + 1;
        }
    }
}

void ConfigurationReads::readFunction(const Function& function)
{
    // A QSettings& parameter is an object the caller opened; its name is group 1.
    static const QRegularExpression parameter(QStringLiteral(R"re(\bQSettings\s*&\s*(\w+))re"));
    // Group 1 is the variable name, empty for a temporary; e.g. "QSettings s(path)" gives "s",
    // "QSettings(path)" gives "".
    static const QRegularExpression opened(QStringLiteral(R"re(\bQSettings\s*(\w*)\s*\()re"));
    static const QRegularExpression calledAtOnce(QStringLiteral(R"re(\s*\.\s*(?:value|contains)\s*\()re"));
    // An unqualified fileName() is that of the class the file is named after.
    static const QRegularExpression unqualifiedFileName(QStringLiteral(R"re((?<![\w:])fileName\s*\(\s*\))re"));
    // E.g. a file "Foo.cpp" gives "Foo::fileName()".
    const QString ownFileName = QFileInfo(function.file).completeBaseName() + QStringLiteral("::fileName()");

    QStringList objects;
    for (auto it = parameter.globalMatch(function.header); it.hasNext();)
        objects << it.next().captured(1);
    // Named objects, and unnamed ones read at once: "QSettings(path, format).value(key)".
    for (auto it = opened.globalMatch(function.body); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString inside = insideParentheses(function.body, match.capturedEnd() - 1);
        // Objects opened on XDialogSettings::fileName(), written out or as an unqualified
        // fileName() in that class's own file, are skipped.
        if (QString(inside).replace(unqualifiedFileName, ownFileName).contains(QLatin1String("XDialogSettings::fileName()")))
            continue;
        if (!match.captured(1).isEmpty()) {
            objects << match.captured(1);
            continue;
        }
        // Just past the constructor's ')': the match ends after '(', then come the inside and one
        // more for ')'.
        const int after = match.capturedEnd() + inside.size() + 1;
        // Anchored, so the value or contains call must follow the constructor at once.
        const QRegularExpressionMatch call = calledAtOnce.match(function.body, after, QRegularExpression::NormalMatch,
            QRegularExpression::AnchoredMatchOption);
        if (call.hasMatch())
            addRead(function, {}, splitArguments(insideParentheses(function.body, call.capturedEnd() - 1)));
    }
    for (const QString& object : objects) {
        const QRegularExpression call(
            QStringLiteral(R"re(\b%1\s*(?:\.|->)\s*(beginGroup|endGroup|value|contains)\s*\()re").arg(object));
        QStringList groups;
        for (auto it = call.globalMatch(function.body); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            const QString method = match.captured(1);
            const QStringList arguments = splitArguments(insideParentheses(function.body, match.capturedEnd() - 1));
            if (method == QLatin1String("endGroup")) {
                // An endGroup with no group open is ignored.
                if (!groups.isEmpty())
                    groups.removeLast();
            } else if (method == QLatin1String("beginGroup")) {
                if (!arguments.isEmpty())
                    groups << argumentText(arguments.first());
            } else {
                // value and contains calls both count as reads.
                addRead(function, groups, arguments);
            }
        }
    }
}

void ConfigurationReads::addRead(const Function& function, const QStringList& groups, const QStringList& arguments)
{
    if (arguments.isEmpty())
        return;
    // E.g. groups "View" and "Panel" with key "Width" give "View/Panel/Width".
    QString key = (groups + QStringList{ argumentText(arguments.first()) }).join(QLatin1Char('/'));
    // A key with no slash, from groups or its own text, is filed under General, as QSettings does
    // for INI files.
    if (!key.contains(QLatin1Char('/')))
        key.prepend(QStringLiteral("General/"));
    // resolve can turn one key into several, one for each value callers pass.
    m_KeysByFile[function.file] << resolve(function, key);
}

QStringList ConfigurationReads::resolve(const Function& function, const QString& key) const
{
    static const QRegularExpression placeholder(QStringLiteral(R"re(<(\w+)>)re"));
    // Only the first placeholder is replaced here; resolving each result again handles the next.
    const QRegularExpressionMatch open = placeholder.match(key);
    if (!open.hasMatch())
        return { key };
    QString name;
    const int index = parameterNames(function.header, &name).indexOf(open.captured(1));
    // A placeholder naming no parameter, such as a local variable, stays as it is.
    if (index < 0)
        return { key };
    // The text each caller hands over for that parameter.
    const QRegularExpression call(QStringLiteral(R"re(\b%1\s*\()re").arg(name));
    QStringList values;
    for (const QString& text : m_Sources) {
        for (auto it = call.globalMatch(text); it.hasNext();) {
            const QStringList arguments = splitArguments(insideParentheses(text, it.next().capturedEnd() - 1));
            // A call with too few arguments gives nothing for this position.
            const QString value = index < arguments.size() ? argumentText(arguments.at(index)) : QString();
            // Values still holding a placeholder or an expression are skipped, as are repeats.
            if (!value.isEmpty() && !value.contains(QLatin1Char('<')) && !values.contains(value))
                values << value;
        }
    }
    // No caller passes text, so the placeholder stays.
    if (values.isEmpty())
        return { key };
    QStringList keys;
    for (const QString& value : values)
        keys << resolve(function, QString(key).replace(open.capturedStart(), open.capturedLength(), value));
    return keys;
}
