#pragma once

#include <QColor>
#include <QMap>
#include <QVector>
#include <QWidget>

class QFrame;
class QImage;
class QPushButton;

// A swatch showing the colour ramp of a layer's value classes, with a "..."
// button by which the user asks to change the colours (changeColorClicked).
class XColorPushButton : public QWidget
{
    Q_OBJECT
public:
    explicit XColorPushButton(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    // Paints one 20-pixel band per class: each break but the last colours the
    // class that starts at it. An empty map leaves the swatch as it was.
    void setColorRamp(const QMap<double, QColor>& classBreaks);

    // Paints bands of the given colours on a white ground, scaled to the
    // swatch, as the background of its palette.
    static void paintRamp(QFrame* swatch, const QVector<QColor>& bands);
    // Builds the swatch and the "..." button of a ramp cell into owner.
    static QPushButton* buildRampCell(QWidget* owner, QFrame** swatch);

    QFrame* m_Frame;

signals:
    void changeColorClicked();

private:
    QPushButton* m_Button;
};
