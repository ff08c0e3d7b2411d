#pragma once

#include <QString>

// One field of a shapefile's attribute table: its name, its dBase type
// letter ("N" numbers, "D" dates, "C" everything else), its width and
// decimal count, and its offset in a dBase record (the first field at 1,
// behind the deletion flag, each further one behind the one before).
class DbfField
{
public:
    QString m_Name;
    char m_Type = 'C';
    int m_Length = 0;
    int m_DecimalCount = 0;
    quint32 m_Offset = 1;
};
