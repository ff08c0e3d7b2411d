#include "canvas/XOverlaySettingTable.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "shell/Mainform.h"

#include <QBrush>
#include <QHeaderView>
#include <QPixmap>
#include <QSignalBlocker>

namespace {
constexpr int MinimumRowHeight = 26;
}

XOverlaySettingTable::XOverlaySettingTable(XObjectItem* item, QWidget* parent, int rows)
    : XPropertyTableWidget(parent)
    , m_Item(item)
{
    setColumnCount(2);
    setRowCount(rows);
    setHorizontalHeaderLabels({ tr("Setting"), tr("Value") });
    for (int column = 0; column < 2; ++column)
        horizontalHeaderItem(column)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setColumnWidth(0, 130);
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
    setWordWrap(false);
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    connect(this, &QTableWidget::cellClicked, this, &XPropertyTableWidget::CellClicked);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &XPropertyTableWidget::SectionResized);

    auto* section = new QTableWidgetItem(QIcon(QStringLiteral(":/images/IndicatorOpen.png")), tr("General"));
    section->setFlags(Qt::ItemIsEnabled);
    section->setBackground(QBrush(QColor(240, 240, 240)));
    setItem(0, 0, section);
    setSpan(0, 0, 1, 2);
}

void XOverlaySettingTable::setLabel(int row, const QString& label)
{
    QPixmap nothing(QStringLiteral(":/images/IndicatorNothing.png"));
    setReadOnlyItem(row, 0, label, true, &nothing);
}

void XOverlaySettingTable::finish()
{
    if (rowCount() > 0 && rowHeight(0) < MinimumRowHeight) {
        for (int row = 0; row < rowCount(); ++row)
            setRowHeight(row, MinimumRowHeight);
    }
    connect(this, &QTableWidget::cellChanged, this, &XOverlaySettingTable::ValueChanged);
    m_Initialised = true;
    hide();
}

void XOverlaySettingTable::CellClicked(int row, int column)
{
    if (row != 0 || column != 0)
        return;
    m_SectionOpen = !m_SectionOpen;
    if (QTableWidgetItem* section = item(0, 0)) {
        const QSignalBlocker blocker(this);
        section->setIcon(QIcon(m_SectionOpen ? QStringLiteral(":/images/IndicatorOpen.png")
                                              : QStringLiteral(":/images/IndicatorClose.png")));
    }
    for (int r = 1; r < rowCount(); ++r)
        setRowHidden(r, !m_SectionOpen);
}

QString XOverlaySettingTable::acceptedText(int row, int column, const QString& stored, const QString& blankMessage)
{
    QTableWidgetItem* cell = item(row, column);
    const QString text = cell ? cell->text().simplified() : QString();
    if (!text.isEmpty())
        return text;
    QWidget* parent = g_AppData ? g_AppData->m_MainForm : nullptr;
    const QString title = g_AppData ? g_AppData->m_ApplicationName : QString();
    XPrompt::warning(parent, title, blankMessage, QMessageBox::Ok);
    if (cell) {
        const QSignalBlocker blocker(this);
        cell->setText(stored);
    }
    return QString();
}
