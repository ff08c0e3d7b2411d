#pragma once

#include <QDialog>

// Base of the program's dialogs: a QDialog with a meta-object of its own, so
// that any of them can be recognised as one (qobject_cast, inherits).
class XDialog : public QDialog
{
    Q_OBJECT
public:
    explicit XDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
};
