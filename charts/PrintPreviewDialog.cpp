/*
 * Lets the user lay out one image on a printed page and print it. The constructor fills the
 * printer, orientation, margin and unit boxes and restores the caller's saved choices before it
 * connects any signal. Both the preview's paintRequested signal and PrintClicked end in paintPage.
 * paintPage configures the printer, asks PrintPageLayout::compute for the geometry, and paints the
 * caption, logo, image and frame. Caption edits pass through a 500 ms timer, while the other
 * controls refresh the preview at once. Settings are written on reject and on close.
 */
#include "charts/PrintPreviewDialog.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "charts/PrintPageLayout.h"
#include "framework/XDialogSettings.h"

#include <QBuffer>
#include <QCloseEvent>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFontDialog>
#include <QPainter>
#include <QPrinter>
#include <QSettings>
#include <QTimerEvent>

#include <memory>

namespace {
// Indexed by QPageSize id, 0 to 29; the static_assert keeps the count equal to LastOfferedPaperId
// + 1.
const char* const PaperLabels[] = {
    "A4 (210 x 297 mm)", "B5 (176 x 250 mm)", "Letter (8.5 x 11 inches)", "Legal (8.5 x 14 inches)",
    "Executive (7.5 x 10 inches)", "A0 (841 x 1189 mm)", "A1 (594 x 841 mm)", "A2 (420 x 594 mm)",
    "A3 (297 x 420 mm)", "A5 (148 x 210 mm)", "A6 (105 x 148 mm)", "A7 (74 x 105 mm)", "A8 (52 x 74 mm)",
    "A9 (37 x 52 mm)", "B0 (1000 x 1414 mm)", "B1 (707 x 1000 mm)", "B10 (31 x 44 mm)", "B2 (500 x 707 mm)",
    "B3 (353 x 500 mm)", "B4 (250 x 353 mm)", "B6 (125 x 176 mm)", "B7 (88 x 125 mm)", "B8 (62 x 88 mm)",
    "B9 (33 x 62 mm)", "C5E (163 x 229 mm)", "U.S. Common 10 Envelope (105 x 241 mm)", "DLE (110 x 220 mm)",
    "Folio (210 x 330 mm)", "Ledger (431.8 x 279.4 mm)", "Tabloid (11 x 17 inches)",
};
static_assert(sizeof PaperLabels / sizeof PaperLabels[0] == PrintPreviewDialog::LastOfferedPaperId + 1,
    "one label per offered paper id");

// Offered when a printer names no paper sizes: A3, A4, Letter, Tabloid.
const int FallbackPaperIds[] = { QPageSize::A3, QPageSize::A4, QPageSize::Letter, QPageSize::Tabloid };

// The caption band's height box: inches 0.1 to 2.0 by 0.1, default 0.5;
// millimetres over the same lengths by 1, default 12.
constexpr double InchDefault = 0.5;
constexpr double MillimetreDefault = 12.0;
constexpr double MillimetreMinimum = 2.5;
constexpr double MillimetreMaximum = 50.8;

// Turns a Latin-1 settings key into a QString.
QString key(const char* name)
{
    return QString::fromLatin1(name);
}
} // namespace

// Ids outside 0..29 give an empty label, so PrinterChanged skips any paper id above
// LastOfferedPaperId.
QString PrintPreviewDialog::paperLabel(int id)
{
    if (id < 0 || id > LastOfferedPaperId)
        return QString();
    return QString::fromLatin1(PaperLabels[id]);
}

PrintPreviewDialog::PrintPreviewDialog(QWidget* parent, const QImage& image, const QString& settingsName,
    Qt::WindowFlags flags)
    : XDialog(parent, flags)
    , m_image(image)
    , m_settingsName(settingsName)
{
    setupUi(this);
    // Read once; item i of cbPrinter is entry i of m_printers, and PrinterChanged and PrintClicked
    // both rely on that index match.
    m_printers = PrinterCatalog::instance().printers();

    // Selects the system's default printer, else the first one.
    int chosen = 0;
    for (int i = 0; i < m_printers.size(); ++i) {
        cbPrinter->addItem(m_printers.at(i).name);
        if (m_printers.at(i).isDefault)
            chosen = i;
    }
    if (!m_printers.isEmpty())
        cbPrinter->setCurrentIndex(chosen);
    // Without a printer the page can still be previewed, not printed.
    pbPrint->setEnabled(!m_printers.isEmpty());

    // The item data 0 and 1 is what is saved and restored; paintPage treats 1 as landscape.
    cbOrientation->addItem(tr("Portrait Orientation"), 0);
    cbOrientation->addItem(tr("Landscape Orientation"), 1);
    m_font = QFont(QStringLiteral("Arial"), 12);
    m_timerId = 0;

    // The unit's range and default are set before readSettings, so a saved caption height is
    // clamped to the range of the current unit.
    setUnitDefaults();

    // Settings are read before the connections below, so restoring the caption text starts no
    // timer and restoring the boxes triggers no preview refresh.
    readSettings();

    // activated fires only on a user's choice and not on setCurrentIndex, so a programmatic
    // selection does not reach these slots.
    connect(cbPrinter, QOverload<int>::of(&QComboBox::activated), this, &PrintPreviewDialog::PrinterChanged);
    for (QComboBox* box : { cbPaper, cbPrintMode, cbOrientation, cbMargin })
        connect(box, QOverload<int>::of(&QComboBox::activated), PrintPreview, &QPrintPreviewWidget::updatePreview);
    connect(sbCaptionHeight, QOverload<double>::of(&QDoubleSpinBox::valueChanged), PrintPreview,
        &QPrintPreviewWidget::updatePreview);
    connect(cbLogo, &QCheckBox::clicked, PrintPreview, &QPrintPreviewWidget::updatePreview);
    // The preview paints itself through Print on a printer of its own.
    connect(PrintPreview, &QPrintPreviewWidget::paintRequested, this, &PrintPreviewDialog::Print);
    connect(captionEdit, &QPlainTextEdit::textChanged, this, &PrintPreviewDialog::SettingChanged);
    connect(pbFont, &QPushButton::clicked, this, &PrintPreviewDialog::FontClicked);
    connect(pbOpenLogo, &QPushButton::clicked, this, &PrintPreviewDialog::OpenLogoClicked);

    PrintPreview->updatePreview();
}

bool PrintPreviewDialog::usesMillimetres() const
{
    // Every measurement system except US imperial uses millimetres, the UK imperial one included.
    return m_locale.measurementSystem() != QLocale::ImperialUSSystem;
}

void PrintPreviewDialog::setUnitDefaults()
{
    // The millimetre range 2.5 to 50.8 is the inch range 0.1 to 2.0 times 25.4.
    if (usesMillimetres()) {
        cbMargin->addItem(tr("Narrow Margin (12.5 mm)"));
        cbMargin->addItem(tr("Regular Margin (25 mm)"));
        cbMargin->addItem(tr("Wide Margin (38 mm)"));
        sbCaptionHeight->setSuffix(tr("mm"));
        sbCaptionHeight->setRange(MillimetreMinimum, MillimetreMaximum);
        sbCaptionHeight->setSingleStep(1.0);
        sbCaptionHeight->setValue(MillimetreDefault);
    } else {
        cbMargin->addItem(tr("Narrow Margin (0.5\")"));
        cbMargin->addItem(tr("Regular Margin (1\")"));
        cbMargin->addItem(tr("Wide Margin (1.5\")"));
        sbCaptionHeight->setSuffix(QStringLiteral("\""));
        sbCaptionHeight->setRange(0.1, 2.0);
        sbCaptionHeight->setSingleStep(0.1);
        sbCaptionHeight->setValue(InchDefault);
    }
}

QString PrintPreviewDialog::settingsGroup() const
{
    return XDialogSettings::versionGroup(QStringLiteral("PrintPreviewDialog") + m_settingsName);
}

void PrintPreviewDialog::readSettings()
{
    const QString group = settingsGroup();
    XDialogSettings::restoreGeometry(this, group);

    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    settings.beginGroup(group);

    // The printer is matched by exact, case-sensitive name; if the saved printer is gone, the
    // default printer stays selected.
    if (settings.contains(key("printer"))) {
        const int index = cbPrinter->findText(settings.value(key("printer")).toString(),
            Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index >= 0)
            cbPrinter->setCurrentIndex(index);
    }
    // Called directly because setCurrentIndex does not emit activated; the paper list must be
    // refilled for this printer before the saved paper is looked up.
    PrinterChanged(cbPrinter->currentIndex());

    if (settings.contains(key("papersize"))) {
        // The paper is found by its id in the item data; an id this printer does not offer keeps
        // the printer's own paper.
        const int index = cbPaper->findData(settings.value(key("papersize")).toInt());
        if (index >= 0)
            cbPaper->setCurrentIndex(index);
    }
    if (settings.contains(key("orientation"))) {
        const int index = cbOrientation->findData(settings.value(key("orientation")).toInt());
        if (index >= 0)
            cbOrientation->setCurrentIndex(index);
    }
    cbLogo->setChecked(settings.value(key("LogoOn"), false).toBool());
    captionEdit->setPlainText(settings.value(key("Caption")).toString());
    // The print mode is stored as a box index; an index out of range is ignored.
    const int printMode = settings.value(key("printMode"), 0).toInt();
    if (printMode >= 0 && printMode < cbPrintMode->count())
        cbPrintMode->setCurrentIndex(printMode);

    // A logo saved in the settings wins over the logo file in the program data folder, so that
    // file is read only when no logo has been saved.
    if (settings.contains(key("Logo"))) {
        m_logo.loadFromData(settings.value(key("Logo")).toByteArray(), "PNG");
    } else {
        const QString logoFile = XUtility::programDataFolder() + QStringLiteral("/Quorvel_Logo.png");
        if (QFile::exists(logoFile))
            m_logo.load(logoFile);
    }

    if (settings.contains(key("Font"))) {
        QByteArray bytes = settings.value(key("Font")).toByteArray();
        QDataStream stream(&bytes, QIODevice::ReadOnly);
        QFont font;
        // The saved font replaces the default only if the stream reads cleanly.
        stream >> font;
        if (stream.status() == QDataStream::Ok)
            m_font = font;
    }

    const bool millimetres = usesMillimetres();
    // A height saved under the other unit is clamped by the range: 0.5 read in millimetre mode
    // becomes 2.5.
    sbCaptionHeight->setValue(
        settings.value(key("CaptionHeight"), millimetres ? MillimetreDefault : InchDefault).toDouble());
    if (millimetres)
        sbCaptionHeight->setSingleStep(1.0);
}

void PrintPreviewDialog::writeSettings()
{
    XDialogSettings::saveGeometry(this, settingsGroup());

    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    settings.beginGroup(settingsGroup());
    // The printer is stored by name, and paper and orientation by their item data, matching what
    // readSettings looks up.
    settings.setValue(key("printer"), cbPrinter->currentText());
    settings.setValue(key("papersize"), cbPaper->currentData().toInt());
    settings.setValue(key("orientation"), cbOrientation->currentData().toInt());
    settings.setValue(key("LogoOn"), cbLogo->isChecked());
    settings.setValue(key("CaptionHeight"), sbCaptionHeight->value());
    settings.setValue(key("Caption"), captionEdit->toPlainText());
    settings.setValue(key("printMode"), cbPrintMode->currentIndex());
    // Without a loaded logo nothing is written, so a logo saved earlier stays in the settings.
    if (!m_logo.isNull()) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        m_logo.save(&buffer, "PNG");
        settings.setValue(key("Logo"), bytes);
    }
    QByteArray fontBytes;
    {
        QDataStream stream(&fontBytes, QIODevice::WriteOnly);
        stream << m_font;
    }
    settings.setValue(key("Font"), fontBytes);
}

void PrintPreviewDialog::languageChange()
{
    retranslateUi(this);
}

void PrintPreviewDialog::PrinterChanged(int index)
{
    // The list is cleared and rebuilt; chosen stays 0 unless the printer's default size is among
    // the ids added.
    cbPaper->clear();
    int chosen = 0;
    if (index >= 0 && index < m_printers.size()) {
        const PrinterCatalog::Printer& printer = m_printers.at(index);
        for (const QPageSize& size : printer.supportedSizes) {
            const int id = size.id();
            // Skips ids that have no label and ids already added, since a printer may report one
            // size more than once.
            if (id > LastOfferedPaperId || cbPaper->findData(id) >= 0)
                continue;
            cbPaper->addItem(paperLabel(id), id);
            if (id == printer.defaultSize.id())
                chosen = cbPaper->count() - 1;
        }
    }
    // With no printer, or no offered size, the four fallback sizes are listed and the first one,
    // A3, is selected.
    if (cbPaper->count() == 0) {
        for (int id : FallbackPaperIds)
            cbPaper->addItem(paperLabel(id), id);
    }
    cbPaper->setCurrentIndex(chosen);
    PrintPreview->updatePreview();
}

void PrintPreviewDialog::PrintClicked()
{
    const int index = cbPrinter->currentIndex();
    // Without printers there is nothing to print on.
    if (index < 0 || index >= m_printers.size())
        return;
    // unique_ptr takes ownership of the printer createPrinter returns and deletes it after
    // printing.
    std::unique_ptr<QPrinter> printer(PrinterCatalog::instance().createPrinter(m_printers.at(index).name));
    if (printer)
        Print(printer.get());
}

void PrintPreviewDialog::Print(QPrinter* printer)
{
    // The box index is taken as a PrintPageLayout mode; any other index paints nothing.
    switch (cbPrintMode->currentIndex()) {
    case PrintPageLayout::ResizeImage:
        PrintModeResizeImage(printer);
        break;
    case PrintPageLayout::CropImage:
        PrintModeCropImage(printer);
        break;
    default:
        break;
    }
}

void PrintPreviewDialog::SettingChanged()
{
    // Each edit cancels the pending refresh, so the preview redraws once, 500 ms after the last
    // edit.
    if (m_timerId != 0)
        killTimer(m_timerId);
    m_timerId = startTimer(500, Qt::CoarseTimer);
}

void PrintPreviewDialog::timerEvent(QTimerEvent* event)
{
    // Timers that are not the pending refresh go to the base class.
    if (event->timerId() != m_timerId || m_timerId == 0) {
        XDialog::timerEvent(event);
        return;
    }
    // Killed on its first tick, so the timer fires once per burst of edits.
    killTimer(m_timerId);
    m_timerId = 0;
    PrintPreview->updatePreview();
}

void PrintPreviewDialog::OpenLogoClicked()
{
    const QString fileName = XPrompt::getOpenFileName(GAppData::dialogParent(),
        tr("Open File"), QDir::currentPath(), tr("Images (*.png *.xpm *.jpg)"));
    // A cancelled dialog or an unreadable file leaves no logo.
    m_logo = fileName.isEmpty() ? QImage() : QImage(fileName);
    PrintPreview->updatePreview();
}

void PrintPreviewDialog::FontClicked()
{
    bool ok = false;
    // A cancelled font dialog keeps the current font.
    const QFont font = QFontDialog::getFont(&ok, m_font, this);
    if (!ok)
        return;
    m_font = font;
    PrintPreview->updatePreview();
}

void PrintPreviewDialog::reject()
{
    // Both reject and closeEvent write the settings, so every way of closing keeps them.
    writeSettings();
    XDialog::reject();
}

void PrintPreviewDialog::closeEvent(QCloseEvent* event)
{
    writeSettings();
    XDialog::closeEvent(event);
}

void PrintPreviewDialog::PrintModeResizeImage(QPrinter* printer)
{
    paintPage(printer, PrintPageLayout::ResizeImage);
}

void PrintPreviewDialog::PrintModeCropImage(QPrinter* printer)
{
    paintPage(printer, PrintPageLayout::CropImage);
}

void PrintPreviewDialog::paintPage(QPrinter* printer, int printMode)
{
    if (!printer)
        return;
    // The flag setWaitCursor returns is handed back to restoreCursor at the end.
    bool waitCursor = XUtility::setWaitCursor();

    // Orientation and paper are set before the paper and page rectangles are read, so the layout
    // measures the new page.
    printer->setPageOrientation(cbOrientation->currentData().toInt() == 1 ? QPageLayout::Landscape
                                                                           : QPageLayout::Portrait);
    printer->setCopyCount(copies->value());
    const QVariant paper = cbPaper->currentData();
    // The item data is invalid only while the paper box is empty; then the printer keeps its
    // paper.
    if (paper.isValid())
        printer->setPageSize(QPageSize(static_cast<QPageSize::PageSizeId>(paper.toInt())));

    PrintPageLayout::Input input;
    input.paper = printer->paperRect(QPrinter::DevicePixel).toRect();
    input.page = printer->pageRect(QPrinter::DevicePixel).toRect();
    input.dpiX = printer->logicalDpiX();
    input.dpiY = printer->logicalDpiY();
    input.marginIndex = cbMargin->currentIndex();
    input.captionHeight = sbCaptionHeight->value();
    input.millimetres = usesMillimetres();
    input.caption = captionEdit->toPlainText();
    input.logoOn = cbLogo->isChecked();
    input.logoSize = m_logo.size();
    input.imageSize = m_image.size();
    input.printMode = printMode;
    const PrintPageLayout layout = PrintPageLayout::compute(input);

    QPainter painter;
    if (painter.begin(printer)) {
        // save and restore undo the viewport and window changes made for the logo and image, so
        // the frame is drawn in device pixels like frameRect.
        painter.save();
        painter.setFont(m_font);
        painter.drawText(layout.captionRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, input.caption);
        if (layout.drawLogo) {
            // Mapping the logo's own rectangle onto logoRect scales the whole logo into the band.
            painter.setViewport(layout.logoRect);
            painter.setWindow(m_logo.rect());
            painter.drawImage(0, 0, m_logo);
        }
        if (layout.drawImage) {
            painter.setViewport(layout.imageRect);
            painter.setWindow(layout.imageWindow);
            // Only imageSource is drawn, at the window origin, and the window-to-viewport mapping
            // scales it onto imageRect.
            painter.drawImage(QPointF(0, 0), m_image, layout.imageSource);
        }
        painter.restore();
        if (layout.drawImage) {
            // The frame is a 2 px black outline with square caps and no fill.
            painter.setPen(QPen(QBrush(Qt::black, Qt::SolidPattern), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(layout.frameRect, 2, 2, Qt::AbsoluteSize);
        }
        painter.end();
    }
    XUtility::restoreCursor(waitCursor);
}
