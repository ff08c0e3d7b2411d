/*
 * Draws the start-up splash by hand. setMessage stores the text and repaints at once, and
 * drawContents paints that text plus a strip whose length is m_Progress over m_Maximum.
 */
#include "charts/XSplashScreen.h"

#include <QPainter>

XSplashScreen::XSplashScreen(const QPixmap& pixmap, Qt::WindowFlags flags)
    : QSplashScreen(pixmap, flags)
{
}

void XSplashScreen::setMessage(const QString& message)
{
    m_Message = message;
    emit messageChanged(message);
    repaint();
}

void XSplashScreen::drawContents(QPainter* painter)
{
    const int w = width();
    const int h = height();
    painter->setPen(QColor(0, 125, 0));
    painter->drawText(QRect(6, h - 58, w - 10, h), Qt::AlignLeft, m_Message);

    // The strip is left out only while the message is exactly the update-check text.
    if (m_Message != QLatin1String("Checking for updates...")) {
        const QColor yellow(255, 255, 0);
        painter->setPen(yellow);
        painter->setBrush(yellow);
        const float fraction = static_cast<float>(m_Progress) / static_cast<float>(m_Maximum);
        // With 50 of 100 on a 412-pixel-wide splash the strip is 0.5 × 400 = 200 pixels long.
        painter->drawRect(4, h - 43, static_cast<int>(fraction * static_cast<float>(w - 12)), 3);
    }
}
