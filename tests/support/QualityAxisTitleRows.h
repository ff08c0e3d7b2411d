#pragma once

// The rows of a water-quality viewer's left-axis title by unit id, the unit's text being "u": the
// columns "unit" and "title", a row per unit id with a title of its own, and one row (named
// otherRow) for otherUnit, which takes the general title.
void addQualityAxisTitleRows(int otherUnit, const char* otherRow);
