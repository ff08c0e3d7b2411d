/*
 * Turns a text device into a list of identifiers, taking one line at a time. Each line is
 * simplified, then split at commas and white space. A set of the pieces already accepted keeps the
 * output in file order with no repeats.
 */
#include "app/IdListFile.h"

#include <QRegularExpression>
#include <QSet>
#include <QTextStream>

QStringList IdListFile::read(QIODevice& file, bool wholeNumbersOnly)
{
    QStringList identifiers;
    QSet<QString> seen;
    QTextStream stream(&file);
    const QRegularExpression separators(QStringLiteral("[,\\s]"));
    while (!stream.atEnd()) {
        const QString line = stream.readLine().simplified();
        // The test runs on the simplified line, so an indented "#" or quote still marks a skipped
        // line.
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char('"')))
            continue;
        const QStringList pieces = line.split(separators, Qt::SkipEmptyParts);
        for (const QString& piece : pieces) {
            if (seen.contains(piece))
                continue;
            if (wholeNumbersOnly) {
                bool ok = false;
                const int value = piece.toInt(&ok);
                // The text form is kept, not the number, so "007" and "7" are both accepted as two
                // identifiers; "0", "-3" and "x1" are dropped.
                if (!ok || value < 1)
                    continue;
            }
            seen.insert(piece);
            identifiers.append(piece);
        }
    }
    return identifiers;
}
