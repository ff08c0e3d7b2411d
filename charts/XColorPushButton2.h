#pragma once

#include <QColor>
#include <QVector>
#include <QWidget>

class QFrame;
class QPushButton;

// The colour swatch of the shapefile layers, with a "..." button by which the
// user asks to change the colours (changeColorClicked, on release).
class XColorPushButton2 : public QWidget
{
    Q_OBJECT
public:
    explicit XColorPushButton2(QWidget* parent = nullptr);

    // Shows the layer's symbol colours: symbol type 1 one band per value
    // colour, type 2 one band per class colour (the classes between the
    // breaks: break count - 1 colours), any other type the single colour.
    void setColorRamp(int symbolType, const QColor& singleColor, const QVector<QColor>& valueColors,
        const QVector<QColor>& classColors);

    QFrame* m_Frame;

signals:
    void changeColorClicked();

public slots:
    virtual void ButtonReleased0();

private:
    QPushButton* m_Button;
};
