// The folder of the Piper layers: the folder menu, new layers through the
// creation dialog and the site queries, and restored layers.
#include "layers/chemistry/XPiperFolder.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "framework/XObjectList.h"
#include "layers/chemistry/PiperDialog.h"
#include "layers/chemistry/XPiperItem.h"
#include "layers/chemistry/ZPiper.h"
#include "shell/Mainform.h"

#include <QCursor>
#include <QIcon>
#include <QMenu>
#include <QTreeWidget>

namespace {

bool runPiperDialog(ZPiper* data)
{
    PiperDialog dialog(g_AppData ? g_AppData->m_MainForm : nullptr,
        Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    dialog.m_Data = data;
    dialog.setWindowTitle(QStringLiteral("Piper Diagram"));
    dialog.setModal(false);
    dialog.initialize();
    dialog.show();
    return dialog.exec() == QDialog::Accepted;
}

XPiperFolder::LayerDialog& piperLayerDialog()
{
    static XPiperFolder::LayerDialog dialog = runPiperDialog;
    return dialog;
}

} // namespace

XPiperFolder::XPiperFolder(XItem* parent, const QString& text)
    : XStateFolder(parent, text, 22, 22)
{
    m_TypeKey = QStringLiteral("Piper Diagram");
}

int XPiperFolder::type() const
{
    return 3024;
}

void XPiperFolder::setLayerDialog(const LayerDialog& dialog)
{
    piperLayerDialog() = dialog ? dialog : LayerDialog(runPiperDialog);
}

void XPiperFolder::contextMenu()
{
    QMenu menu;
    menu.addAction(QIcon(QStringLiteral(":/images/db.png")), tr("Add..."), this, &XPiperFolder::AddXItem);
    addItemEntries(&menu);
    menu.exec(QCursor::pos());
}

void XPiperFolder::setTimePeriod(int periodId)
{
    Q_UNUSED(periodId);
    redrawItems();
}

void XPiperFolder::AddXItem()
{
    auto* data = new ZPiper;
    if (!piperLayerDialog()(data)) {
        delete data;
        return;
    }
    if (!data->Retrieve()) {
        delete data;
        XPrompt::warning(g_AppData ? g_AppData->m_MainForm : nullptr,
            g_AppData ? g_AppData->m_ApplicationName : QString(),
            QStringLiteral("Could not find any wells/stations within the selected area."), QMessageBox::Ok);
        return;
    }
    auto* item = new XPiperItem(this, data, QStringLiteral("Collection"));
    if (!item->m_Created) {
        delete item;
        return;
    }
    setCheckedUpToRoot(true);
    setChecked(true, true);
    setExpanded(true);
    if (QTreeWidget* tree = treeWidget()) {
        tree->setCurrentItem(item);
        if (auto* list = qobject_cast<XObjectList*>(tree))
            list->ClickedItem(item, 0);
    }
    XUtility::storeRunTimeLogEx(QStringLiteral("XPiperFolder::AddXItem"));
}

void XPiperFolder::restoreItem(QDataStream& in)
{
    auto* item = new XPiperItem(this, in, QStringLiteral("Piper"));
    if (!item->m_Data || !item->m_Created) {
        delete item;
        return;
    }
    item->m_DataKey = item->m_Data->m_GuidKey;
    if (isExpanded()) {
        if (QTreeWidget* tree = treeWidget())
            tree->setCurrentItem(item);
    }
}
