/*
 * Implements SQLite functions that reproduce T-SQL behaviour for +, LEFT, RIGHT and CONVERT/CAST,
 * and registerAll installs them on a connection. Each callback first returns NULL when a value
 * argument is NULL. It then reads text through textOf and writes text back through resultText.
 * Date conversion goes through isoDateTime, which accepts ISO text and otherwise falls back to
 * TsqlTranslator::isoFromUsDate, so every date result comes out in one ISO form.
 */
#include "devservice/TsqlFunctions.h"

#include <QDateTime>
#include <QRegularExpression>
#include <sqlite3.h>

#include "devservice/TsqlTranslator.h"

namespace {

QString textOf(sqlite3_value* v)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
    // Read the byte count after sqlite3_value_text so that it measures the UTF-8 form just
    // produced. A NULL value gives a null pointer and so a null QString.
    return text ? QString::fromUtf8(text, sqlite3_value_bytes(v)) : QString();
}

void resultText(sqlite3_context* ctx, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is destroyed when
    // this helper returns.
    sqlite3_result_text(ctx, utf8.constData(), utf8.size(), SQLITE_TRANSIENT);
}

bool isTextual(sqlite3_value* v)
{
    const int type = sqlite3_value_type(v);
    // Blobs count as text, so two blob values are joined rather than added.
    return type == SQLITE_TEXT || type == SQLITE_BLOB;
}

void add(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_value* a = argv[0];
    sqlite3_value* b = argv[1];
    // NULL on either side gives NULL, as with T-SQL +. This is checked before the text branch, so
    // 'a' + NULL is NULL rather than 'a'.
    if (sqlite3_value_type(a) == SQLITE_NULL || sqlite3_value_type(b) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // Joining happens only when both sides are textual, so '1' + '2' gives '12'. In a mixed pair,
    // numeric_type decides the arithmetic: '3' + 4 gives the integer 7, while '2.5' + 1 gives the
    // double 3.5.
    if (isTextual(a) && isTextual(b)) {
        resultText(ctx, textOf(a) + textOf(b));
        return;
    }
    // A number next to a text: the text is read as a number, as T-SQL does.
    if (sqlite3_value_numeric_type(a) == SQLITE_INTEGER && sqlite3_value_numeric_type(b) == SQLITE_INTEGER)
        sqlite3_result_int64(ctx, sqlite3_value_int64(a) + sqlite3_value_int64(b));
    else
        sqlite3_result_double(ctx, sqlite3_value_double(a) + sqlite3_value_double(b));
}

void leftOrRight(sqlite3_context* ctx, sqlite3_value** argv, bool left)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // The count is read as 64-bit and clamped at the qMin below, so a huge length cannot overflow
    // int.
    const qint64 count = sqlite3_value_int64(argv[1]);
    // A negative length raises T-SQL's error message. A zero length gives an empty text.
    if (count < 0) {
        sqlite3_result_error(ctx, "Invalid length parameter passed to the LEFT or RIGHT function.", -1);
        return;
    }
    const QString text = textOf(argv[0]);
    // For example, LEFT('abc', 10) clamps n to 3 and returns 'abc'. Lengths count QString (UTF-16)
    // units.
    const int n = static_cast<int>(qMin<qint64>(count, text.size()));
    resultText(ctx, left ? text.left(n) : text.right(n));
}

void leftFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    leftOrRight(ctx, argv, true);
}

void rightFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    leftOrRight(ctx, argv, false);
}

// ISO text of a date-time given as ISO text or as M/d/yyyy text.
QString isoDateTime(const QString& text)
{
    // The time part is optional, and any fraction of up to seven digits is matched and dropped.
    // Missing captures convert to 0, so a bare yyyy-M-d means midnight.
    static const QRegularExpression iso(QStringLiteral(
        "^\\s*(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:[ T](\\d{1,2}):(\\d{2})(?::(\\d{2})(?:\\.\\d{1,7})?)?)?\\s*$"));
    const QRegularExpressionMatch m = iso.match(text);
    if (m.hasMatch()) {
        const QDateTime dt(QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()),
                           QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt()));
        // An impossible date such as month 13 makes dt invalid. The empty result is then treated
        // by convert as a conversion failure.
        return dt.isValid() ? dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
    }
    return TsqlTranslator::isoFromUsDate(text);
}

void convert(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // The translator passes the type name as a string literal, so it is matched here in lower
    // case.
    const QString type = textOf(argv[0]).toLower();
    sqlite3_value* value = argv[1];
    if (sqlite3_value_type(value) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    Q_UNUSED(argc); // a style argument only says how texts are written, which the ISO form does not need
    static const QStringList integers = {"int", "bigint", "smallint", "tinyint", "bit"};
    static const QStringList reals = {"float", "real", "decimal", "numeric", "money"};
    static const QStringList texts = {"varchar", "nvarchar", "char", "nchar", "text", "ntext"};
    if (type == QLatin1String("date") || type == QLatin1String("datetime") || type == QLatin1String("datetime2")
        || type == QLatin1String("smalldatetime")) {
        // Only text or blob values can become dates. A number reaches the conversion error below.
        QString iso = isTextual(value) ? isoDateTime(textOf(value)) : QString();
        if (iso.isEmpty()) {
            sqlite3_result_error(ctx, "Conversion failed when converting date and/or time from character string.", -1);
            return;
        }
        // date keeps the yyyy-MM-dd part and forces midnight, so "... 14:30:00" becomes "...
        // 00:00:00".
        if (type == QLatin1String("date"))
            iso = iso.left(10) + QLatin1String(" 00:00:00");
        resultText(ctx, iso);
    } else if (integers.contains(type)) {
        // Every integer type, including bit and tinyint, uses SQLite's int64 conversion with no
        // range check.
        sqlite3_result_int64(ctx, sqlite3_value_int64(value));
    } else if (reals.contains(type)) {
        sqlite3_result_double(ctx, sqlite3_value_double(value));
    } else if (texts.contains(type)) {
        resultText(ctx, textOf(value));
    } else {
        const QByteArray message = QStringLiteral("convert to %1 is not supported").arg(type).toUtf8();
        sqlite3_result_error(ctx, message.constData(), message.size());
    }
}

} // namespace

void TsqlFunctions::registerAll(sqlite3* db)
{
    // SQLITE_DETERMINISTIC tells SQLite that results depend only on the arguments.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(db, "tsql_add", 2, flags, nullptr, add, nullptr, nullptr);
    sqlite3_create_function(db, "tsql_left", 2, flags, nullptr, leftFunction, nullptr, nullptr);
    sqlite3_create_function(db, "tsql_right", 2, flags, nullptr, rightFunction, nullptr, nullptr);
    sqlite3_create_function(db, "tsql_convert", 2, flags, nullptr, convert, nullptr, nullptr);
    // The 3-argument form accepts CONVERT(type, value, style). Both arities share one callback,
    // which ignores the style.
    sqlite3_create_function(db, "tsql_convert", 3, flags, nullptr, convert, nullptr, nullptr);
}
