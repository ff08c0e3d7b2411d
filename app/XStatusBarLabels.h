#pragma once

#include <QString>
#include <QWidget>

class QLabel;

// The status-bar labels beside the progress display: map coordinates under the
// mouse (projected and geographic), the elevation the elevation services
// return, and a notice at the left end (why a layer shows nothing at this
// view). Each label stays hidden until its first text arrives.
class XStatusBarLabels : public QWidget
{
    Q_OBJECT
public:
    explicit XStatusBarLabels(QWidget* parent = nullptr);

    // Texts are shown simplified (trimmed, inner white space collapsed) and
    // repainted at once.
    void setUTMText(const QString& text);
    void setLngLatText(const QString& text);
    void setElevationText(const QString& text);
    QString elevationText() const;
    // An empty notice hides its label again.
    void setNoticeText(const QString& text);
    QString noticeText() const;

private:
    static void write(QLabel* label, const QString& text);

    QLabel* m_UTMLabel;
    QLabel* m_LngLatLabel;
    QLabel* m_ElevationLabel;
    QLabel* m_NoticeLabel;
};
