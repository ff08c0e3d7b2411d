#pragma once

#include <QStringList>

class QIODevice;

// The identifier list files that the well and station imports read: any text file whose lines,
// simplified, name identifiers separated by commas or white space. Empty lines, comments ("#")
// and quoted header lines are skipped.
class IdListFile
{
public:
    IdListFile() = delete;

    // The identifiers in file order, each once in its text form; with wholeNumbersOnly only those
    // that read as an integer of at least 1.
    static QStringList read(QIODevice& file, bool wholeNumbersOnly);
};
