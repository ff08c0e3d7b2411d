#pragma once

#include <QString>

// Reads "version.txt" of the program folder into the program globals: line 2 switches the cache file's
// close-after-use mode ("true" in any letter case), line 3 holds the version as numbers separated by
// ".", line 4 the data-service endpoint. A missing file changes nothing.
void readVersionFile();
void readVersionFile(const QString& folder);
