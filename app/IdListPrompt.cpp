// The open dialog and the warnings of the station-ID list imports.
#include "app/IdListPrompt.h"

#include "app/GAppData.h"
#include "app/IdListFile.h"
#include "app/XPrompt.h"

#include <QFile>

// identifiers is cleared first, so it is empty on every false return.
bool IdListPrompt::read(QWidget* parent, QStringList& identifiers, bool& chosen)
{
    identifiers.clear();
    const QString fileName =
        XPrompt::getOpenFileName(parent, QStringLiteral("Open File"), QString(), QStringLiteral("All Files (*.*)"));
    // Set from the dialog alone, before any attempt to open the file.
    chosen = !fileName.isEmpty();
    if (!chosen)
        return false;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        XPrompt::warning(parent, GAppData::applicationName(),
            QStringLiteral("Could not open the selected file for reading. Please check whether the file is being "
                           "used by other applications.\n\n"));
        return false;
    }
    // Only integers of at least 1 are kept. The call returns true even when the file has no valid
    // id, and leaves the empty list for the caller to judge.
    identifiers = IdListFile::read(file, true);
    return true;
}

void IdListPrompt::warnNoValidIds(QWidget* parent)
{
    // The title comes from GAppData::applicationName, as in the open warning.
    XPrompt::warning(parent, GAppData::applicationName(),
        QStringLiteral("Could not import any stations from the selected file.\nThe selected file does not contain "
                       "any valid IDs.\n\n"));
}
