#pragma once

#include "ui_XSectionOptionDialog.h"

#include <QDialog>

class CrossSectionOption;
class QFrame;

// "Cross Section Options": edits a well collection's cross-section record
// (what the section shows, widths and colours, the elevation range, the
// titles, and the size and resolution of exported images). The caller fills
// it with setOptions, runs it modally and writes it back with getOptions
// only when it was accepted.
class XSectionOptionDialog : public QDialog, public Ui::XSectionOptionDialog
{
    Q_OBJECT
public:
    explicit XSectionOptionDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    void setOptions(const CrossSectionOption& options);
    void getOptions(CrossSectionOption& options) const;

public slots:
    void WellScreenColorButtonReleased();
    void GeophysicalLogColorButtonReleased();
    void GridlineColorButtonReleased();
    // The range fields are enabled exactly when "Defined below" is checked.
    void YAxisModeChanged();
    // Swaps width and height.
    void OrientationChanged(int index);
    // Puts the paper size (portrait, turned by the orientation) into the
    // width and height; only Custom lets the user edit them.
    void OutputSizeChanged(int index);

private:
    static QColor swatchColor(const QFrame* swatch);
    static void setSwatchColor(QFrame* swatch, const QColor& color);
    // The colour dialog over the swatch's colour; a cancelled dialog keeps it.
    static void chooseSwatchColor(QFrame* swatch);
};
