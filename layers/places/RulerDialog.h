#pragma once

#include <QDialog>

class QLabel;
class QTabWidget;

// The measure tool's dialog: the length of a straight line on its first
// tab and of a path on its second, in metres with two decimals.
class RulerDialog : public QDialog
{
    Q_OBJECT
public:
    explicit RulerDialog(QWidget* parent = nullptr);

    void setLineLength(double metres);
    void setPathLength(double metres);
    // 0 for the line tab, 1 for the path tab.
    int currentTab() const;
    QString lineLengthText() const;
    QString pathLengthText() const;

private:
    QTabWidget* m_Tabs;
    QLabel* m_LineLength;
    QLabel* m_PathLength;
};
