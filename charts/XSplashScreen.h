#pragma once

#include <QSplashScreen>
#include <QString>

// The start-up splash: a message in dark green near the bottom and, once the
// update check is over, a thin yellow progress strip below it.
class XSplashScreen : public QSplashScreen
{
public:
    explicit XSplashScreen(const QPixmap& pixmap = QPixmap(), Qt::WindowFlags flags = Qt::WindowFlags());

    // Stores the text, announces it (messageChanged) and repaints at once.
    void setMessage(const QString& message);

protected:
    void drawContents(QPainter* painter) override;

private:
    QString m_Message;
    int m_Progress = 0;
    int m_Maximum = 100;
};
