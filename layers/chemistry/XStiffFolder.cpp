// The folder of the Stiff pattern maps: the folder menu, new layers through
// the creation dialog, and restored layers.
#include "layers/chemistry/XStiffFolder.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "layers/chemistry/StiffDialog.h"
#include "layers/chemistry/XStiffItem.h"
#include "layers/chemistry/ZStiff.h"

#include <QCursor>
#include <QIcon>
#include <QMenu>

namespace {

bool runStiffDialog(ZStiff* data)
{
    StiffDialog dialog(GAppData::dialogParent(),
        Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    dialog.m_Data = data;
    dialog.initialize();
    dialog.setModal(false);
    dialog.show();
    return dialog.exec() == QDialog::Accepted;
}

XStiffFolder::LayerDialog& stiffLayerDialog()
{
    static XStiffFolder::LayerDialog dialog = runStiffDialog;
    return dialog;
}

} // namespace

XStiffFolder::XStiffFolder(XItem* parent, const QString& text)
    : XStateFolder(parent, text, 21, 21)
{
    m_TypeKey = QStringLiteral("Stiff Pattern Map");
}

int XStiffFolder::type() const
{
    return 3008;
}

void XStiffFolder::setLayerDialog(const LayerDialog& dialog)
{
    stiffLayerDialog() = dialog ? dialog : LayerDialog(runStiffDialog);
}

void XStiffFolder::contextMenu()
{
    QMenu menu;
    menu.addAction(QIcon(QStringLiteral(":/images/db.png")), tr("Add..."), this, &XStiffFolder::AddXItem);
    addItemEntries(&menu);
    menu.exec(QCursor::pos());
}

void XStiffFolder::setTimePeriod(int periodId)
{
    Q_UNUSED(periodId);
}

void XStiffFolder::AddXItem()
{
    auto* data = new ZStiff;
    if (!stiffLayerDialog()(data)) {
        delete data;
        return;
    }
    auto* item = new XStiffItem(this, data, m_TypeKey);
    const bool created = item->m_Created;
    adoptNewItem(item);
    if (created)
        XUtility::storeRunTimeLogEx(QStringLiteral("XStiffFolder::AddXItem"));
}

void XStiffFolder::restoreItem(QDataStream& in)
{
    adoptRestoredItem(new XStiffItem(this, in, m_TypeKey));
}
