// The folder of the GeoTracker monitoring-well collections: adding one
// through the wells dialog, restoring, the folder menu and time periods.
#include "layers/envsites/XGTWellFolder.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "layers/envsites/GTWellDialog.h"
#include "layers/envsites/XGTGWLViewerDialog.h"
#include "layers/envsites/XGTGWQViewerDialog.h"
#include "layers/envsites/XGTWellItem.h"
#include "layers/envsites/ZGTWells.h"

#include <QCursor>
#include <QIcon>
#include <QMenu>

#include <memory>

XGTWellFolder::XGTWellFolder(XItem* parent, const QString& text)
    : XStateFolder(parent, text, 12, 12)
{
    m_TypeKey = QStringLiteral("GeoTracker Wells");
}

int XGTWellFolder::type() const
{
    return 3012;
}

void XGTWellFolder::contextMenu()
{
    QMenu menu;
    menu.addAction(QIcon(QStringLiteral(":/images/db.png")), tr("Add..."), this, &XGTWellFolder::AddXItem);
    addItemEntries(&menu);
    menu.exec(QCursor::pos());
}

void XGTWellFolder::AddXItem()
{
    auto* data = new ZGTWells;
    bool accepted = false;
    {
        const auto dialog = std::make_unique<GTWellDialog>(GAppData::dialogParent(),
            Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
        dialog->setModal(false);
        dialog->m_Target = data;
        dialog->initialize();
        dialog->show();
        accepted = dialog->exec() == QDialog::Accepted;
    }
    if (!accepted) {
        delete data;
        return;
    }
    auto* item = new XGTWellItem(this, data, QStringLiteral("Collection"));
    const bool created = item->m_Created;
    adoptNewItem(item);
    if (created)
        XUtility::storeRunTimeLogEx(QStringLiteral("XGTWellFolder::AddXItem"));
}

void XGTWellFolder::restoreItem(QDataStream& in)
{
    adoptRestoredItem(new XGTWellItem(this, in, QStringLiteral("Collection")));
}

void XGTWellFolder::setTimePeriod(int periodId)
{
    Q_UNUSED(periodId);
    redrawItems();
    for (int i = 0; i < childCount(); ++i) {
        auto* item = dynamic_cast<XGTWellItem*>(child(i));
        if (item && item->m_GWLViewer)
            item->m_GWLViewer->TimePeriodChanged();
        if (item && item->m_GWQViewer)
            item->m_GWQViewer->TimePeriodChanged();
    }
}
