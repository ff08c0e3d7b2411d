#include "framework/XItem.h"

XItem::XItem(XItem* parent, const QString& text)
    : QTreeWidgetItem(parent)
    , m_ParentItem(parent)
{
    setText(0, text);
}

XItem::XItem(QTreeWidget* tree, const QString& text)
    : QTreeWidgetItem(tree)
    , m_ParentItem(nullptr)
{
    setText(0, text);
}

XItem::~XItem() = default;

XObjectItem* XItem::asObjectItem()
{
    return nullptr;
}

bool XItem::isChecked() const
{
    return checkState(0) == Qt::Checked;
}
