// What the find-well tool needs beyond the wells themselves: a well whose name holds an apostrophe,
// which its name query must double to find it. Nothing here draws from the random source.
#include "devservice/DemoDataGenerator.h"

bool DemoDataGenerator::writeFindWellData(SqliteConnection& db, const ProjectDatabase& plan)
{
    if (!plan.primary)
        return true;
    return exec(db, QStringLiteral("UPDATE Well SET WellName = 'O''Brien Ranch 118' WHERE WellID = 118;"));
}
