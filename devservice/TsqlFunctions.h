#pragma once

struct sqlite3;

// The SQLite functions behind the T-SQL forms that TsqlTranslator rewrites:
// tsql_add (+: texts joined, numbers added, NULL when either side is NULL),
// tsql_left, tsql_right and tsql_convert (convert and cast to dates, numbers
// and texts; date-times are ISO texts "yyyy-MM-dd HH:mm:ss").
class TsqlFunctions
{
public:
    TsqlFunctions() = delete;
    static void registerAll(sqlite3* db);
};
