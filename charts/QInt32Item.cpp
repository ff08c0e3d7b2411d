/*
 * A table item that holds an integer and a fixed text and answers the display, edit and check
 * roles from these two, so its cell sorts and checks by the integer.
 */
#include "charts/QInt32Item.h"

QInt32Item::QInt32Item(int value, const QString& text)
    : QTableWidgetItem(QTableWidgetItem::Type)
    , m_Value(value)
    , m_Text(text)
{
}

QVariant QInt32Item::data(int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        if (!m_Text.isEmpty())
            return m_Text;
        // For example, value 3 with no text shows " ", while value 0 shows an empty string.
        return m_Value > 0 ? QStringLiteral(" ") : QString();
    case Qt::EditRole:
        return m_Value;
    case Qt::CheckStateRole:
        return m_Value > 0 ? Qt::Checked : Qt::Unchecked;
    default:
        return QVariant();
    }
}

void QInt32Item::setData(int role, const QVariant& value)
{
    if (role == Qt::EditRole)
        m_Value = value.toInt();
    else if (role == Qt::CheckStateRole)
        m_Value = value.toInt() == Qt::Checked ? 1 : 0;
    // Stored as usual too, which tells the table (itemChanged, cellChanged).
    QTableWidgetItem::setData(role, value);
}
