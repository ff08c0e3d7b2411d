/*
 * Gives the tree node its base behaviour: a caption and parent link at construction, check-state
 * queries and setters that walk up the parent chain, applying a shown state to the checked
 * children, sibling lookup and reordering among the parent's children or the tree's top-level
 * items, and deferred deletion. Most family hooks here are empty defaults. setVisible drives the
 * children through their Show and Hide overrides; setChecked reaches it only with propagate, while
 * setCheckedUpToRoot always calls it.
 */
#include "framework/XItem.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "app/ZPolygon2D.h"

#include <QDir>
#include <QTreeWidget>

XItem::XItem(XItem* parent, const QString& text)
    : QTreeWidgetItem(parent)
    , m_LastDirectory(QDir::homePath())
    , m_ParentItem(parent)
{
    setText(0, text);
}

XItem::XItem(QTreeWidget* tree, const QString& text)
    : QTreeWidgetItem(tree)
    , m_LastDirectory(QDir::homePath())
    , m_ParentItem(nullptr)
{
    setText(0, text);
}

XItem::~XItem() = default;

XObjectItem* XItem::asObjectItem()
{
    return nullptr;
}

QTreeWidgetItem* XItem::firstChild()
{
    return childCount() > 0 ? child(0) : nullptr;
}

void XItem::setExpanded(bool expand)
{
    QTreeWidgetItem::setExpanded(expand);
}

int XItem::childCount(bool checkedOnly)
{
    if (!checkedOnly)
        return childCount();
    int count = 0;
    for (int i = 0; i < childCount(); ++i) {
        if (child(i)->checkState(0) == Qt::Checked)
            ++count;
    }
    return count;
}

void XItem::setVisible(bool checked)
{
    // m_Shown starts false, so a first setVisible(false) returns here and touches no child.
    if (checked == m_Shown)
        return;
    m_Shown = checked;
    // The flag from setWaitCursor is handed back to restoreCursor at the end.
    bool cursorSet = XUtility::setWaitCursor();
    if (g_AppData)
        g_AppData->m_Modified = true;
    if (childCount() > 0) {
        if (checked && g_AppData)
            g_AppData->m_Stop = false;
        // dynamic_cast yields null for a child that is not an XItem, and nextSiblingItem does the
        // same, so such a child ends the walk. Unchecked children are skipped.
        for (XItem* node = dynamic_cast<XItem*>(firstChild()); node; node = nextSiblingItem(node)) {
            if (!node->isChecked())
                continue;
            if (checked)
                node->Show(true);
            else
                node->Hide(true);
        }
    }
    XUtility::restoreCursor(cursorSet);
}

void XItem::cleanupData()
{
}

int XItem::type() const
{
    return -1;
}

void XItem::aboutToRemove()
{
}

void XItem::contextMenu()
{
}

void XItem::mapFeatureMenu(const QString& featureId)
{
    Q_UNUSED(featureId);
}

void XItem::mapMenu()
{
}

void XItem::OnClicked()
{
}

void XItem::selectSites(double xmin, double xmax, double ymin, double ymax)
{
    Q_UNUSED(xmin);
    Q_UNUSED(xmax);
    Q_UNUSED(ymin);
    Q_UNUSED(ymax);
}

void XItem::deselectSites(double xmin, double xmax, double ymin, double ymax)
{
    Q_UNUSED(xmin);
    Q_UNUSED(xmax);
    Q_UNUSED(ymin);
    Q_UNUSED(ymax);
}

void XItem::selectSitesInPolygon(ZPolygon2D polygon)
{
    Q_UNUSED(polygon);
}

void XItem::deselectSitesInPolygon(ZPolygon2D polygon)
{
    Q_UNUSED(polygon);
}

void XItem::setTimePeriod(int periodId)
{
    Q_UNUSED(periodId);
}

bool XItem::isChecked() const
{
    return checkState(0) == Qt::Checked;
}

bool XItem::isCheckedUpToRoot() const
{
    // Follows m_ParentItem, not the QTreeWidgetItem parent; a node with two ancestors reads up to
    // three check states and stops at the first unchecked one.
    for (const XItem* node = this; node; node = node->m_ParentItem) {
        if (!node->isChecked())
            return false;
    }
    return true;
}

void XItem::setChecked(bool checked, bool propagate)
{
    setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    if (propagate)
        setVisible(checked);
}

void XItem::setCheckedUpToRoot(bool checked)
{
    for (XItem* node = this; node; node = node->m_ParentItem) {
        node->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
        node->setVisible(checked);
    }
}

XItem* XItem::siblingAt(XItem* node, int step)
{
    if (!node)
        node = this;
    QTreeWidgetItem* parentNode = node->QTreeWidgetItem::parent();
    QTreeWidget* tree = node->treeWidget();
    int index = -1;
    QTreeWidgetItem* sibling = nullptr;
    if (parentNode) {
        // Example: a node at index 2 among 3 children gives index 3 for step 1, which is out of
        // range, so null; step -1 gives child 1.
        index = parentNode->indexOfChild(node) + step;
        if (index >= 0 && index < parentNode->childCount())
            sibling = parentNode->child(index);
    } else if (tree) {
        // A node with neither parent nor tree gets null.
        index = tree->indexOfTopLevelItem(node) + step;
        if (index >= 0 && index < tree->topLevelItemCount())
            sibling = tree->topLevelItem(index);
    }
    return dynamic_cast<XItem*>(sibling);
}

XItem* XItem::nextSiblingItem(XItem* node)
{
    return siblingAt(node, 1);
}

XItem* XItem::previousSiblingItem(XItem* node)
{
    return siblingAt(node, -1);
}

void XItem::discard()
{
    // A node in no tree is only scheduled for deletion.
    if (QTreeWidgetItem* parentNode = QTreeWidgetItem::parent())
        parentNode->removeChild(this);
    else if (QTreeWidget* tree = treeWidget())
        tree->takeTopLevelItem(tree->indexOfTopLevelItem(this));
    deleteLater();
}

void XItem::AddXItem()
{
}

void XItem::ImportXItem()
{
}

void XItem::importFromFile()
{
}

void XItem::AddCustomXItem()
{
}

void XItem::SelectFeature(const QString& featureID)
{
    Q_UNUSED(featureID);
}

void XItem::DeselectFeature(const QString& featureID)
{
    Q_UNUSED(featureID);
}

void XItem::RemoveFeature(const QString& featureID)
{
    Q_UNUSED(featureID);
}

void XItem::LogoWidgetOpacityChanged(int opacity)
{
    Q_UNUSED(opacity);
}

void XItem::DrawOnMapLegend()
{
}

void XItem::UpdateOnMapLegend()
{
}

void XItem::DeleteOnMapLegend(bool refresh)
{
    Q_UNUSED(refresh);
}

void XItem::DeleteOnMapLegend()
{
    // Lets callers without an argument refresh after the legend is deleted.
    DeleteOnMapLegend(true);
}

void XItem::CreateOnMapLegend()
{
}

void XItem::ToggleOnMapLegend()
{
}

bool XItem::move(int step)
{
    QTreeWidgetItem* parentNode = QTreeWidgetItem::parent();
    QTreeWidget* tree = treeWidget();
    const int count = parentNode ? parentNode->childCount() : (tree ? tree->topLevelItemCount() : 0);
    // A node with neither a parent nor a tree gets index -1, so the move fails.
    const int index = parentNode ? parentNode->indexOfChild(this) : (tree ? tree->indexOfTopLevelItem(this) : -1);
    const int target = index + step;
    // Example: the last of 4 siblings has index 3; moveDown gives target 4, which is not below
    // count 4, so nothing moves.
    if (index < 0 || target < 0 || target >= count)
        return false;

    // The expanded state is read before the item leaves the tree and set again once it is back in
    // place.
    const bool expanded = isExpanded();
    if (parentNode) {
        // The target stays correct after the take: index 1 with step 1 turns [a,b,c,d] into
        // [a,c,d] and then, inserted at 2, into [a,c,b,d].
        parentNode->takeChild(index);
        parentNode->insertChild(target, this);
    } else {
        tree->takeTopLevelItem(index);
        tree->insertTopLevelItem(target, this);
    }
    setExpanded(expanded);
    if (tree)
        tree->setCurrentItem(this);
    return true;
}

bool XItem::moveUp()
{
    return move(-1);
}

bool XItem::moveDown()
{
    return move(1);
}
