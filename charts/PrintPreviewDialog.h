#pragma once

#include "charts/PrinterCatalog.h"
#include "framework/XDialog.h"
#include "ui_PrintPreviewDialog.h"

#include <QFont>
#include <QImage>
#include <QList>
#include <QLocale>
#include <QString>

class QCloseEvent;
class QPrinter;
class QTimerEvent;

// Prints one image on one page: printer, paper, orientation, margin and
// copies, the image resized or cropped to the page, and an optional caption
// band under it with text and a logo. The preview and the printer are
// painted by the same code. Each caller keeps its settings under a name of
// its own, in the group "<version>/PrintPreviewDialog<name>"; every way of
// closing writes them. Lengths are shown in inches under a US locale and in
// millimetres otherwise.
class PrintPreviewDialog : public XDialog, public Ui::PrintPreviewDialog
{
    Q_OBJECT
public:
    // Label of a paper size id of QPageSize (0 to 29); empty above.
    static QString paperLabel(int id);
    static constexpr int LastOfferedPaperId = 29;

    PrintPreviewDialog(QWidget* parent, const QImage& image, const QString& settingsName, Qt::WindowFlags flags);

    // The settings group of this caller.
    QString settingsGroup() const;
    // Whether lengths are in millimetres (else inches).
    bool usesMillimetres() const;

    virtual void readSettings();
    virtual void writeSettings();

public slots:
    virtual void languageChange();
    // Refills the paper list for that printer and selects its own paper.
    virtual void PrinterChanged(int index);
    // Prints the page on the chosen printer; the dialog stays open.
    virtual void PrintClicked();
    // Paints the page on the printer in the chosen print mode.
    virtual void Print(QPrinter* printer);
    // Redraws the preview 500 ms after the last caption edit.
    virtual void SettingChanged();
    virtual void OpenLogoClicked();
    virtual void FontClicked();
    void reject() override;
    virtual void PrintModeResizeImage(QPrinter* printer);
    virtual void PrintModeCropImage(QPrinter* printer);

public:
    QList<PrinterCatalog::Printer> m_printers;  // entry i is entry i of the printer list
    QFont m_font;                               // caption font
    QImage m_image;                             // the image to print
    QImage m_logo;                              // empty until loaded
    QLocale m_locale;                           // decides the unit of the dialog
    int m_timerId = 0;                          // pending preview refresh, 0 when none
    QString m_settingsName;

protected:
    void timerEvent(QTimerEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void paintPage(QPrinter* printer, int printMode);
    void setUnitDefaults();
};
