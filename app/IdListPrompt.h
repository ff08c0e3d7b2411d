#pragma once

#include <QStringList>

class QWidget;

// The prompts of the station-ID list imports of the site selection dialogs: the file chosen in the
// open dialog ("Open File", "All Files (*.*)") and read as an identifier list, and the warnings,
// titled with the application name, when it cannot be read or holds no valid id.
class IdListPrompt
{
public:
    IdListPrompt() = delete;

    // The whole-number identifiers of the file the user chooses over parent, in file order. False
    // when the dialog is cancelled (nothing said, chosen false) or the file cannot be opened (after
    // the warning, chosen true).
    static bool read(QWidget* parent, QStringList& identifiers, bool& chosen);
    // "Could not import any stations from the selected file. ..."
    static void warnNoValidIds(QWidget* parent);
};
