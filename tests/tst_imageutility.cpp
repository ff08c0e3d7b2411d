/*
 * Tests the XUtility image helpers: conversion between QImage and VTK image data in both
 * directions, colour keying, textures, image saving through the prompt handler, pen-style pixmaps,
 * dash patterns, symbol cloning and indexed colours. SaveDialogAnswer installs itself as the
 * XPrompt handler for its lifetime, so save calls get a scripted file and filter instead of a real
 * dialog, and it records every request and message. Small helpers build images whose pixels all
 * differ, fill image data with counting bytes, and read back tuples or file headers, so each check
 * compares exact values. The conversion checks expect data row y to be image row height - 1 - y.
 */
#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XPromptHandler.h"
#include "app/XUtility.h"
#include "support/FakeHostInfo.h"

#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>

#include <qwt_symbol.h>

#include <vtkFloatArray.h>
#include <vtkImageData.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkTexture.h>
#include <vtkUnsignedCharArray.h>
#include <vtkWeakPointer.h>

#include <memory>

namespace {
// Answers save dialogs with a file and the filter chosen with it, and keeps
// what the dialogs and messages asked.
class SaveDialogAnswer : public XPromptHandler
{
public:
    // The constructor registers this object as the prompt handler and the destructor clears it, so
    // an instance must stay alive across every save call it is meant to answer.
    SaveDialogAnswer() { XPrompt::setHandler(this); }
    ~SaveDialogAnswer() override { XPrompt::setHandler(nullptr); }

    QMessageBox::StandardButton message(const Message& message) override
    {
        messages << message;
        return QMessageBox::Ok;
    }
    // Each request is recorded before it is answered, so tests can count the dialogs. The filter
    // is written only when the caller passes a place for it.
    QString fileName(const FileRequest& request, QString* selectedFilter) override
    {
        requests << request;
        if (selectedFilter)
            *selectedFilter = filter;
        return file;
    }

    QString file;
    QString filter;
    QList<FileRequest> requests;
    QList<Message> messages;
};

// The RGBA bytes of point (x, y) of the image data.
QList<int> tuple(vtkImageData* data, int x, int y)
{
    // Every scalar component of point (x, y) on slice 0 is read as a double and truncated to int,
    // so the list has one entry per component (four for RGBA) and compares directly with rgba().
    QList<int> values;
    for (int c = 0; c < data->GetNumberOfScalarComponents(); ++c)
        values << static_cast<int>(data->GetScalarComponentAsDouble(x, y, 0, c));
    return values;
}

QList<int> rgba(QRgb pixel)
{
    // Same channel order as tuple(), so a QRgb and a data tuple compare as equal lists.
    return { qRed(pixel), qGreen(pixel), qBlue(pixel), qAlpha(pixel) };
}

// An image whose every pixel differs from every other, some translucent.
QImage distinctImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgba(20 * x + 1, 30 * y + 2, 7 * (x + y) + 3, 255 - 40 * ((x + y) % 3)));
    }
    return image;
}

// Image data of the size and component count, bytes counting up from 0.
void fillCounting(vtkImageData* data, int width, int height, int components)
{
    data->SetDimensions(width, height, 1);
    data->AllocateScalars(VTK_UNSIGNED_CHAR, components);
    auto* bytes = static_cast<unsigned char*>(data->GetScalarPointer());
    // Byte i of the scalar buffer holds 10 + i in tuple-then-component order, so a value shows
    // which tuple and component it came from. The values wrap past 255 once the buffer exceeds 246
    // bytes.
    for (int i = 0; i < width * height * components; ++i)
        bytes[i] = static_cast<unsigned char>(10 + i);
}

QByteArray fileStart(const QString& path, int length)
{
    QFile file(path);
    // An unreadable file gives an empty array, so the later magic-byte comparison fails cleanly.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.read(length);
}
}

class TestImageUtility : public QObject
{
    Q_OBJECT
private slots:
    void twoByTwoFlipsAndKeepsColours();
    void conversionTurnsRowsOver_data();
    void conversionTurnsRowsOver();
    void otherFormatsAreConverted();
    void colorKey_data();
    void colorKey();
    void keyedWithoutKeyEqualsPlain();
    void imageFromComponents_data();
    void imageFromComponents();
    void imageFromUnusableData();
    void textureHoldsImageData();
    void loadTexture();
    void applicationStateLoadsTextures();
    void saveFormatFollowsFilter_data();
    void saveFormatFollowsFilter();
    void saveCancelled();
    void saveFailureWarns();
    void penStylePixmap();
    void dashPattern_data();
    void dashPattern();
    void cloneSymbol();
    void colorByIndex_data();
    void colorByIndex();
};

void TestImageUtility::twoByTwoFlipsAndKeepsColours()
{
    QImage image(2, 2, QImage::Format_ARGB32);
    // Top-row pixels are red and green and bottom-row pixels are blue and half-transparent white,
    // so each corner is distinguishable after the flip.
    image.setPixel(0, 0, qRgba(255, 0, 0, 255));
    image.setPixel(1, 0, qRgba(0, 255, 0, 255));
    image.setPixel(0, 1, qRgba(0, 0, 255, 255));
    image.setPixel(1, 1, qRgba(255, 255, 255, 128));
    vtkNew<vtkImageData> data;
    XUtility::imageToVtkImageData(image, data);

    int dims[3];
    data->GetDimensions(dims);
    QCOMPARE(QList<int>({ dims[0], dims[1], dims[2] }), QList<int>({ 2, 2, 1 }));
    QCOMPARE(data->GetScalarType(), VTK_UNSIGNED_CHAR);
    // Image row 0 appears at data y 1 and row 1 at y 0, while columns keep their order. Alpha 128
    // comes through unchanged next to full white, so the colours are not premultiplied.
    QCOMPARE(tuple(data, 0, 1), QList<int>({ 255, 0, 0, 255 }));
    QCOMPARE(tuple(data, 1, 1), QList<int>({ 0, 255, 0, 255 }));
    QCOMPARE(tuple(data, 0, 0), QList<int>({ 0, 0, 255, 255 }));
    QCOMPARE(tuple(data, 1, 0), QList<int>({ 255, 255, 255, 128 }));

    // Converting back must give an image equal to the original, which proves the flip is undone on
    // the way out.
    QCOMPARE(XUtility::vtkImageDataToImage(data), image);
}

void TestImageUtility::conversionTurnsRowsOver_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("1x1") << 1 << 1;
    // With three rows, row 1 maps to 3 - 1 - 1 = 1, so only the outer rows swap.
    QTest::newRow("3x3, middle row stays") << 3 << 3;
    QTest::newRow("4x5") << 4 << 5;
    QTest::newRow("5x4") << 5 << 4;
    QTest::newRow("7x1") << 7 << 1;
}

void TestImageUtility::conversionTurnsRowsOver()
{
    QFETCH(int, width);
    QFETCH(int, height);
    const QImage image = distinctImage(width, height);
    vtkNew<vtkImageData> data;
    XUtility::imageToVtkImageData(image, data);
    QCOMPARE(data->GetNumberOfScalarComponents(), 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            QCOMPARE(tuple(data, x, y), rgba(image.pixel(x, height - 1 - y)));
    }
    QCOMPARE(XUtility::vtkImageDataToImage(data), image);
}

void TestImageUtility::otherFormatsAreConverted()
{
    // RGB888 has no alpha channel, so the conversion must supply an opaque alpha of 255 for it.
    QImage image(2, 1, QImage::Format_RGB888);
    image.setPixel(0, 0, qRgb(1, 2, 3));
    image.setPixel(1, 0, qRgb(200, 100, 50));
    vtkNew<vtkImageData> data;
    XUtility::imageToVtkImageData(image, data);
    QCOMPARE(tuple(data, 0, 0), QList<int>({ 1, 2, 3, 255 }));
    QCOMPARE(tuple(data, 1, 0), QList<int>({ 200, 100, 50, 255 }));
}

void TestImageUtility::colorKey_data()
{
    QTest::addColumn<bool>("useKey");
    QTest::addColumn<QColor>("pixel");
    QTest::addColumn<int>("alpha");
    // The key is white with a tolerance of 5 per channel. A value of 250 is 5 away and is keyed to
    // alpha 0, while 249 is 6 away and keeps alpha 255. A keyed pixel keeps its colour channels
    // and only loses alpha, and an unkeyed translucent pixel keeps its own alpha of 90.
    QTest::newRow("the key itself") << true << QColor(255, 255, 255) << 0;
    QTest::newRow("each channel within 5") << true << QColor(250, 255, 251) << 0;
    QTest::newRow("red 6 away") << true << QColor(249, 255, 255) << 255;
    QTest::newRow("blue 6 away") << true << QColor(255, 255, 249) << 255;
    QTest::newRow("translucent key colour") << true << QColor(252, 252, 252, 90) << 0;
    QTest::newRow("translucent other colour") << true << QColor(10, 20, 30, 90) << 90;
    QTest::newRow("key not used") << false << QColor(255, 255, 255) << 255;
}

void TestImageUtility::colorKey()
{
    QFETCH(bool, useKey);
    QFETCH(QColor, pixel);
    QFETCH(int, alpha);
    QImage image(2, 2, QImage::Format_ARGB32);
    image.fill(qRgba(0, 0, 0, 255));
    // Pixel (1, 0) in the image's top row lands at data point (1, 1), which the check below reads.
    // The black point next to it must stay opaque.
    image.setPixel(1, 0, pixel.rgba());
    vtkNew<vtkImageData> data;
    XUtility::imageToVtkImageDataKeyed(image, data, useKey, QColor(255, 255, 255), 5);
    QCOMPARE(tuple(data, 1, 1), QList<int>({ pixel.red(), pixel.green(), pixel.blue(), alpha }));
    QCOMPARE(tuple(data, 0, 1), QList<int>({ 0, 0, 0, 255 }));
}

void TestImageUtility::keyedWithoutKeyEqualsPlain()
{
    const QImage image = distinctImage(5, 3);
    vtkNew<vtkImageData> plain;
    vtkNew<vtkImageData> keyed;
    XUtility::imageToVtkImageData(image, plain);
    // A tolerance of 255 would match every pixel, so matching the plain conversion proves that
    // useKey false turns keying off completely.
    XUtility::imageToVtkImageDataKeyed(image, keyed, false, QColor(1, 2, 3), 255);
    QCOMPARE(XUtility::vtkImageDataToImage(keyed), XUtility::vtkImageDataToImage(plain));
}

void TestImageUtility::imageFromComponents_data()
{
    QTest::addColumn<int>("components");
    QTest::addColumn<QList<int>>("topLeft");     // from the tuple of point (0, 1)
    // Point (0, 1) of 2 x 2 data is tuple 2; its bytes start at 10 + 2 * components.
    QTest::newRow("grey") << 1 << QList<int>({ 12, 12, 12, 255 });
    // With two components the first byte is spread over red, green and blue and the second becomes
    // alpha. With one or three components alpha is 255.
    QTest::newRow("grey and alpha") << 2 << QList<int>({ 14, 14, 14, 15 });
    QTest::newRow("rgb") << 3 << QList<int>({ 16, 17, 18, 255 });
    QTest::newRow("rgba") << 4 << QList<int>({ 18, 19, 20, 21 });
}

void TestImageUtility::imageFromComponents()
{
    QFETCH(int, components);
    QFETCH(QList<int>, topLeft);
    vtkNew<vtkImageData> data;
    fillCounting(data, 2, 2, components);
    // Image pixel (0, 0) is read from data point (0, 1) because of the row flip, which is why
    // topLeft is taken from tuple 2.
    const QImage image = XUtility::vtkImageDataToImage(data);
    QCOMPARE(image.size(), QSize(2, 2));
    QCOMPARE(image.format(), QImage::Format_ARGB32);
    QCOMPARE(rgba(image.pixel(0, 0)), topLeft);
}

void TestImageUtility::imageFromUnusableData()
{
    // A null pointer, image data with no points, and float scalars each give a null image.
    QVERIFY(XUtility::vtkImageDataToImage(nullptr).isNull());

    vtkNew<vtkImageData> empty;
    QVERIFY(XUtility::vtkImageDataToImage(empty).isNull());

    vtkNew<vtkImageData> floats;
    floats->SetDimensions(2, 2, 1);
    floats->AllocateScalars(VTK_FLOAT, 4);
    QVERIFY(XUtility::vtkImageDataToImage(floats).isNull());

    // Five components are not rejected. The size is kept, and this check expects alpha 0 at the
    // top-left pixel.
    vtkNew<vtkImageData> fiveComponents;
    fillCounting(fiveComponents, 2, 1, 5);
    const QImage image = XUtility::vtkImageDataToImage(fiveComponents);
    QCOMPARE(image.size(), QSize(2, 1));
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
}

void TestImageUtility::textureHoldsImageData()
{
    const QImage image = distinctImage(3, 2);
    vtkTexture* texture = XUtility::imageToTexture(image);
    QVERIFY(texture);
    // The texture is created as the OpenGL subclass, with interpolation on and repeat off.
    QVERIFY(texture->IsA("vtkOpenGLTexture"));
    QVERIFY(texture->GetInterpolate());
    QVERIFY(!texture->GetRepeat());
    auto* data = vtkImageData::SafeDownCast(texture->GetInputDataObject(0, 0));
    QVERIFY(data);
    QCOMPARE(XUtility::vtkImageDataToImage(data), image);
    // The texture holds the only references to its image data.
    vtkWeakPointer<vtkImageData> watch(data);
    texture->Delete();
    QVERIFY(!watch);
}

void TestImageUtility::loadTexture()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("icon.png"));
    const QImage image = distinctImage(4, 3);
    QVERIFY(image.save(path));
    // The PNG is written and read back losslessly, so the texture's data must convert back to an
    // equal image, alpha included.
    vtkTexture* texture = XUtility::loadTexture(path);
    auto* data = vtkImageData::SafeDownCast(texture->GetInputDataObject(0, 0));
    QVERIFY(data);
    QCOMPARE(XUtility::vtkImageDataToImage(data), image);
    texture->Delete();

    // A missing file still yields a texture, and its input is empty image data with zero points
    // rather than null.
    vtkTexture* missing = XUtility::loadTexture(folder.filePath(QStringLiteral("none.png")));
    QVERIFY(missing);
    auto* nothing = vtkImageData::SafeDownCast(missing->GetInputDataObject(0, 0));
    QVERIFY(nothing);
    QCOMPARE(nothing->GetNumberOfPoints(), vtkIdType(0));
    missing->Delete();
}

void TestImageUtility::applicationStateLoadsTextures()
{
    FakeHostInfo host;
    GAppData app;
    for (vtkTexture* texture : { app.m_FontTexture, app.m_SelectionSquareTexture, app.m_SelectionCrossTexture,
             app.m_SelectionDocTexture, app.m_SelectionPicTexture, app.m_LithologyIndicatorTexture,
             app.m_SelectionXTexture, app.m_MyPlacesTexture }) {
        QVERIFY(texture);
        QVERIFY(texture->GetInterpolate());
    }
}

void TestImageUtility::saveFormatFollowsFilter_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("magic");
    // The written format follows the chosen filter, not the file name's extension: a PNG filter
    // with a .jpg name must produce a PNG header. An empty filter falls back to TIFF.
    QTest::newRow("png filter, jpg name") << "PNG Files (*.png)" << "a.jpg" << QByteArray("\x89PNG", 4);
    QTest::newRow("jpeg filter, png name") << "JPEG Files (*.jpg)" << "b.png" << QByteArray("\xFF\xD8", 2);
    QTest::newRow("tiff filter") << "TIFF Files (*.tif)" << "c.tif" << QByteArray("II*\0", 4);
    QTest::newRow("no filter gives tiff") << "" << "d.png" << QByteArray("II*\0", 4);
}

void TestImageUtility::saveFormatFollowsFilter()
{
    QFETCH(QString, filter);
    QFETCH(QString, name);
    QFETCH(QByteArray, magic);
    QTemporaryDir folder;
    SaveDialogAnswer answer;
    answer.file = folder.filePath(name);
    answer.filter = filter;
    QImage image = distinctImage(8, 8);
    // One save must ask exactly one save dialog with the fixed caption, the three-format filter
    // list and no start folder, and it must show no message.
    QVERIFY(XUtility::saveImageAs(image));
    QCOMPARE(fileStart(answer.file, magic.size()), magic);

    QCOMPARE(answer.requests.size(), 1);
    QCOMPARE(answer.requests.first().kind, XPromptHandler::FileKind::Save);
    QCOMPARE(answer.requests.first().caption, QStringLiteral("Save Image"));
    QCOMPARE(answer.requests.first().filter,
        QStringLiteral("PNG Files (*.png);;JPEG Files (*.jpg);;TIFF Files (*.tif)"));
    QVERIFY(answer.requests.first().directory.isEmpty());
    QVERIFY(answer.messages.isEmpty());

    QPixmap pixmap = QPixmap::fromImage(image);
    // The pixmap is saved under a new name, so the header check cannot pass on the earlier image
    // file.
    answer.file = folder.filePath(QStringLiteral("pixmap-") + name);
    QVERIFY(XUtility::savePixmapAs(pixmap));
    QCOMPARE(fileStart(answer.file, magic.size()), magic);
}

void TestImageUtility::saveCancelled()
{
    SaveDialogAnswer answer;
    QImage image = distinctImage(2, 2);
    // With no file set, both saves return false after asking one dialog each, and no warning is
    // shown.
    QVERIFY(!XUtility::saveImageAs(image));
    QPixmap pixmap = QPixmap::fromImage(image);
    QVERIFY(!XUtility::savePixmapAs(pixmap));
    QCOMPARE(answer.requests.size(), 2);
    QVERIFY(answer.messages.isEmpty());
}

void TestImageUtility::saveFailureWarns()
{
    FakeHostInfo host;
    GAppData app;
    QTemporaryDir folder;
    SaveDialogAnswer answer;
    // The subfolders do not exist, so writing fails and saveImageAs returns false. It must raise
    // exactly one warning, with an Ok button only.
    answer.file = folder.filePath(QStringLiteral("missing/folder/a.png"));
    answer.filter = QStringLiteral("PNG Files (*.png)");
    QImage image = distinctImage(2, 2);
    QVERIFY(!XUtility::saveImageAs(image));
    QCOMPARE(answer.messages.size(), 1);
    QCOMPARE(answer.messages.first().kind, XPromptHandler::MessageKind::Warning);
    QCOMPARE(answer.messages.first().title, QStringLiteral("Quorvel Explorer"));
    QCOMPARE(answer.messages.first().text, QStringLiteral("Failed to save the image."));
    QCOMPARE(answer.messages.first().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

void TestImageUtility::penStylePixmap()
{
    // The caller owns the returned pixmap, and the unique_ptr deletes it.
    std::unique_ptr<QPixmap> pixmap(XUtility::penStylePixmap(Qt::DashLine, 45, 20));
    QCOMPARE(pixmap->size(), QSize(45, 20));
    const QImage image = pixmap->toImage();
    int first = -1;
    int last = -1;
    QList<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (pixel == qRgb(255, 255, 255))
                continue;
            // Every pixel that is not white must be pure black, so the line is drawn without
            // antialiasing.
            QCOMPARE(pixel, qRgb(0, 0, 0));
            if (!rows.contains(y))
                rows << y;
            if (first < 0 || x < first)
                first = x;
            last = qMax(last, x);
        }
    }
    // On the 45 x 20 pixmap the line lies only on row 10 (half the height) and runs from x 4 to x
    // 41. That leaves a 4-pixel margin on the left and 3 on the right.
    QCOMPARE(rows, QList<int>({ 10 }));
    QCOMPARE(first, 4);
    QCOMPARE(last, 41);
    // Dashed: the line has gaps.
    int black = 0;
    for (int x = first; x <= last; ++x)
        black += image.pixel(x, 10) == qRgb(0, 0, 0) ? 1 : 0;
    // Fewer black pixels than the span length means at least one gap.
    QVERIFY(black < last - first + 1);
}

void TestImageUtility::dashPattern_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<float>("width");
    QTest::addColumn<QVector<qreal>>("pattern");
    // Each pattern is a fixed sequence in pen widths, scaled by the width: dot 1,1; dash 3,2;
    // dash-dot 3,2,1,2; dash-dot-dot 3,2,1,2,1,2. Solid and no-pen give width,0. For example, dash
    // at 1.5 gives 4.5, 3.0.
    QTest::newRow("dot 1.5") << int(Qt::DotLine) << 1.5f << QVector<qreal>({ 1.5, 1.5 });
    QTest::newRow("solid 1.5") << int(Qt::SolidLine) << 1.5f << QVector<qreal>({ 1.5, 0.0 });
    QTest::newRow("dash 1.5") << int(Qt::DashLine) << 1.5f << QVector<qreal>({ 4.5, 3.0 });
    QTest::newRow("dash-dot 2") << int(Qt::DashDotLine) << 2.0f << QVector<qreal>({ 6.0, 4.0, 2.0, 4.0 });
    QTest::newRow("dash-dot-dot 1") << int(Qt::DashDotDotLine) << 1.0f
                                    << QVector<qreal>({ 3.0, 2.0, 1.0, 2.0, 1.0, 2.0 });
    QTest::newRow("no pen 2") << int(Qt::NoPen) << 2.0f << QVector<qreal>({ 2.0, 0.0 });
    // Three widths are reckoned in single precision.
    QTest::newRow("dash 0.1") << int(Qt::DashLine) << 0.1f
                              << QVector<qreal>({ 0.300000011920928955078125, 2.0 * double(0.1f) });
}

void TestImageUtility::dashPattern()
{
    QFETCH(int, style);
    QFETCH(float, width);
    QFETCH(QVector<qreal>, pattern);
    // The vectors are compared element by element for exact equality, so the 0.1 case must match
    // the single-precision product to the last bit.
    QCOMPARE(XUtility::dashPattern(style, width), pattern);
}

void TestImageUtility::cloneSymbol()
{
    // A null symbol yields a null clone.
    QVERIFY(!XUtility::cloneSymbol(nullptr));

    QwtSymbol symbol(QwtSymbol::Diamond, QBrush(Qt::blue), QPen(Qt::red, 2), QSize(7, 9));
    // The caller owns the clone, which must be a separate object with the same style, pen, brush
    // and size.
    std::unique_ptr<QwtSymbol> copy(XUtility::cloneSymbol(&symbol));
    QVERIFY(copy);
    QVERIFY(copy.get() != &symbol);
    QCOMPARE(copy->style(), QwtSymbol::Diamond);
    QCOMPARE(copy->pen(), symbol.pen());
    QCOMPARE(copy->brush(), symbol.brush());
    QCOMPARE(copy->size(), QSize(7, 9));
}

void TestImageUtility::colorByIndex_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QColor>("color");
    const QColor fallback(1, 2, 3);
    // Numbers 1 to 16 select fixed Qt colours. Zero, 17 and negative numbers get the fallback
    // passed in.
    QTest::newRow("0") << 0 << fallback;
    QTest::newRow("1 black") << 1 << QColor(Qt::black);
    QTest::newRow("3 dark red") << 3 << QColor(Qt::darkRed);
    QTest::newRow("9 dark cyan") << 9 << QColor(Qt::darkCyan);
    QTest::newRow("13 dark yellow") << 13 << QColor(Qt::darkYellow);
    QTest::newRow("16 light gray") << 16 << QColor(Qt::lightGray);
    QTest::newRow("17") << 17 << fallback;
    QTest::newRow("-1") << -1 << fallback;
}

void TestImageUtility::colorByIndex()
{
    QFETCH(int, number);
    QFETCH(QColor, color);
    QCOMPARE(XUtility::colorByIndex(number, QColor(1, 2, 3)), color);
}

// QTEST_MAIN creates a GUI application, which QPixmap and QPainter need.
QTEST_MAIN(TestImageUtility)
#include "tst_imageutility.moc"
