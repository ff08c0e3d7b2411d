#pragma once

#include <QList>

#include "devservice/TsqlLexer.h"

// Columns that the demo databases derive instead of storing them. A reference
// qualified by the table or by one of its aliases in the statement (ws.WellID
// with "WellSite as ws") becomes the column's expression for that row;
// unqualified names are left alone. The well of a well site is such a column:
// stored, it would make the unqualified WellID of the program's joins of Well
// and WellSite ambiguous.
class DerivedColumns
{
public:
    DerivedColumns() = delete;

    // Replaces every qualified reference to a derived column in the tokens of
    // one statement.
    static void expand(QList<TsqlToken>& tokens);
};
