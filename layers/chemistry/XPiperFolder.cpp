// The folder of the Piper layers: the folder menu, new layers through the
// creation dialog and the site queries, and restored layers.
#include "layers/chemistry/XPiperFolder.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "layers/chemistry/PiperDialog.h"
#include "layers/chemistry/XPiperItem.h"
#include "layers/chemistry/ZPiper.h"

#include <QCursor>
#include <QIcon>
#include <QMenu>

namespace {

bool runPiperDialog(ZPiper* data)
{
    PiperDialog dialog(GAppData::dialogParent(),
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
        XPrompt::warning(GAppData::dialogParent(),
            GAppData::applicationName(),
            QStringLiteral("Could not find any wells/stations within the selected area."), QMessageBox::Ok);
        return;
    }
    auto* item = new XPiperItem(this, data, QStringLiteral("Collection"));
    const bool created = item->m_Created;
    adoptNewItem(item);
    if (!created)
        return;
    XUtility::storeRunTimeLogEx(QStringLiteral("XPiperFolder::AddXItem"));
}

void XPiperFolder::restoreItem(QDataStream& in)
{
    adoptRestoredItem(new XPiperItem(this, in, QStringLiteral("Piper")));
}
