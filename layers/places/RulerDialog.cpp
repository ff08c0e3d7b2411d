/*
 * Shows a straight-line length and a path length on two tabs of a small dialog, each as a label
 * whose text is set from a number of metres. Callers push new lengths through the setters and can
 * read back which tab is current and the exact label texts.
 */
#include "layers/places/RulerDialog.h"

#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
QString metresText(double metres)
{
    // Always two decimals: 1234.5 becomes "1234.50 m", and 0 gives the starting "0.00 m" of both
    // labels.
    return QString::number(metres, 'f', 2) + QStringLiteral(" m");
}
} // namespace

RulerDialog::RulerDialog(QWidget* parent)
    : QDialog(parent)
    , m_Tabs(new QTabWidget(this))
    , m_LineLength(new QLabel(metresText(0.0)))
    , m_PathLength(new QLabel(metresText(0.0)))
{
    setWindowTitle(tr("Measure"));
    // The labels become the tabs' pages; adding the line tab first makes it index 0.
    m_Tabs->addTab(m_LineLength, tr("Line"));
    m_Tabs->addTab(m_PathLength, tr("Path"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_Tabs);
}

void RulerDialog::setLineLength(double metres)
{
    m_LineLength->setText(metresText(metres));
}

void RulerDialog::setPathLength(double metres)
{
    m_PathLength->setText(metresText(metres));
}

int RulerDialog::currentTab() const
{
    return m_Tabs->currentIndex();
}

QString RulerDialog::lineLengthText() const
{
    return m_LineLength->text();
}

QString RulerDialog::pathLengthText() const
{
    return m_PathLength->text();
}
