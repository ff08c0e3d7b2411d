/*
 * Lays out a status-bar row with the notice at the left, an expanding spacer, then the elevation,
 * geographic and projected read-outs, each label hidden at first. The three read-out setters go
 * through write, which shows a hidden label, lets pending non-input events run, then sets the text
 * and repaints at once. The notice setter only sets its text and toggles visibility.
 */
#include "app/XStatusBarLabels.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>

namespace {
QLabel* makeLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    label->hide();
    return label;
}
} // namespace

XStatusBarLabels::XStatusBarLabels(QWidget* parent)
    : QWidget(parent)
    , m_UTMLabel(makeLabel(this))
    , m_LngLatLabel(makeLabel(this))
    , m_ElevationLabel(makeLabel(this))
    , m_NoticeLabel(makeLabel(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(3);
    layout->addWidget(m_NoticeLabel);
    layout->addItem(new QSpacerItem(10, 12, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addWidget(m_ElevationLabel);
    layout->addSpacing(9);
    layout->addWidget(m_LngLatLabel);
    layout->addSpacing(9);
    layout->addWidget(m_UTMLabel);
}

void XStatusBarLabels::setUTMText(const QString& text)
{
    write(m_UTMLabel, text);
}

void XStatusBarLabels::setLngLatText(const QString& text)
{
    write(m_LngLatLabel, text);
}

void XStatusBarLabels::setElevationText(const QString& text)
{
    write(m_ElevationLabel, text);
}

QString XStatusBarLabels::elevationText() const
{
    return m_ElevationLabel->text();
}

void XStatusBarLabels::setNoticeText(const QString& text)
{
    // Set from inside the layers' view updates: shown with the next paint,
    // without letting events run there.
    m_NoticeLabel->setText(text.simplified());
    // Visibility follows the raw text, so a notice of only white space shows as an empty label.
    m_NoticeLabel->setVisible(!text.isEmpty());
}

QString XStatusBarLabels::noticeText() const
{
    return m_NoticeLabel->text();
}

void XStatusBarLabels::write(QLabel* label, const QString& text)
{
    if (label->isHidden()) {
        label->show();
        // Only on first showing, so the layout can give the label its place before the repaint.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    label->setText(text.simplified());
    label->repaint();
}
