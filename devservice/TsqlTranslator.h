#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include "devservice/TsqlLexer.h"

// Turns the T-SQL texts the program sends into SQLite statements: the
// "Use X;" database choice, three-part names db.[dbo].[table], TOP n, text
// joined with +, table variables (DECLARE @t table ... with inserts into @t
// and joins on @t or [@t]), convert, cast to dates, left, right, leading
// ";WITH" and 'MM/dd/yyyy hh:mm:ss' date literals compared as dates. Scalar
// variables (DECLARE @v INT; SET @v = literal) stand for their value in the
// statements that follow the SET.
// Date-times are stored as ISO texts "yyyy-MM-dd HH:mm:ss", so date literals
// become ISO texts too; + becomes tsql_add, which joins two texts and adds
// numbers as T-SQL does, and the other T-SQL functions map to the tsql_*
// functions that SqlRunner registers. Qualified references to the columns
// that the demo tables derive are expanded first (DerivedColumns).
class TsqlTranslator
{
public:
    struct Statement
    {
        enum Kind { Use, DeclareTable, InsertTable, Query, Command, Scalar };
        Kind kind = Query;
        QString sql;      // SQLite text; empty for Use and Scalar
        QString database; // the database a Use statement names
    };

    struct Batch
    {
        QList<Statement> statements;
        QString database; // the database in effect at the last statement
    };

    TsqlTranslator() = delete;

    // Splits the batch at ";" and at the starts of statements that T-SQL
    // allows without one, and translates every statement. Three-part names of
    // the database in effect at the last statement become main.<table>.
    static bool translate(const QString& tsql, const QString& defaultDatabase, Batch& batch, QString& error);

    // 'M/d/yyyy[ h:mm[:ss]][ AM|PM]' as "yyyy-MM-dd HH:mm:ss"; empty when the
    // text is no such date.
    static QString isoFromUsDate(const QString& text);
};
