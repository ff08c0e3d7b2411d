#pragma once

#include "framework/XTableDockWindow.h"

// "Properties": the dock that shows the property table of the current
// layer's picked feature, or the empty default table.
class XPropertyDockWindow : public XTableDockWindow
{
    Q_OBJECT
public:
    XPropertyDockWindow(const QString& title, QWidget* parent);
    ~XPropertyDockWindow() override;
};
