// The "Landsat Images" folder: its menu, a new vegetation-index layer through the scene dialog and
// the layers restored from a project.
#include "layers/basemaps/XLSFolder.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "framework/MenuEntry.h"
#include "layers/basemaps/LandsatDialog.h"
#include "layers/basemaps/XNDVIItem.h"
#include "layers/basemaps/ZNDVI.h"

#include <QCursor>
#include <QMenu>


namespace {

// The project has no file yet.
bool landsatProjectUnsaved()
{
    return !g_AppData || g_AppData->m_ProjectFile.isEmpty() || g_AppData->m_ProjectFile == QLatin1String("untitled");
}

} // namespace

XLSFolder::XLSFolder(XItem* parent, const QString& text)
    : XStateFolder(parent, text, 26, 26)
{
    m_TypeKey = QStringLiteral("Landsat Image");
}

int XLSFolder::type() const
{
    return 3025;
}

void XLSFolder::contextMenu()
{
    QMenu menu;
    MenuEntry::add(&menu, ":/images/db.png", tr("Add..."), this, &XLSFolder::AddXItem);
    addItemEntries(&menu);
    menu.exec(QCursor::pos());
}

void XLSFolder::AddXItem()
{
    if (landsatProjectUnsaved()) {
        XPrompt::information(GAppData::dialogParent(), GAppData::applicationName(),
                             tr("Please save the current file first."), QMessageBox::Ok);
        if (g_AppData && g_AppData->m_SaveProjectAs)
            g_AppData->m_SaveProjectAs();
        if (landsatProjectUnsaved())
            return;
    }
    LandsatDialog::Handle dialog = LandsatDialog::create();
    dialog->setModal(false);
    dialog->show();
    if (dialog->exec() != QDialog::Accepted)
        return;
    auto* data = new ZNDVI;
    dialog->getParameters(data);
    auto* item = new XNDVIItem(this, data, QStringLiteral("Image Item"));
    if (!item->m_Created) {
        // A layer that was never built leaves no cache rows behind in the project file.
        item->cleanupData();
        delete item;
        return;
    }
    adoptNewItem(item);
    XUtility::storeRunTimeLogEx(QStringLiteral("XLSFolder::AddXItem"));
}

void XLSFolder::restoreItem(QDataStream& in)
{
    adoptRestoredItem(new XNDVIItem(this, in));
}
