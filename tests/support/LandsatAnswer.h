#pragma once

#include <QDate>
#include <QStringList>

class LandsatDialog;
class QObject;
class XLSFolder;
class XNDVIItem;

// The choices of the Landsat scene dialog with which the vegetation-index layer tests answer it:
// the demo scenes' path 44 and row 33, image type 1, the span, the scenes to select (by scene ID)
// and the area entry (0, the current view).
struct LandsatAnswer
{
    QDate start = QDate(2014, 1, 1);
    QDate end = QDate(2014, 12, 31);
    QStringList scenes = { QStringLiteral("LC80440332014068LGN00"), QStringLiteral("LC80440332014164LGN00"),
                           QStringLiteral("LE70440332014252EDC00") };
    int area = 0;

    // Fills the dialog (the selected scenes become exactly the answer's) and accepts it.
    void apply(LandsatDialog* dialog) const;
    // Answers the next running scene dialog with these choices (while scope lives).
    void answerNext(QObject* scope) const;
    // Runs the folder's "Add..." with the dialog answered so; the new layer, or null when the folder
    // added none.
    XNDVIItem* addTo(QObject* scope, XLSFolder* folder) const;
};
