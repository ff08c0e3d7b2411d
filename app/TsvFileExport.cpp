// The save dialog, save file and warning of the site layers' tab-separated exports.
#include "app/TsvFileExport.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "platform/LinkedSaveFile.h"

#include <QTextStream>

void TsvFileExport::save(const std::function<void(QTextStream&)>& write)
{
    QWidget* mainWindow = GAppData::dialogParent();
    const QString fileName = XPrompt::getSaveFileName(mainWindow, QStringLiteral("Save"), QString(),
        QStringLiteral("Tab-separated files (*.tsv)"));
    if (fileName.isEmpty())
        return;
    LinkedSaveFile file(fileName);
    bool written = false;
    if (file.open(QIODevice::WriteOnly)) {
        bool cursorSet = XUtility::setWaitCursor();
        QTextStream out(&file);
        out.setCodec("UTF-8");
        write(out);
        out.flush();
        written = out.status() == QTextStream::Ok && file.commit();
        XUtility::restoreCursor(cursorSet);
    }
    if (!written) {
        XPrompt::warning(mainWindow, GAppData::applicationName(),
            QStringLiteral("Could not open the selected file for writing.\n"), QMessageBox::Ok);
    }
}

void TsvFileExport::writeLine(QTextStream& out, const QStringList& fields)
{
    out << fields.join(QLatin1Char('\t')) << "\r\n";
}
