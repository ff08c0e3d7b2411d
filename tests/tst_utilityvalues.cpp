/*
 * Table-driven checks of XUtility's value helpers: parsing a double within bounds, finding a combo
 * box item, converting lengths between unit codes and comparing numbers within a relative
 * tolerance. The last test collects well IDs from the collections under the app data's well
 * folder. Each _data slot adds rows that QTest runs through the test slot of the same name, and
 * QTEST compares the result with the column it names. For the well test, a tree of collection
 * items is built, each item pointing at its own station data, and the folder is handed to the app
 * data.
 */
#include "app/GAppData.h"
#include "app/XUtility.h"
#include "framework/XObjectItem.h"
#include "layers/wells/ZStationData.h"
#include "support/FakeHostInfo.h"
#include "support/TestFolder.h"

#include <QComboBox>
#include <QTest>

#include <cmath>

class TestUtilityValues : public QObject
{
    Q_OBJECT
private slots:
    void isValidDouble_data();
    void isValidDouble();
    void findComboText();
    void convertLength_data();
    void convertLength();
    void convertLengthRefusesUnknownUnits_data();
    void convertLengthRefusesUnknownUnits();
    void isNearlyEqual_data();
    void isNearlyEqual();
    void collectionWellIds_data();
    void collectionWellIds();
};

void TestUtilityValues::isValidDouble_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("bottom");
    QTest::addColumn<double>("top");
    QTest::addColumn<bool>("valid");
    QTest::newRow("exponent") << "1e3" << 0.0 << 10000.0 << true;
    QTest::newRow("blanks around") << "  5 " << 0.0 << 10.0 << true;
    // The inner blank stays as one space, so "1 0" is not read as 10.
    QTest::newRow("blanks inside are collapsed, not removed") << "1 0" << 0.0 << 100.0 << false;
    QTest::newRow("decimals") << "2.75" << 0.0 << 10.0 << true;
    QTest::newRow("negative in range") << "-4.5" << -10.0 << 10.0 << true;
    QTest::newRow("letters") << "abc" << 0.0 << 10.0 << false;
    QTest::newRow("above range") << "11" << 0.0 << 10.0 << false;
    QTest::newRow("below range") << "-1" << 0.0 << 10.0 << false;
    QTest::newRow("lone minus sign") << "-" << -10.0 << 10.0 << false;
    QTest::newRow("empty") << "" << 0.0 << 10.0 << false;
    // Only the point is a decimal separator: "2,5" fails rather than reading as 2.5 or 2.
    QTest::newRow("comma is not the C decimal point") << "2,5" << 0.0 << 10.0 << false;
}

void TestUtilityValues::isValidDouble()
{
    QFETCH(QString, text);
    QFETCH(double, bottom);
    QFETCH(double, top);
    QTEST(XUtility::isValidDouble(text, bottom, top), "valid");
}

void TestUtilityValues::findComboText()
{
    QComboBox box;
    box.addItems({ "Feet", "Metres", "metres", "Metres" });
    // Matching is exact and case-sensitive, and the first match wins: "Metres" gives 1, not 3. A
    // missing text, a mere prefix or a null box gives 0, the index of the first item.
    QCOMPARE(XUtility::findComboText(&box, "Metres"), 1);
    QCOMPARE(XUtility::findComboText(&box, "metres"), 2);
    QCOMPARE(XUtility::findComboText(&box, "Feet"), 0);
    QCOMPARE(XUtility::findComboText(&box, "Miles"), 0);
    QCOMPARE(XUtility::findComboText(&box, "Metre"), 0);
    QCOMPARE(XUtility::findComboText(nullptr, "Feet"), 0);
}

void TestUtilityValues::convertLength_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("expected");
    // The unit codes, as the rows name them, are 0 metre, 1 kilometre, 2 foot and 3 mile. For
    // example, 2 miles is 2 × 1609.344 = 3218.688 m.
    QTest::newRow("mile to foot") << 3 << 2 << 1.0 << 5280.0;
    QTest::newRow("mile to metre") << 3 << 0 << 2.0 << 3218.688;
    QTest::newRow("mile to kilometre") << 3 << 1 << 1.0 << 1.609344;
    QTest::newRow("foot to metre") << 2 << 0 << 10.0 << 3.048;
    QTest::newRow("foot to kilometre") << 2 << 1 << 1000.0 << 0.3048;
    // 5280 ft comes out a hair under 1 mile; the tolerance below absorbs the difference.
    QTest::newRow("foot to mile") << 2 << 3 << 5280.0 << 0.999999998;
    QTest::newRow("metre to foot") << 0 << 2 << 1.0 << 3.2808399;
    QTest::newRow("metre to kilometre") << 0 << 1 << 1500.0 << 1.5;
    QTest::newRow("metre to mile") << 0 << 3 << 1609.344 << 1.0000000;
    QTest::newRow("kilometre to metre") << 1 << 0 << 2.5 << 2500.0;
    QTest::newRow("kilometre to foot") << 1 << 2 << 1.0 << 3280.8399;
    QTest::newRow("kilometre to mile") << 1 << 3 << 10.0 << 6.21371192;
    QTest::newRow("same unit") << 2 << 2 << 123.25 << 123.25;
}

void TestUtilityValues::convertLength()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(double, value);
    QFETCH(double, expected);
    QVERIFY(XUtility::convertLength(from, to, &value));
    // The bound is 1e-6 relative but never under 1e-6 absolute; for 5280 it allows 0.00528.
    QVERIFY2(std::fabs(value - expected) <= 1e-6 * std::max(1.0, std::fabs(expected)),
        qPrintable(QString::number(value, 'g', 17)));
}

void TestUtilityValues::convertLengthRefusesUnknownUnits_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    // Only codes 0 to 3 are accepted. 7 to 7 is refused even though no conversion is needed, and
    // the value stays 42.5.
    QTest::newRow("unknown source unit") << 4 << 0;
    QTest::newRow("unknown target unit") << 0 << 4;
    QTest::newRow("negative unit") << -1 << 2;
    QTest::newRow("unknown to itself") << 7 << 7;
}

void TestUtilityValues::convertLengthRefusesUnknownUnits()
{
    QFETCH(int, from);
    QFETCH(int, to);
    double value = 42.5;
    QVERIFY(!XUtility::convertLength(from, to, &value));
    QCOMPARE(value, 42.5);
}

void TestUtilityValues::isNearlyEqual_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<bool>("equal");
    // The rows fit |a − b| ≤ tolerance × |b|: 100 and 101 with 0.01 give 1 ≤ 1.01, while 0.009
    // gives 1 > 0.909.
    QTest::newRow("relative to the second value") << 100.0 << 101.0 << 0.01 << true;
    QTest::newRow("just outside") << 100.0 << 101.0 << 0.009 << false;
    // Swapped, the bound is 0.0099 × 100 = 0.99, which a difference of 1 exceeds.
    QTest::newRow("not symmetric") << 101.0 << 100.0 << 0.0099 << false;
    QTest::newRow("zeros") << 0.0 << 0.0 << 0.0 << true;
    // With b zero the bound is zero, so 1e-12 fails. With a zero, 1e-12 ≤ 1.0 × 1e-12 holds.
    QTest::newRow("second zero, first not") << 1e-12 << 0.0 << 1.0 << false;
    QTest::newRow("first zero") << 0.0 << 1e-12 << 1.0 << true;
    QTest::newRow("exact with no tolerance") << -3.5 << -3.5 << 0.0 << true;
    QTest::newRow("negative values") << -100.0 << -101.0 << 0.01 << true;
    // NaN never compares equal.
    QTest::newRow("not a number") << qQNaN() << 1.0 << 1.0 << false;
}

void TestUtilityValues::isNearlyEqual()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, tolerance);
    QTEST(XUtility::isNearlyEqual(a, b, tolerance), "equal");
}

void TestUtilityValues::collectionWellIds_data()
{
    QTest::addColumn<QString>("collection");
    QTest::addColumn<bool>("selectedOnly");
    QTest::addColumn<QStringList>("ids");
    // Keys are compared as texts: "105" sorts before "99".
    QTest::newRow("displayed wells in key order") << "North" << false << QStringList({ "105", "12", "99" });
    QTest::newRow("selected among the displayed") << "North" << true << QStringList({ "12" });
    QTest::newRow("unchecked collection") << "South" << false << QStringList();
    QTest::newRow("unknown collection") << "West" << false << QStringList();
}

void TestUtilityValues::collectionWellIds()
{
    QFETCH(QString, collection);
    QFETCH(bool, selectedOnly);

    FakeHostInfo host;
    GAppData app;
    // Before the well folder is set, the helper finds nothing.
    QVERIFY(XUtility::getCollectionWellIds("North", false).isEmpty());   // no tree yet

    QTreeWidget tree;
    auto* wells = new TestFolder(&tree, "Wells");
    app.m_WellFolder = wells;

    ZStationData north;
    // Each well is keyed by its ID as text, and that key sets the order the IDs come out in.
    auto addWell = [&north](int id, bool displayed, bool selected) {
        WellData well;
        well.WellID = id;
        well.Displayed = displayed;
        well.Selected = selected;
        north.m_Wells.insert(QString::number(id), well);
    };
    addWell(99, true, false);
    addWell(12, true, true);
    addWell(105, true, false);
    addWell(7, false, true);    // selected but filtered out
    ZStationData south;
    // South holds a well but is unchecked, so it contributes none.
    south.m_Wells.insert("3", WellData { });

    auto* northItem = new XObjectItem(wells, "North");
    northItem->m_Data = &north;
    // The check state in column 0 decides whether a collection counts.
    northItem->setCheckState(0, Qt::Checked);
    auto* southItem = new XObjectItem(wells, "South");
    southItem->m_Data = &south;
    southItem->setCheckState(0, Qt::Unchecked);

    QTEST(XUtility::getCollectionWellIds(collection, selectedOnly), "ids");
}

QTEST_MAIN(TestUtilityValues)
#include "tst_utilityvalues.moc"
