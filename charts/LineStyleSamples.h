#pragma once

class QComboBox;

// The line-style lists of the option dialogs: five entries without text
// whose icons are 75 x 15 samples of the Qt pen styles 1 to 5 (solid, dash,
// dot, dash-dot, dash-dot-dot); entry i stands for pen style i + 1.
class LineStyleSamples
{
public:
    // Replaces the list's entries by the five samples.
    static void fill(QComboBox* combo);
};
