/*
 * Tests where dialogs open and how their places are stored. placementOnScreens is the pure rule.
 * It takes a title-bar strip, a client size, the screen rectangles and the primary screen. It
 * returns no position when the strip meets a screen; otherwise it centres the window on the
 * primary, with each axis clamped to the primary's top-left edge when the window is larger.
 * ensureWidgetOnScreen applies that rule to a real widget. XDialogSettings keeps places in an INI
 * file under home, in groups that begin with the application version; initTestCase fixes that
 * version, and init deletes the file.
 */
#include "framework/XDialog.h"
#include "framework/XDialogSettings.h"
#include "framework/ensureWidgetOnScreen.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <QTest>

class TestDialogPlacement : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void placementRule_data();
    void placementRule();
    void widgetOffScreenIsCentredOnPrimary();
    void widgetOnScreenStays();

    void dialogBaseIsRecognised();

    void settingsFileUnderHome();
    void restorePosition_data();
    void restorePosition();
    void positionRoundTrip();
    void geometryRoundTrip();
    void newVersionOpensAtDefaultPlace();
    void defaultPlaceIsCentred();
    void groupStatesLayout();

private:
    // The live primary screen; the widget tests compute against it, so they hold on any screen
    // size.
    QRect primary() const { return QGuiApplication::primaryScreen()->geometry(); }
};

void TestDialogPlacement::initTestCase()
{
    QCoreApplication::setApplicationVersion(QStringLiteral("4.1.12"));
}

void TestDialogPlacement::init()
{
    QFile::remove(XDialogSettings::fileName());
}

void TestDialogPlacement::placementRule_data()
{
    QTest::addColumn<QRect>("strip");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QVector<QRect>>("screens");
    QTest::addColumn<QRect>("primary");
    QTest::addColumn<bool>("moves");
    QTest::addColumn<QPoint>("position");

    const QRect hd(0, 0, 1920, 1080);
    const QRect second(1920, 0, 1280, 1024);
    // x = 1919 is the last column of a 1920-wide screen, and one shared pixel keeps the window
    // where it is.
    QTest::newRow("strip overlaps right edge by one pixel")
        << QRect(1919, 500, 800, 30) << QSize(800, 600) << QVector<QRect>{hd} << hd << false << QPoint();
    // The strip covers rows -29 to 0, so it touches row 0.
    QTest::newRow("strip overlaps top edge by one pixel")
        << QRect(100, -29, 800, 30) << QSize(800, 600) << QVector<QRect>{hd} << hd << false << QPoint();
    // x = 1920 is just past the screen, so the window moves: (1920 - 800) / 2 = 560 and (1080 -
    // 600) / 2 = 240.
    QTest::newRow("strip just right of the only screen")
        << QRect(1920, 500, 800, 30) << QSize(800, 600) << QVector<QRect>{hd} << hd << true << QPoint(560, 240);
    // A strip on a screen other than the primary also stays.
    QTest::newRow("second monitor present")
        << QRect(2500, 100, 800, 30) << QSize(800, 600) << QVector<QRect>{hd, second} << hd << false << QPoint();
    QTest::newRow("second monitor missing: centred on primary")
        << QRect(2500, 100, 800, 30) << QSize(800, 600) << QVector<QRect>{hd} << hd << true << QPoint(560, 240);
    // Both sides exceed the primary, so the window goes to the primary's top-left.
    QTest::newRow("larger than the screen: primary's top-left")
        << QRect(-3000, 100, 2500, 30) << QSize(2500, 1500) << QVector<QRect>{hd} << hd << true << QPoint(0, 0);
    // Each axis is handled alone: 2500 is wider than 1920, so x takes the left edge, while y is
    // centred at 240.
    QTest::newRow("wider only: x clamped, y centred")
        << QRect(-3000, 100, 2500, 30) << QSize(2500, 600) << QVector<QRect>{hd} << hd << true << QPoint(0, 240);
    const QRect shifted(100, 50, 1280, 1024);
    // Centring adds the primary's offset: 100 + 640 - 400 = 340 and 50 + 512 - 300 = 262.
    QTest::newRow("primary not at origin")
        << QRect(5000, 100, 800, 30) << QSize(800, 600) << QVector<QRect>{QRect(-1180, 0, 1280, 1024), shifted}
        << shifted << true << QPoint(100 + 640 - 400, 50 + 512 - 300);
    // Clamping goes to the primary's own top-left, not to the origin.
    QTest::newRow("primary not at origin, larger window")
        << QRect(5000, 100, 2000, 30) << QSize(2000, 1500) << QVector<QRect>{shifted} << shifted << true
        << QPoint(100, 50);
    // Each half is rounded down before subtracting: 500 - 150 = 350 and 400 - 100 = 300.
    QTest::newRow("halves truncated")
        << QRect(5000, 0, 301, 30) << QSize(301, 201) << QVector<QRect>{QRect(0, 0, 1001, 801)}
        << QRect(0, 0, 1001, 801) << true << QPoint(500 - 150, 400 - 100);
    // A strip of height 0 counts as meeting no screen, so the window is centred although it lies
    // on the screen.
    QTest::newRow("title bar height 0: empty strip meets no screen")
        << QRect(100, 100, 800, 0) << QSize(800, 600) << QVector<QRect>{hd} << hd << true << QPoint(560, 240);
}

void TestDialogPlacement::placementRule()
{
    QFETCH(QRect, strip);
    QFETCH(QSize, client);
    QFETCH(QVector<QRect>, screens);
    QFETCH(QRect, primary);
    QFETCH(bool, moves);
    QFETCH(QPoint, position);

    // An empty optional means the window may stay where it is.
    const auto result = placementOnScreens(strip, client, screens, primary);
    QCOMPARE(result.has_value(), moves);
    if (moves)
        QCOMPARE(*result, position);
}

void TestDialogPlacement::widgetOffScreenIsCentredOnPrimary()
{
    QWidget widget;
    // 500 pixels right of the primary; the expected top-left is the primary's centre less half of
    // 300 by 200.
    widget.setGeometry(primary().right() + 500, 40, 300, 200);
    ensureWidgetOnScreen(&widget);
    QCOMPARE(widget.pos(), QPoint(primary().left() + primary().width() / 2 - 150,
                               primary().top() + primary().height() / 2 - 100));
    QCOMPARE(widget.size(), QSize(300, 200));
    // Moving the widget does not show it.
    QVERIFY(!widget.isVisible());
}

void TestDialogPlacement::widgetOnScreenStays()
{
    QWidget widget;
    // Mostly outside, but its title-bar strip still reaches the screen.
    widget.setGeometry(primary().right() - 5, primary().top() + 10, 600, 400);
    const QPoint before = widget.pos();
    ensureWidgetOnScreen(&widget);
    // A strip that still reaches the screen leaves the place alone.
    QCOMPARE(widget.pos(), before);
}

void TestDialogPlacement::dialogBaseIsRecognised()
{
    QWidget parent;
    // The parent and the window flags are passed on to QDialog.
    XDialog dialog(&parent, Qt::Tool);
    QDialog* asDialog = &dialog;
    QCOMPARE(qobject_cast<XDialog*>(asDialog), &dialog);
    QVERIFY(dialog.inherits("XDialog"));
    QVERIFY(dialog.inherits("QDialog"));
    QCOMPARE(dialog.parentWidget(), &parent);
    QCOMPARE(dialog.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    QDialog plain;
    // qobject_cast uses the meta-object, so a plain QDialog is not taken for an XDialog.
    QVERIFY(!qobject_cast<XDialog*>(&plain));
}

void TestDialogPlacement::settingsFileUnderHome()
{
    const QString expected = QDir::homePath() + QStringLiteral("/Quorvel/QuorvelExplorer.ini");
    // The settings file sits in a folder under home, and that folder exists once fileName has been
    // asked for.
    QCOMPARE(XDialogSettings::fileName(), expected);
    QVERIFY(QDir(QDir::homePath() + QStringLiteral("/Quorvel")).exists());
    // versionGroup puts the application version in front of the name.
    QCOMPARE(XDialogSettings::versionGroup(QStringLiteral("RadiusDialogGeometry")),
        QStringLiteral("4.1.12/RadiusDialogGeometry"));
}

void TestDialogPlacement::restorePosition_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QRect>("expected");

    const QRect initial(10, 20, 200, 100);
    QTest::newRow("all four keys") << QStringList{"x", "y", "width", "height"} << QRect(40, 30, 320, 240);
    // A missing key leaves the widget's geometry as it was.
    QTest::newRow("height missing") << QStringList{"x", "y", "width"} << initial;
    QTest::newRow("x missing") << QStringList{"y", "width", "height"} << initial;
    QTest::newRow("no keys") << QStringList{} << initial;
}

void TestDialogPlacement::restorePosition()
{
    QFETCH(QStringList, keys);
    QFETCH(QRect, expected);

    const QString group = XDialogSettings::versionGroup(QStringLiteral("TestDialogGeometry"));
    {
        QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
        settings.beginGroup(group);
        // Only the row's keys are written, with these values.
        const QMap<QString, int> values{{"x", 40}, {"y", 30}, {"width", 320}, {"height", 240}};
        for (const QString& key : keys)
            settings.setValue(key, values.value(key));
    }
    QWidget widget;
    widget.setGeometry(10, 20, 200, 100);
    XDialogSettings::restorePosition(&widget, group);
    QCOMPARE(widget.geometry(), expected);
}

void TestDialogPlacement::positionRoundTrip()
{
    const QString group = XDialogSettings::versionGroup(QStringLiteral("TestDialogGeometry"));
    QWidget saved;
    saved.setGeometry(60, 70, 250, 150);
    // savePosition writes x, y, width and height as separate keys.
    XDialogSettings::savePosition(&saved, group);

    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    QCOMPARE(settings.value(group + QStringLiteral("/x")).toInt(), 60);
    QCOMPARE(settings.value(group + QStringLiteral("/height")).toInt(), 150);

    QWidget restored;
    XDialogSettings::restorePosition(&restored, group);
    QCOMPARE(restored.geometry(), QRect(60, 70, 250, 150));

    // A place on a monitor that is gone: size kept, centred on the primary.
    QWidget gone;
    // Saved 1000 pixels right of the primary; the restore keeps the size, and the placement rule
    // moves the window inside the primary.
    gone.setGeometry(primary().right() + 1000, 70, 250, 150);
    XDialogSettings::savePosition(&gone, group);
    XDialogSettings::restorePosition(&restored, group);
    QCOMPARE(restored.size(), QSize(250, 150));
    QVERIFY(primary().contains(restored.geometry()));
}

void TestDialogPlacement::geometryRoundTrip()
{
    const QString group = XDialogSettings::versionGroup(QStringLiteral("PrintPreviewDialogTest"));
    QWidget untouched;
    untouched.setGeometry(15, 25, 210, 110);
    // With no geometry key stored, restoreGeometry leaves the widget as it is.
    XDialogSettings::restoreGeometry(&untouched, group);
    QCOMPARE(untouched.geometry(), QRect(15, 25, 210, 110));

    QWidget saved;
    saved.setGeometry(50, 60, 300, 200);
    XDialogSettings::saveGeometry(&saved, group);
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    // saveGeometry writes one geometry key in place of the four separate ones.
    QVERIFY(settings.contains(group + QStringLiteral("/geometry")));

    QWidget restored;
    XDialogSettings::restoreGeometry(&restored, group);
    QCOMPARE(restored.size(), QSize(300, 200));
    QCOMPARE(restored.pos(), QPoint(50, 60));
}

void TestDialogPlacement::newVersionOpensAtDefaultPlace()
{
    QWidget saved;
    saved.setGeometry(60, 70, 250, 150);
    XDialogSettings::savePosition(&saved, XDialogSettings::versionGroup(QStringLiteral("FindWellDialogGeometry")));

    // A new version looks in a new group, so nothing saved under 4.1.12 is found.
    QCoreApplication::setApplicationVersion(QStringLiteral("4.1.13"));
    QWidget restored;
    restored.setGeometry(10, 20, 200, 100);
    XDialogSettings::restorePosition(&restored, XDialogSettings::versionGroup(QStringLiteral("FindWellDialogGeometry")));
    // The version is put back before the check, because a failing QCOMPARE returns at once and
    // would leave later tests on the new version.
    QCoreApplication::setApplicationVersion(QStringLiteral("4.1.12"));
    QCOMPARE(restored.geometry(), QRect(10, 20, 200, 100));
}

void TestDialogPlacement::defaultPlaceIsCentred()
{
    const QString group = XDialogSettings::versionGroup(QStringLiteral("TestDialogGeometry"));
    QWidget fresh;
    fresh.setGeometry(10, 20, 200, 100);
    // With nothing stored, the widget takes the given size and is centred on the primary.
    XDialogSettings::restorePositionOrCenter(&fresh, group, QSize(600, 400));
    QCOMPARE(fresh.size(), QSize(600, 400));
    QCOMPARE(fresh.geometry().center(), primary().center());

    // A stored place wins over the default.
    QWidget saved;
    saved.setGeometry(60, 70, 250, 150);
    XDialogSettings::savePosition(&saved, group);
    QWidget restored;
    XDialogSettings::restorePositionOrCenter(&restored, group, QSize(600, 400));
    QCOMPARE(restored.geometry(), QRect(60, 70, 250, 150));
}

void TestDialogPlacement::groupStatesLayout()
{
    const QMap<int, int> states {{2, 1}, {10, 0}};
    const QByteArray bytes = XDialogSettings::groupStatesBytes(states);
    // Count, then the entries from the highest key down, big-endian.
    QCOMPARE(bytes.toHex(), QByteArray("00000002" "0000000a00000000" "0000000200000001"));
    // Parsing the bytes gives back the same map.
    QCOMPARE(XDialogSettings::groupStatesFromBytes(bytes), states);
    // A cut-off buffer must give an empty map rather than a partial one.
    QVERIFY(XDialogSettings::groupStatesFromBytes(bytes.left(7)).isEmpty());
}

QTEST_MAIN(TestDialogPlacement)
#include "tst_dialogplacement.moc"
