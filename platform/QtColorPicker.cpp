/*
 * Keeps the offered colours in insertion order, with no two equal, and the current colour beside
 * them. showCurrent refreshes the tool tip and repaints, and paintEvent draws the current colour
 * as a swatch. A click builds a new popup menu of swatch buttons each time, and the menu is
 * deleted when it closes. Picking a swatch and the free choice through the dialog both end in
 * setCurrentColor, the only place that emits colorChanged.
 */
#include "platform/QtColorPicker.h"

#include "app/XPrompt.h"

#include <QGridLayout>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <cmath>

namespace {
// A side-by-side pixmap filled with the colour and framed in grey; the frame is drawn to side - 1
// so that it stays inside the pixmap.
QIcon swatchIcon(const QColor& color, int side)
{
    QPixmap pixmap(side, side);
    pixmap.fill(color);
    QPainter painter(&pixmap);
    painter.setPen(Qt::gray);
    painter.drawRect(0, 0, side - 1, side - 1);
    return QIcon(pixmap);
}
} // namespace

QtColorPicker::QtColorPicker(QWidget* parent, int columns, bool enableColorDialog)
    : QPushButton(parent)
    , m_Columns(columns)
    , m_ColorDialogEnabled(enableColorDialog)
{
    // Without auto-default, Enter pressed in a dialog that holds the picker does not open the
    // popup.
    setAutoDefault(false);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QPushButton::clicked, this, &QtColorPicker::showPopup);
    showCurrent();
}

void QtColorPicker::insertColor(const QColor& color, const QString& text, int index)
{
    if (!color.isValid() || indexOf(color) >= 0)
        return;
    // Without a text the colour's own name, such as "#ff0000", becomes its label.
    const Entry entry{color, text.isEmpty() ? color.name() : text};
    // Any index outside 0..size appends: -1, or 9 in a list of 5.
    if (index < 0 || index > m_Colors.size())
        m_Colors.append(entry);
    else
        m_Colors.insert(index, entry);
    // The first valid colour becomes current here without emitting colorChanged.
    if (!m_Current.isValid()) {
        m_Current = color;
        showCurrent();
    }
}

void QtColorPicker::setStandardColors()
{
    insertColor(Qt::black, tr("Black"));
    insertColor(Qt::white, tr("White"));
    insertColor(Qt::red, tr("Red"));
    insertColor(Qt::darkRed, tr("Dark red"));
    insertColor(Qt::green, tr("Green"));
    insertColor(Qt::darkGreen, tr("Dark green"));
    insertColor(Qt::blue, tr("Blue"));
    insertColor(Qt::darkBlue, tr("Dark blue"));
    insertColor(Qt::cyan, tr("Cyan"));
    insertColor(Qt::darkCyan, tr("Dark cyan"));
    insertColor(Qt::magenta, tr("Magenta"));
    insertColor(Qt::darkMagenta, tr("Dark magenta"));
    insertColor(Qt::yellow, tr("Yellow"));
    insertColor(Qt::darkYellow, tr("Dark yellow"));
    insertColor(Qt::gray, tr("Gray"));
    insertColor(Qt::darkGray, tr("Dark gray"));
    insertColor(Qt::lightGray, tr("Light gray"));
}

QColor QtColorPicker::currentColor() const
{
    return m_Current;
}

int QtColorPicker::colorCount() const
{
    return m_Colors.size();
}

QColor QtColorPicker::color(int index) const
{
    return index >= 0 && index < m_Colors.size() ? m_Colors.at(index).color : QColor();
}

void QtColorPicker::setColorDialogEnabled(bool enabled)
{
    m_ColorDialogEnabled = enabled;
}

bool QtColorPicker::colorDialogEnabled() const
{
    return m_ColorDialogEnabled;
}

void QtColorPicker::setCurrentColor(const QColor& color)
{
    if (!color.isValid() || color == m_Current)
        return;
    if (indexOf(color) < 0)
        insertColor(color);
    m_Current = color;
    showCurrent();
    emit colorChanged(color);
}

int QtColorPicker::indexOf(const QColor& color) const
{
    for (int i = 0; i < m_Colors.size(); ++i) {
        if (m_Colors.at(i).color == color)
            return i;
    }
    return -1;
}

void QtColorPicker::showCurrent()
{
    // A current colour that is not listed, or an invalid one, leaves the tool tip empty.
    const int i = indexOf(m_Current);
    setToolTip(i >= 0 ? m_Colors.at(i).text : QString());
    update();
}

void QtColorPicker::paintEvent(QPaintEvent* event)
{
    // The button with the current colour as a swatch over its contents:
    // readable in narrow table cells, where a colour name would be cut off.
    QPushButton::paintEvent(event);
    if (!m_Current.isValid())
        return;
    QStyleOptionButton option;
    initStyleOption(&option);
    // Inset so that the one-pixel outline of drawRect stays inside the contents area.
    const QRect contents =
        style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).adjusted(1, 1, -2, -2);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    painter.setBrush(m_Current);
    painter.drawRect(contents);
}

void QtColorPicker::showPopup()
{
    // The panel and its buttons are children of the menu, so closing it frees them all.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);

    auto* panel = new QWidget(menu);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    auto* grid = new QGridLayout;
    grid->setSpacing(2);
    layout->addLayout(grid);

    // Near-square layout: 17 colours give ceil(sqrt(17)) = 5 columns, so 4 rows with 2 in the
    // last; an empty list still gets 1 column rather than a division by zero below.
    const int columns = m_Columns > 0
        ? m_Columns
        : qMax(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(m_Colors.size())))));
    // Swatches follow the font height, so they scale with the font.
    const int side = fontMetrics().height();
    for (int i = 0; i < m_Colors.size(); ++i) {
        const Entry entry = m_Colors.at(i);
        auto* button = new QToolButton(panel);
        button->setAutoRaise(true);
        button->setCheckable(true);
        button->setChecked(entry.color == m_Current);
        button->setIcon(swatchIcon(entry.color, side));
        button->setIconSize(QSize(side, side));
        button->setToolTip(entry.text);
        // The entry is copied into the lambda, and the menu is the context object, so the
        // connection goes away with the menu; the menu closes before the colour changes.
        connect(button, &QToolButton::clicked, menu, [this, menu, entry]() {
            menu->close();
            setCurrentColor(entry.color);
        });
        grid->addWidget(button, i / columns, i % columns);
    }
    if (m_ColorDialogEnabled) {
        auto* more = new QPushButton(tr("More..."), panel);
        more->setAutoDefault(false);
        connect(more, &QPushButton::clicked, menu, [this, menu]() {
            menu->close();
            chooseFreeColor();
        });
        layout->addWidget(more);
    }

    auto* action = new QWidgetAction(menu);
    action->setDefaultWidget(panel);
    menu->addAction(action);
    menu->popup(mapToGlobal(rect().bottomLeft()));
}

void QtColorPicker::chooseFreeColor()
{
    // setCurrentColor ignores an invalid result and the current colour, so either leaves the
    // picker as it was and emits nothing.
    const QColor chosen = XPrompt::getColor(m_Current, this, tr("Select Color"));
    setCurrentColor(chosen);
}
