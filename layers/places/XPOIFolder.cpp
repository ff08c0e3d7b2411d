// The "Places" folder: new and stored place collections, its menu, and the
// reading of legacy one-place records.
#include "layers/places/XPOIFolder.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "framework/MenuEntry.h"
#include "framework/XObjectList.h"
#include "layers/places/XPOIItem.h"
#include "layers/places/ZPOI.h"

#include <QCursor>
#include <QMenu>
#include <QPixmap>

namespace {

constexpr int FolderIconSize = 16;

// Reader hooked into the object tree for legacy "My Places" records. It reads the record into the
// tree item's collection when the item is a place collection that has one, and otherwise reads it
// and throws it away.
void readMyPlaces(XItem* item, QDataStream& in)
{
    auto* places = dynamic_cast<XPOIItem*>(item);
    if (!places || !places->m_Places) {
        // Read into a scratch collection, so that the next record starts where it should.
        ZPOI scratch;
        scratch.readMyPlaces(in);
        return;
    }
    places->m_Places->readMyPlaces(in);
    // The tree names the collection "My Places"; so does the collection.
    if (places->m_Places->m_Name != item->text(0))
        places->NameChanged(places->m_Places->m_Name, item->text(0));
    // Refreshes the setting table and redraws, so the values just read show in the table and on
    // the map.
    places->refreshSettingTable();
    places->Redraw(false);
}

} // namespace

XPOIFolder::XPOIFolder(QTreeWidget* tree, const QString& text)
    : XStateFolder(tree, text, 0, 0)
{
    m_TypeKey = QString::fromLatin1(ZPOI::TypeKey);
    // When the tree is not an XObjectList, the cast gives null and no legacy reader is installed.
    if (auto* list = qobject_cast<XObjectList*>(tree))
        list->m_MyPlacesReader = readMyPlaces;
}

int XPOIFolder::type() const
{
    return 3018;
}

void XPOIFolder::setData(int column, int role, const QVariant& value)
{
    if (role == Qt::DecorationRole && value.canConvert<QPixmap>()) {
        const QPixmap pixmap = value.value<QPixmap>();
        // Only pictures larger than the icon on either side are scaled, keeping the aspect ratio:
        // a 32×24 picture becomes 16×12. A picture of 16×16 or less passes through unchanged.
        if (pixmap.width() > FolderIconSize || pixmap.height() > FolderIconSize) {
            XStateFolder::setData(column, role,
                pixmap.scaled(FolderIconSize, FolderIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
            return;
        }
    }
    XStateFolder::setData(column, role, value);
}

void XPOIFolder::contextMenu()
{
    QMenu menu;
    MenuEntry::add(&menu, ":/images/add.png", tr("Add new Item..."), this, &XPOIFolder::AddXItem);
    addItemEntries(&menu);
    menu.exec(QCursor::pos());
}

void XPOIFolder::AddXItem()
{
    auto* item = new XPOIItem(this, new ZPOI, QStringLiteral("Place Collection"));
    // m_Created is read before the item is adopted. It is true only when buildVisual succeeded in
    // the constructor, so only a built collection is logged.
    const bool created = item->m_Created;
    adoptNewItem(item);
    if (created)
        XUtility::storeRunTimeLogEx(QStringLiteral("XPOIFolder::AddXItem"));
}

void XPOIFolder::restoreItem(QDataStream& in)
{
    // "Places" is only the starting name; the constructor replaces the tree text with the name
    // read from the stream.
    adoptRestoredItem(new XPOIItem(this, in, QStringLiteral("Places")));
}
