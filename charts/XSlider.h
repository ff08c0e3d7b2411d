#pragma once

#include <QSlider>

// A slider that tells when the mouse button is released on it.
class XSlider : public QSlider
{
    Q_OBJECT
public:
    explicit XSlider(QWidget* parent = nullptr);

signals:
    void mouseButtonReleased();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
