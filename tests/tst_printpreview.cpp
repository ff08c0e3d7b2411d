/*
 * Tests the print preview dialog and the page layout it prints with. PrintPageLayout::compute is
 * checked as a pure function on tables of inputs, using letter paper at 100 dots per inch so every
 * expected rectangle is in plain pixels. Each dialog test creates a FakePrinterCatalog before
 * building a PrintPreviewDialog, because the dialog has its printer list and stored settings in
 * place as soon as it is constructed. The tests then drive its widgets and members directly.
 * Settings live in one INI file named by XDialogSettings; init deletes that file and points the
 * program data folder at a fresh empty directory, so each test starts with no stored settings and
 * no logo.
 */
#include "app/GAppData.h"
#include "app/XUtility.h"
#include "charts/PrintPageLayout.h"
#include "charts/PrintPreviewDialog.h"
#include "framework/XDialogSettings.h"
#include "support/FakePrinterCatalog.h"
#include "support/PromptRecorder.h"
#include "support/Screenshot.h"
#include "support/TestPaths.h"
#include "support/TestTimeSeriesChart.h"

#include <QApplication>
#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QKeyEvent>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimerEvent>
#include <QTest>

#include <memory>

// Needed so QTest::addColumn and QFETCH can carry the layout input through a QVariant in the
// data-driven pageLayout test.
Q_DECLARE_METATYPE(PrintPageLayout::Input)

namespace {
// These are the window flags every dialog in these tests is built with: a dialog with title,
// system menu, maximize and close buttons.
const Qt::WindowFlags PreviewFlags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
    | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;

// Builds one fake printer entry. Sizes are appended in the order given and repeats are kept, so a
// test can check how the dialog filters duplicates. The default size does not have to appear in
// the supported list.
PrinterCatalog::Printer printer(const QString& name, QList<QPageSize::PageSizeId> ids,
    QPageSize::PageSizeId defaultId, bool isDefault = false)
{
    PrinterCatalog::Printer result;
    result.name = name;
    result.isDefault = isDefault;
    for (QPageSize::PageSizeId id : ids)
        result.supportedSizes << QPageSize(id);
    result.defaultSize = QPageSize(defaultId);
    return result;
}

// Collects the visible texts of a combo box in index order, so a whole list can be compared in one
// QCOMPARE.
QStringList comboTexts(const QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// ARGB32 is used so pixel colours read back unchanged, as settingsReadBack does with pixelColor.
QImage filledImage(int width, int height, const QColor& color)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// Opens the INI file fresh on each call, so it sees what a dialog has already written when it
// closed or was rejected.
QVariant storedValue(const QString& group, const QString& key)
{
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    settings.beginGroup(group);
    return settings.value(key);
}

// Letter paper at 100 dots per inch, all of it printable.
PrintPageLayout::Input letterAt100()
{
    PrintPageLayout::Input input;
    input.paper = QRect(0, 0, 850, 1100);
    input.page = input.paper;
    input.dpiX = 100.0;
    input.dpiY = 100.0;
    input.imageSize = QSize(1500, 1000);
    return input;
}

// Keeps the default locale of the process for one test.
class DefaultLocale
{
public:
    // m_Saved is initialised before this body runs, so it holds the previous default locale before
    // the new one is set.
    explicit DefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    // Restores the saved default even when a QCOMPARE returns early, because the destructor runs
    // when the scope object leaves the test function.
    ~DefaultLocale() { QLocale::setDefault(m_Saved); }

private:
    QLocale m_Saved = QLocale();
};
} // namespace

class TestPrintPreview : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pageLayout_data();
    void pageLayout();
    void paperLabels_data();
    void paperLabels();

    void builtForm();
    void paperListOfPrinter();
    void printerWithoutSizesOffersFourPapers();
    void changingPrinterResetsPaper();
    void noPrinterAtAll();
    void units_data();
    void units();

    void closingWritesSettings_data();
    void closingWritesSettings();
    void settingsReadBack();
    void settingsOfUnknownPrinterIgnored();
    void shippedLogoIsDefault();
    void logoDialog();
    void captionEditsCoalesced();

    void printsPdfPage_data();
    void printsPdfPage();
    void previewPicture();

private:
    // Created once for the whole run in initTestCase and kept until the test object is destroyed.
    std::unique_ptr<GAppData> m_AppData;
    // Replaced in every init. Resetting the pointer destroys the previous QTemporaryDir, which
    // removes that folder and its files.
    std::unique_ptr<QTemporaryDir> m_Folder;
};

void TestPrintPreview::initTestCase()
{
    // The version becomes the first part of every settings group, which is why the tests read
    // groups such as "4.1.12/PrintPreviewDialog<name>".
    QCoreApplication::setApplicationVersion(QStringLiteral("4.1.12"));
    m_AppData = std::make_unique<GAppData>();
}

void TestPrintPreview::init()
{
    // Deleting the settings file keeps one test's saved printer, paper or logo from leaking into
    // the next dialog's constructor.
    QFile::remove(XDialogSettings::fileName());
    m_Folder = std::make_unique<QTemporaryDir>();
    // No logo file unless a test puts one there.
    XUtility::setProgramDataFolder(m_Folder->path());
}

void TestPrintPreview::cleanup()
{
    // Clears the folder so no later test keeps pointing at a temporary directory that is about to
    // be deleted.
    XUtility::setProgramDataFolder(QString());
}

// Each row gives the expected rectangles for one input. With 100 dpi, 0.5 inch is 50 pixels and
// the gap between image and caption is 10. Expected sizes are truncated, not rounded: for example
// 1500 × 890 / 650 = 2053.8 is expected as 2053.
void TestPrintPreview::pageLayout_data()
{
    QTest::addColumn<PrintPageLayout::Input>("input");
    QTest::addColumn<bool>("band");
    QTest::addColumn<QRect>("image");
    QTest::addColumn<QRectF>("caption");
    QTest::addColumn<QRect>("logo");
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QRect>("source");
    QTest::addColumn<QRect>("frame");

    // This is the whole source image of the default 1500 × 1000 input, used when resizing keeps
    // every pixel.
    const QRect wholeWide(0, 0, 1500, 1000);
    PrintPageLayout::Input in = letterAt100();

    // 0.5 inch margins; the image gives up only the 0.1 inch gap.
    QTest::newRow("no caption, no logo: no band") << in << false << QRect(50, 50, 750, 990)
        << QRectF(50, 1049, 750, 0) << QRect() << QRect(0, 0, 1500, 1980) << wholeWide << QRect(50, 50, 750, 500);
    // A caption made only of spaces, tabs and newlines must give the same layout as no caption at
    // all.
    in.caption = QStringLiteral("  \n\t ");
    // Traced: the 850 × 1100 paper minus two 50 margins leaves 750 × 1000, and minus the 10 gap
    // leaves 990 in height. The caption starts at bottom 1039 plus 10, so 1049. The window keeps
    // the 750:990 shape at the image width 1500, giving 1980. The frame is 750 wide and 750 × 1000
    // / 1500 = 500 high.
    QTest::newRow("blank caption: no band") << in << false << QRect(50, 50, 750, 990)
        << QRectF(50, 1049, 750, 0) << QRect() << QRect(0, 0, 1500, 1980) << wholeWide << QRect(50, 50, 750, 500);

    in = letterAt100();
    in.logoOn = true;
    // The logo is scaled to the 50-pixel band height, which makes it 100 × 50. It sits at x 50 +
    // 750 − 100 = 700. The caption keeps 750 − 100 − 10 = 640, and the image loses the band,
    // leaving 940, so the window height becomes 2 × 940 = 1880.
    in.logoSize = QSize(200, 100);
    QTest::newRow("logo without text: band, logo at the right end") << in << true << QRect(50, 50, 750, 940)
        << QRectF(50, 999, 640, 50) << QRect(700, 999, 100, 50) << QRect(0, 0, 1500, 1880) << wholeWide
        << QRect(50, 50, 750, 500);
    // With the logo option on but no logo image, the band stays at 50. Only the 10 gap is taken
    // from the caption width (740), and drawLogo must be false.
    in.logoSize = QSize();
    QTest::newRow("logo option without a logo: empty band") << in << true << QRect(50, 50, 750, 940)
        << QRectF(50, 999, 740, 50) << QRect() << QRect(0, 0, 1500, 1880) << wholeWide << QRect(50, 50, 750, 500);

    in = letterAt100();
    in.caption = QStringLiteral("Well 1043");
    // A 1 inch caption at 100 dpi is a 100-pixel band. The image height becomes 890, and the
    // caption starts at 50 + 890 − 1 + 10 = 949.
    in.captionHeight = 1.0;
    QTest::newRow("caption of 1 inch, logo off: text spans the image") << in << true << QRect(50, 50, 750, 890)
        << QRectF(50, 949, 750, 100) << QRect() << QRect(0, 0, 1500, 1780) << wholeWide << QRect(50, 50, 750, 500);
    in.millimetres = true;
    // 12 mm is 100 × 12 / 25.4 ≈ 47.24 pixels. The image keeps 990 − 47.24 = 942.76, truncated to
    // 942. The caption starts at 1001, and the window is 2 × 942 = 1884.
    in.captionHeight = 12.0;
    QTest::newRow("12 mm caption: band of 0.47 inch") << in << true << QRect(50, 50, 750, 942)
        << QRectF(50, 1001, 750, 100 * 12.0 / 25.4) << QRect() << QRect(0, 0, 1500, 1884) << wholeWide
        << QRect(50, 50, 750, 500);

    in = letterAt100();
    // Margin index 1 is 100 pixels on every side: 850 − 200 = 650 wide and 1100 − 200 − 10 = 890
    // high. The frame height is 650 × 1000 / 1500 = 433.3, kept as 433.
    in.marginIndex = 1;
    QTest::newRow("regular margin: 1 inch") << in << false << QRect(100, 100, 650, 890)
        << QRectF(100, 999, 650, 0) << QRect() << QRect(0, 0, 1500, 2053) << wholeWide << QRect(100, 100, 650, 433);
    // Margin index 2 is 150 pixels, leaving 550 × 790. The window is 1500 × 790 / 550 = 2154.5 →
    // 2154, and the frame is 366.7 → 366.
    in.marginIndex = 2;
    QTest::newRow("wide margin: 1.5 inch") << in << false << QRect(150, 150, 550, 790)
        << QRectF(150, 949, 550, 0) << QRect() << QRect(0, 0, 1500, 2154) << wholeWide << QRect(150, 150, 550, 366);

    in = letterAt100();
    // The rectangles are in page coordinates. The 50 margin measured from the paper edge becomes
    // 50 − 25 = 25 across and 50 − 30 = 20 down, while the sizes stay 750 × 990.
    in.page = QRect(25, 30, 800, 1040);
    QTest::newRow("unprintable borders move the image") << in << false << QRect(25, 20, 750, 990)
        << QRectF(25, 1019, 750, 0) << QRect() << QRect(0, 0, 1500, 1980) << wholeWide << QRect(25, 20, 750, 500);

    in = letterAt100();
    // A 500 × 2000 image scaled to the full 990 height is 990 × 500 / 2000 = 247.5 → 247 wide. The
    // window widens to 2000 × 750 / 990 = 1515 to keep the rectangle's shape.
    in.imageSize = QSize(500, 2000);
    QTest::newRow("tall image resized: frame hugs its width") << in << false << QRect(50, 50, 750, 990)
        << QRectF(50, 1049, 750, 0) << QRect() << QRect(0, 0, 1515, 2000) << QRect(0, 0, 500, 2000)
        << QRect(50, 50, 247, 990);
    // Cropping fills the whole rectangle. The kept height is 500 × 990 / 750 = 660, taken from the
    // bottom, so it starts at 2000 − 660 = 1340.
    in.printMode = PrintPageLayout::CropImage;
    QTest::newRow("tall image cropped keeps its bottom strip") << in << false << QRect(50, 50, 750, 990)
        << QRectF(50, 1049, 750, 0) << QRect() << QRect(0, 0, 500, 660) << QRect(0, 1340, 500, 660)
        << QRect(50, 50, 750, 990);
    // For a wide image the height is kept and the width becomes 1000 × 750 / 990 = 757.6 → 757,
    // taken from the left edge.
    in.imageSize = QSize(1500, 1000);
    QTest::newRow("wide image cropped keeps its left part") << in << false << QRect(50, 50, 750, 990)
        << QRectF(50, 1049, 750, 0) << QRect() << QRect(0, 0, 757, 1000) << QRect(0, 0, 757, 1000)
        << QRect(50, 50, 750, 990);
    in.imageSize = QSize(750, 990);
    QTest::newRow("image of the rectangle's proportions cropped whole") << in << false << QRect(50, 50, 750, 990)
        << QRectF(50, 1049, 750, 0) << QRect() << QRect(0, 0, 750, 990) << QRect(0, 0, 750, 990)
        << QRect(50, 50, 750, 990);

    // No room or no picture: nothing to draw, and no division by zero.
    in = letterAt100();
    // 146 − 300 = −154 wide and 205 − 300 − 10 = −105 high. The negative sizes are reported as
    // they are, while drawImage and drawLogo must both be false.
    in.paper = in.page = QRect(0, 0, 146, 205);     // A9 at 100 dpi
    in.marginIndex = 2;
    QTest::newRow("A9 with the wide margin: no image") << in << false << QRect(150, 150, -154, -105)
        << QRectF(150, 54, -154, 0) << QRect() << QRect() << QRect() << QRect();
    in = letterAt100();
    in.imageSize = QSize();
    QTest::newRow("empty image: no image") << in << false << QRect(50, 50, 750, 990)
        << QRectF(50, 1049, 750, 0) << QRect() << QRect() << QRect() << QRect();
    // Cropping 5000 × 1 keeps 1 × 750 / 990, which truncates to 0 columns, so nothing is drawn.
    in.imageSize = QSize(5000, 1);
    in.printMode = PrintPageLayout::CropImage;
    QTest::newRow("crop that keeps less than a row: no image") << in << false << QRect(50, 50, 750, 990)
        << QRectF(50, 1049, 750, 0) << QRect() << QRect() << QRect() << QRect();
}

// Logo and image rectangles are compared only when the matching draw flag is set. A row that
// expects no drawing passes a null QRect, so their contents are not checked.
void TestPrintPreview::pageLayout()
{
    QFETCH(PrintPageLayout::Input, input);
    QFETCH(bool, band);
    QFETCH(QRect, image);
    QFETCH(QRectF, caption);
    QFETCH(QRect, logo);
    QFETCH(QRect, window);
    QFETCH(QRect, source);
    QFETCH(QRect, frame);

    const PrintPageLayout layout = PrintPageLayout::compute(input);
    QCOMPARE(layout.hasBand, band);
    QCOMPARE(layout.imageRect, image);
    QCOMPARE(layout.captionRect, caption);
    QCOMPARE(layout.drawLogo, !logo.isNull());
    if (layout.drawLogo)
        QCOMPARE(layout.logoRect, logo);
    QCOMPARE(layout.drawImage, !window.isNull());
    if (layout.drawImage) {
        QCOMPARE(layout.imageWindow, window);
        QCOMPARE(layout.imageSource, source);
        QCOMPARE(layout.frameRect, frame);
    }
}

// Ids are QPageSize::PageSizeId values, as the row names show. Id 30 and negative ids must map to
// an empty label.
void TestPrintPreview::paperLabels_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("label");
    QTest::newRow("A4") << 0 << "A4 (210 x 297 mm)";
    QTest::newRow("Letter") << 2 << "Letter (8.5 x 11 inches)";
    QTest::newRow("A9") << 13 << "A9 (37 x 52 mm)";
    QTest::newRow("B10") << 16 << "B10 (31 x 44 mm)";
    QTest::newRow("Comm10E") << 25 << "U.S. Common 10 Envelope (105 x 241 mm)";
    QTest::newRow("Ledger") << 28 << "Ledger (431.8 x 279.4 mm)";
    QTest::newRow("Tabloid") << 29 << "Tabloid (11 x 17 inches)";
    QTest::newRow("custom is never offered") << 30 << "";
    QTest::newRow("negative") << -1 << "";
}

void TestPrintPreview::paperLabels()
{
    QFETCH(int, id);
    QFETCH(QString, label);
    QCOMPARE(PrintPreviewDialog::paperLabel(id), label);
}

// One A4 printer is enough to build the form. This checks the initial state of the controls and
// the members the other tests rely on, such as m_timerId being 0 before any caption edit.
void TestPrintPreview::builtForm()
{
    FakePrinterCatalog catalog({ printer("Office", { QPageSize::A4 }, QPageSize::A4) });
    PrintPreviewDialog dialog(nullptr, filledImage(40, 30, Qt::red), QStringLiteral("DataViewerDialog"), PreviewFlags);
    QVERIFY(qobject_cast<XDialog*>(&dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Print"));
    QCOMPARE(dialog.m_settingsName, QStringLiteral("DataViewerDialog"));
    QCOMPARE(dialog.m_image.size(), QSize(40, 30));
    QCOMPARE(dialog.m_font, QFont(QStringLiteral("Arial"), 12));
    QCOMPARE(dialog.m_timerId, 0);
    QCOMPARE(comboTexts(dialog.cbOrientation),
        QStringList({ "Portrait Orientation", "Landscape Orientation" }));
    // The orientation combo carries an integer in its item data, and that is what the settings
    // tests read back with currentData.
    QCOMPARE(dialog.cbOrientation->itemData(1).toInt(), 1);
    QCOMPARE(comboTexts(dialog.cbPrintMode), QStringList({ "Resize Image to Fit Page", "Crop Image to Fit Page" }));
    QCOMPARE(dialog.cbPaper->maxVisibleItems(), 20);
    QCOMPARE(dialog.copies->minimum(), 1);
    QCOMPARE(dialog.copies->maximum(), 999);
    QCOMPARE(dialog.copies->value(), 1);
    QCOMPARE(dialog.cbLogo->text(), QStringLiteral("On"));
    QVERIFY(!dialog.cbLogo->isChecked());
    QCOMPARE(dialog.gpControl->maximumWidth(), 300);
    QVERIFY(dialog.pbPrint->isEnabled());
}

void TestPrintPreview::paperListOfPrinter()
{
    // The later of two default printers is chosen; its own paper is selected.
    FakePrinterCatalog catalog({
        printer("Plotter", { QPageSize::A0 }, QPageSize::A0, true),
        printer("Office", { QPageSize::Letter, QPageSize::A4, QPageSize::Letter, QPageSize::A10, QPageSize::Legal },
            QPageSize::A4, true),
        printer("Lab", {}, QPageSize::A4),
    });
    // A custom 100 × 120 mm size is inserted into Office's list after construction of the catalog
    // but before the dialog reads it, so it must be filtered out along with the repeated Letter
    // and A10.
    catalog.m_Printers[1].supportedSizes.insert(2, QPageSize(QSizeF(100, 120), QPageSize::Millimeter));
    PrintPreviewDialog dialog(nullptr, filledImage(40, 30, Qt::red), QStringLiteral("Test"), PreviewFlags);
    // All printers are listed in catalog order, including Lab, which has no sizes.
    QCOMPARE(comboTexts(dialog.cbPrinter), QStringList({ "Plotter", "Office", "Lab" }));
    QCOMPARE(dialog.cbPrinter->currentIndex(), 1);
    // Repeats, custom sizes and ids above Tabloid are left out.
    QCOMPARE(comboTexts(dialog.cbPaper),
        QStringList({ "Letter (8.5 x 11 inches)", "A4 (210 x 297 mm)", "Legal (8.5 x 14 inches)" }));
    // The paper combo's item data holds the PageSizeId, which is also what closing writes under
    // "papersize".
    QCOMPARE(dialog.cbPaper->itemData(2).toInt(), int(QPageSize::Legal));
    QCOMPARE(dialog.cbPaper->currentText(), QStringLiteral("A4 (210 x 297 mm)"));
}

void TestPrintPreview::printerWithoutSizesOffersFourPapers()
{
    // A printer with an empty size list gets a fixed fallback list of four papers.
    FakePrinterCatalog catalog({ printer("Lab", {}, QPageSize::Letter, true) });
    PrintPreviewDialog dialog(nullptr, filledImage(40, 30, Qt::red), QStringLiteral("Test"), PreviewFlags);
    QCOMPARE(comboTexts(dialog.cbPaper), QStringList({ "A3 (297 x 420 mm)", "A4 (210 x 297 mm)",
        "Letter (8.5 x 11 inches)", "Tabloid (11 x 17 inches)" }));
    QCOMPARE(dialog.cbPaper->itemData(3).toInt(), 29);
    // Letter is the printer's default and is on the fallback list, yet the first entry is
    // selected.
    QCOMPARE(dialog.cbPaper->currentIndex(), 0);
}

void TestPrintPreview::changingPrinterResetsPaper()
{
    FakePrinterCatalog catalog({
        printer("Office", { QPageSize::A4, QPageSize::Letter }, QPageSize::Letter, true),
        printer("Copier", { QPageSize::A3, QPageSize::A4, QPageSize::Letter }, QPageSize::A3),
    });
    PrintPreviewDialog dialog(nullptr, filledImage(40, 30, Qt::red), QStringLiteral("Test"), PreviewFlags);
    QCOMPARE(dialog.cbPaper->currentData().toInt(), int(QPageSize::Letter));
    // Selecting A4 by hand here is what the printer change below must override.
    dialog.cbPaper->setCurrentIndex(dialog.cbPaper->findData(int(QPageSize::A4)));

    int pages = 0;
    // Each emission of paintRequested means the preview was redrawn. Counting emissions shows
    // whether a change triggered a repaint.
    connect(dialog.PrintPreview, &QPrintPreviewWidget::paintRequested, [&pages] { ++pages; });
    dialog.cbPrinter->setCurrentIndex(1);
    // Setting the index alone does not emit activated, which is a user-interaction signal. It is
    // emitted by hand so the dialog's printer-change handler runs.
    emit dialog.cbPrinter->activated(1);
    // A4 is offered by the new printer too, yet its own paper is chosen.
    QCOMPARE(dialog.cbPaper->currentData().toInt(), int(QPageSize::A3));
    QCOMPARE(comboTexts(dialog.cbPaper).size(), 3);
    QVERIFY(pages > 0);
}

void TestPrintPreview::noPrinterAtAll()
{
    // A default-constructed catalog has no printers, so the printer combo is empty and the Print
    // button must be disabled.
    FakePrinterCatalog catalog;
    PrintPreviewDialog dialog(nullptr, filledImage(40, 30, Qt::red), QStringLiteral("Test"), PreviewFlags);
    QCOMPARE(dialog.cbPrinter->count(), 0);
    QVERIFY(!dialog.pbPrint->isEnabled());
    // With no printer, the paper list falls back to the same four papers, and the first (A3) is
    // selected.
    QCOMPARE(dialog.cbPaper->count(), 4);
    QCOMPARE(dialog.cbPaper->currentData().toInt(), int(QPageSize::A3));
    // The preview still draws its page, and printing does nothing.
    dialog.PrintPreview->updatePreview();
    QCOMPARE(dialog.PrintPreview->pageCount(), 1);
    // The slot is called directly because the disabled button would ignore a click. created stays
    // empty, so no printer was made.
    dialog.PrintClicked();
    QVERIFY(catalog.created.isEmpty());
}

void TestPrintPreview::units_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QStringList>("margins");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("step");

    // Margin labels and the caption height unit follow the default locale. Only the United States
    // row expects inches; the United Kingdom row expects millimetres like Germany.
    QTest::newRow("US: inches") << QLocale(QLocale::English, QLocale::UnitedStates)
        << QStringList({ "Narrow Margin (0.5\")", "Regular Margin (1\")", "Wide Margin (1.5\")" }) << "\""
        << 0.5 << 0.1;
    QTest::newRow("Germany: millimetres") << QLocale(QLocale::German, QLocale::Germany)
        << QStringList({ "Narrow Margin (12.5 mm)", "Regular Margin (25 mm)", "Wide Margin (38 mm)" }) << "mm"
        << 12.0 << 1.0;
    QTest::newRow("United Kingdom: millimetres") << QLocale(QLocale::English, QLocale::UnitedKingdom)
        << QStringList({ "Narrow Margin (12.5 mm)", "Regular Margin (25 mm)", "Wide Margin (38 mm)" }) << "mm"
        << 12.0 << 1.0;
}

void TestPrintPreview::units()
{
    QFETCH(QLocale, locale);
    QFETCH(QStringList, margins);
    QFETCH(QString, suffix);
    QFETCH(double, height);
    QFETCH(double, step);

    DefaultLocale scope(locale);
    FakePrinterCatalog catalog({ printer("Office", { QPageSize::A4 }, QPageSize::A4) });
    PrintPreviewDialog dialog(nullptr, filledImage(40, 30, Qt::red), QStringLiteral("Test"), PreviewFlags);
    QCOMPARE(comboTexts(dialog.cbMargin), margins);
    // Margins are told apart by index, not by item data; item 0 has none.
    QVERIFY(!dialog.cbMargin->itemData(0).isValid());
    QCOMPARE(dialog.sbCaptionHeight->suffix(), suffix);
    QCOMPARE(dialog.sbCaptionHeight->value(), height);
    QCOMPARE(dialog.sbCaptionHeight->singleStep(), step);
    QCOMPARE(dialog.sbCaptionHeight->decimals(), 1);
    // The box holds its default and steps from it.
    QVERIFY(dialog.sbCaptionHeight->minimum() < height && height < dialog.sbCaptionHeight->maximum());
    dialog.sbCaptionHeight->stepUp();
    QCOMPARE(dialog.sbCaptionHeight->value(), height + step);
}

void TestPrintPreview::closingWritesSettings_data()
{
    QTest::addColumn<int>("how");
    QTest::newRow("close button") << 0;
    QTest::newRow("escape") << 1;
    QTest::newRow("window close box") << 2;
}

void TestPrintPreview::closingWritesSettings()
{
    QFETCH(int, how);
    DefaultLocale scope(QLocale(QLocale::English, QLocale::UnitedStates));
    FakePrinterCatalog catalog({ printer("Office", { QPageSize::A4, QPageSize::Letter }, QPageSize::A4, true) });
    PrintPreviewDialog dialog(nullptr, filledImage(40, 30, Qt::red), QStringLiteral("WQViewerDialog"), PreviewFlags);
    // The dialog is shown and exposed first so that Escape and close act on a visible window and
    // the geometry key is written.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.cbPaper->setCurrentIndex(1);
    dialog.cbOrientation->setCurrentIndex(1);
    dialog.cbLogo->setChecked(true);
    dialog.sbCaptionHeight->setValue(0.8);
    dialog.captionEdit->setPlainText(QStringLiteral("Wells of the north field\nsecond line"));
    dialog.cbPrintMode->setCurrentIndex(1);
    // m_logo and m_font are set directly because the file and font pickers are not opened here.
    // This gives known values to find in the stored PNG and font bytes.
    dialog.m_logo = filledImage(20, 10, Qt::blue);
    dialog.m_font = QFont(QStringLiteral("DejaVu Sans"), 9);

    // Row 0 clicks the Close button, row 1 sends Escape, and row 2 closes the window. All three
    // paths must save the same keys.
    if (how == 0) {
        dialog.pbClose->click();
    } else if (how == 1) {
        QTest::keyClick(&dialog, Qt::Key_Escape);
    } else {
        QVERIFY(dialog.close());
    }
    QVERIFY(!dialog.isVisible());

    // The group is the application version followed by "PrintPreviewDialog" and the name passed to
    // the constructor.
    const QString group = QStringLiteral("4.1.12/PrintPreviewDialogWQViewerDialog");
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    settings.beginGroup(group);
    QStringList keys = settings.childKeys();
    keys.sort();
    QCOMPARE(keys, QStringList({ "Caption", "CaptionHeight", "Font", "Logo", "LogoOn", "geometry", "orientation",
        "papersize", "printMode", "printer" }));
    QCOMPARE(settings.value("printer").toString(), QStringLiteral("Office"));
    QCOMPARE(settings.value("papersize").toInt(), int(QPageSize::Letter));
    QCOMPARE(settings.value("orientation").toInt(), 1);
    QCOMPARE(settings.value("LogoOn").toBool(), true);
    QCOMPARE(settings.value("CaptionHeight").toDouble(), 0.8);
    QCOMPARE(settings.value("Caption").toString(), QStringLiteral("Wells of the north field\nsecond line"));
    QCOMPARE(settings.value("printMode").toInt(), 1);
    QImage logo;
    // The logo is stored as PNG bytes, so decoding them must give back the 20 × 10 image.
    QVERIFY(logo.loadFromData(settings.value("Logo").toByteArray(), "PNG"));
    QCOMPARE(logo.size(), QSize(20, 10));
    QByteArray fontBytes = settings.value("Font").toByteArray();
    // The font is stored as the bytes of a QDataStream and is read back the same way.
    QDataStream stream(&fontBytes, QIODevice::ReadOnly);
    QFont font;
    stream >> font;
    QCOMPARE(font.family(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(font.pointSize(), 9);
}

void TestPrintPreview::settingsReadBack()
{
    DefaultLocale scope(QLocale(QLocale::English, QLocale::UnitedStates));
    FakePrinterCatalog catalog({
        printer("Office", { QPageSize::A4, QPageSize::Letter }, QPageSize::A4, true),
        printer("Copier", { QPageSize::A3, QPageSize::Legal }, QPageSize::A3),
    });
    {
        PrintPreviewDialog first(nullptr, filledImage(40, 30, Qt::red), QStringLiteral("PiperDiagram"), PreviewFlags);
        first.cbPrinter->setCurrentIndex(1);
        // activated is emitted by hand so the paper list switches to Copier's sizes before Legal
        // is looked up with findData.
        emit first.cbPrinter->activated(1);
        first.cbPaper->setCurrentIndex(first.cbPaper->findData(int(QPageSize::Legal)));
        first.cbOrientation->setCurrentIndex(1);
        first.cbLogo->setChecked(true);
        first.sbCaptionHeight->setValue(1.3);
        first.captionEdit->setPlainText(QStringLiteral("Piper"));
        first.cbPrintMode->setCurrentIndex(1);
        first.m_logo = filledImage(30, 15, Qt::green);
        first.m_font = QFont(QStringLiteral("DejaVu Serif"), 14);
        first.reject();
    }
    PrintPreviewDialog second(nullptr, filledImage(40, 30, Qt::red), QStringLiteral("PiperDiagram"), PreviewFlags);
    QCOMPARE(second.cbPrinter->currentText(), QStringLiteral("Copier"));
    QCOMPARE(second.cbPaper->currentData().toInt(), int(QPageSize::Legal));
    QCOMPARE(second.cbOrientation->currentData().toInt(), 1);
    QVERIFY(second.cbLogo->isChecked());
    QCOMPARE(second.sbCaptionHeight->value(), 1.3);
    QCOMPARE(second.captionEdit->toPlainText(), QStringLiteral("Piper"));
    QCOMPARE(second.cbPrintMode->currentIndex(), 1);
    QCOMPARE(second.m_logo.size(), QSize(30, 15));
    QCOMPARE(second.m_logo.pixelColor(3, 3), QColor(Qt::green));
    QCOMPARE(second.m_font.family(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(second.m_font.pointSize(), 14);

    // Another caller keeps settings of its own.
    PrintPreviewDialog other(nullptr, filledImage(40, 30, Qt::red), QStringLiteral("MwPiperDiagram"), PreviewFlags);
    QCOMPARE(other.cbPrinter->currentText(), QStringLiteral("Office"));
    QVERIFY(other.captionEdit->toPlainText().isEmpty());
}

void TestPrintPreview::settingsOfUnknownPrinterIgnored()
{
    // The stored name "OFFICE" matches neither "Office" nor "office" exactly, so the stored
    // printer is not chosen.
    FakePrinterCatalog catalog({ printer("Office", { QPageSize::A4, QPageSize::Letter }, QPageSize::Letter, true),
        printer("office", { QPageSize::A3 }, QPageSize::A3) });
    {
        // The QSettings object is closed at the end of the block, so the values are written before
        // the dialog reads them.
        QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
        settings.beginGroup(QStringLiteral("4.1.12/PrintPreviewDialogTest"));
        settings.setValue("printer", "OFFICE");
        // Tabloid is not among Office's sizes, so the paper falls back to Office's default,
        // Letter. The orientation 7 has no matching entry, so index 0 stays.
        settings.setValue("papersize", int(QPageSize::Tabloid));
        settings.setValue("orientation", 7);
    }
    PrintPreviewDialog dialog(nullptr, filledImage(40, 30, Qt::red), QStringLiteral("Test"), PreviewFlags);
    QCOMPARE(dialog.cbPrinter->currentText(), QStringLiteral("Office"));
    QCOMPARE(dialog.cbPaper->currentData().toInt(), int(QPageSize::Letter));
    QCOMPARE(dialog.cbOrientation->currentIndex(), 0);
}

void TestPrintPreview::shippedLogoIsDefault()
{
    FakePrinterCatalog catalog({ printer("Office", { QPageSize::A4 }, QPageSize::A4) });
    {
        // init pointed the data folder at an empty temporary directory, so there is no logo to
        // load.
        PrintPreviewDialog none(nullptr, filledImage(40, 30, Qt::red), QStringLiteral("Test"), PreviewFlags);
        QVERIFY(none.m_logo.isNull());
    }
    // The program's data folder carries the logo.
    XUtility::setProgramDataFolder(TestPaths::binaryDir() + QStringLiteral("/data"));
    PrintPreviewDialog dialog(nullptr, filledImage(40, 30, Qt::red), QStringLiteral("Test"), PreviewFlags);
    QVERIFY(!dialog.m_logo.isNull());
    // This only checks that the shipped logo is wider than it is tall, without tying the test to
    // its exact size.
    QVERIFY(dialog.m_logo.width() > dialog.m_logo.height());
}

void TestPrintPreview::logoDialog()
{
    FakePrinterCatalog catalog({ printer("Office", { QPageSize::A4 }, QPageSize::A4) });
    const QString logoFile = m_Folder->filePath(QStringLiteral("mark.png"));
    // The file must exist on disk before the dialog is asked to open it.
    QVERIFY(filledImage(12, 6, Qt::darkCyan).save(logoFile));

    PrintPreviewDialog dialog(nullptr, filledImage(40, 30, Qt::red), QStringLiteral("Test"), PreviewFlags);
    // PromptRecorder intercepts the file dialog and message boxes. fileAnswers holds one answer,
    // so the second logo request below gets none.
    PromptRecorder prompts;
    prompts.fileAnswers << logoFile;
    dialog.pbOpenLogo->click();
    QCOMPARE(prompts.fileRequests.size(), 1);
    QCOMPARE(prompts.fileRequests.first().caption, QStringLiteral("Open File"));
    QCOMPARE(prompts.fileRequests.first().filter, QStringLiteral("Images (*.png *.xpm *.jpg)"));
    QCOMPARE(dialog.m_logo.size(), QSize(12, 6));

    // A cancelled choice leaves no logo, and none is written; the stored one stays.
    dialog.reject();
    // reject saves the settings, and the first chosen logo is now stored and must be non-empty.
    const QByteArray stored = storedValue(dialog.settingsGroup(), QStringLiteral("Logo")).toByteArray();
    QVERIFY(!stored.isEmpty());
    dialog.pbOpenLogo->click();
    QVERIFY(dialog.m_logo.isNull());
    dialog.reject();
    QCOMPARE(storedValue(dialog.settingsGroup(), QStringLiteral("Logo")).toByteArray(), stored);
    // A cancelled choice must not raise any message box.
    QVERIFY(prompts.messages.isEmpty());
}

void TestPrintPreview::captionEditsCoalesced()
{
    FakePrinterCatalog catalog({ printer("Office", { QPageSize::A4 }, QPageSize::A4) });
    PrintPreviewDialog dialog(nullptr, filledImage(40, 30, Qt::red), QStringLiteral("Test"), PreviewFlags);
    // paintRequested is counted to show when the preview actually redraws.
    int pages = 0;
    connect(dialog.PrintPreview, &QPrintPreviewWidget::paintRequested, [&pages] { ++pages; });

    dialog.captionEdit->setPlainText(QStringLiteral("W"));
    // Each caption edit starts a timer instead of redrawing, so a burst of typing leads to one
    // repaint.
    const int firstTimer = dialog.m_timerId;
    QVERIFY(firstTimer != 0);
    dialog.captionEdit->setPlainText(QStringLiteral("We"));
    const int secondTimer = dialog.m_timerId;
    QVERIFY(secondTimer != 0);
    // No repaint has happened yet, even after two edits.
    QCOMPARE(pages, 0);

    // Only the pending timer redraws, once.
    if (firstTimer != secondTimer) {
        QTimerEvent stale(firstTimer);
        QCoreApplication::sendEvent(&dialog, &stale);
        QCOMPARE(pages, 0);
    }
    // Timer events are sent by hand, so the test does not wait for the timer's real interval. The
    // due id triggers exactly one repaint and clears m_timerId.
    QTimerEvent due(secondTimer);
    QCoreApplication::sendEvent(&dialog, &due);
    QCOMPARE(pages, 1);
    QCOMPARE(dialog.m_timerId, 0);

    // The other controls redraw at once.
    emit dialog.cbMargin->activated(1);
    QCOMPARE(pages, 2);
    // A step of 1.0 changes the value in both inch and millimetre locales, so the value-changed
    // path runs.
    dialog.sbCaptionHeight->setValue(dialog.sbCaptionHeight->value() + 1.0);
    QCOMPARE(pages, 3);
}

void TestPrintPreview::printsPdfPage_data()
{
    QTest::addColumn<int>("paper");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QByteArray>("mediaBox");
    // MediaBox sizes are in PostScript points: A4 is 595 × 842, Letter is 612 × 792, and landscape
    // swaps width and height.
    QTest::newRow("A4 portrait") << int(QPageSize::A4) << 0 << QByteArray("/MediaBox [0 0 595.000000 842.000000]");
    QTest::newRow("Letter portrait") << int(QPageSize::Letter) << 0
                                     << QByteArray("/MediaBox [0 0 612.000000 792.000000]");
    QTest::newRow("A4 landscape") << int(QPageSize::A4) << 1
                                  << QByteArray("/MediaBox [0 0 842.000000 595.000000]");
}

void TestPrintPreview::printsPdfPage()
{
    QFETCH(int, paper);
    QFETCH(int, orientation);
    QFETCH(QByteArray, mediaBox);

    FakePrinterCatalog catalog({ printer("Office", { QPageSize::Letter, QPageSize::A4 }, QPageSize::Letter, true) });
    // The fake catalog writes each print to a PDF in this folder, named after the printer, so the
    // output can be read back.
    catalog.pdfFolder = m_Folder->path();
    PrintPreviewDialog dialog(nullptr, filledImage(300, 200, Qt::red), QStringLiteral("Test"), PreviewFlags);
    dialog.cbPaper->setCurrentIndex(dialog.cbPaper->findData(paper));
    dialog.cbOrientation->setCurrentIndex(orientation);
    dialog.captionEdit->setPlainText(QStringLiteral("Printed caption"));
    // With one copy, the PDF must hold exactly one page object.
    dialog.copies->setValue(1);

    dialog.pbPrint->click();
    QCOMPARE(catalog.created, QStringList({ "Office" }));
    QFile pdf(catalog.pdfFile(QStringLiteral("Office")));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray content = pdf.readAll();
    QVERIFY(content.startsWith("%PDF"));
    QVERIFY2(content.contains(mediaBox), content.left(2000).constData());
    // Both endings are counted so that "/Type /Pages", the page tree, is not counted as a page.
    QCOMPARE(content.count("/Type /Page\n") + content.count("/Type /Page "), 1);
    // Printing leaves the dialog as it was, ready for another print.
    dialog.pbPrint->click();
    QCOMPARE(catalog.created.size(), 2);
}

void TestPrintPreview::previewPicture()
{
    FakePrinterCatalog catalog({ printer("Office", { QPageSize::A4, QPageSize::Letter }, QPageSize::Letter, true) });
    // This data folder supplies the shipped logo that the LogoOn setting below turns on.
    XUtility::setProgramDataFolder(TestPaths::binaryDir() + QStringLiteral("/data"));

    TestTimeSeriesChart chart;
    // x values are seconds, with 86400 per day, so the curves span ten days, matching the caption.
    chart.addCurve(QStringLiteral("1042"), { { 0, 20 }, { 2 * 86400.0, 35 }, { 4 * 86400.0, 30 },
        { 6 * 86400.0, 55 }, { 8 * 86400.0, 62 }, { 10 * 86400.0, 70 } }, Qt::blue);
    chart.addCurve(QStringLiteral("1043"), { { 0, 60 }, { 3 * 86400.0, 52 }, { 5 * 86400.0, 48 },
        { 7 * 86400.0, 40 }, { 10 * 86400.0, 45 } }, Qt::darkGreen);
    QVERIFY(chart.showAt(800, 450));
    const QImage image = chart.renderToImage();
    // The chart is hidden once it has been rendered, so its window does not overlap the dialog
    // that is grabbed later.
    chart.hide();
    QVERIFY(!image.isNull());

    {
        // These settings are written before the dialog is built, so it opens with logo, landscape
        // orientation and a two-line caption.
        QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
        settings.beginGroup(QStringLiteral("4.1.12/PrintPreviewDialogDataViewerDialog"));
        settings.setValue("LogoOn", true);
        settings.setValue("orientation", 1);
        settings.setValue("Caption", "Groundwater levels of wells 1042 and 1043\nNorth field, ten days");
    }
    PrintPreviewDialog dialog(nullptr, image, QStringLiteral("DataViewerDialog"), PreviewFlags);
    dialog.resize(1077, 733);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // fitInView and processEvents let the preview draw the whole page before the grab.
    dialog.PrintPreview->fitInView();
    QApplication::processEvents();
    QCOMPARE(dialog.PrintPreview->pageCount(), 1);

    const QImage picture = dialog.grab().toImage();
    saveScreenshot(picture, QStringLiteral("print-preview.png"));

    // The page shows the chart's blue curve somewhere in the preview.
    const QRect preview(dialog.PrintPreview->mapTo(&dialog, QPoint(0, 0)), dialog.PrintPreview->size());
    int bluish = 0;
    // Every second pixel in both directions is sampled. This is enough to find the blue curve
    // while reading a quarter of the pixels.
    for (int y = preview.top(); y <= preview.bottom(); y += 2) {
        for (int x = preview.left(); x <= preview.right(); x += 2) {
            const QColor c = picture.pixelColor(x, y);
            // A pixel counts as blue when blue is over 150 and red and green are each under 120.
            // This excludes the dark green curve and grey chart parts.
            if (c.blue() > 150 && c.red() < 120 && c.green() < 120)
                ++bluish;
        }
    }
    QVERIFY(bluish > 10);
}

QTEST_MAIN(TestPrintPreview)
#include "tst_printpreview.moc"
