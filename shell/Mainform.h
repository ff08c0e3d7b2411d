#pragma once

#include <QMainWindow>

// The program's main window.
class Mainform : public QMainWindow
{
    Q_OBJECT
public:
    explicit Mainform(QWidget* parent = nullptr);
};
