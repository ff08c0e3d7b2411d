// The multipliers from stored units into the user's unit system: the identity rule, the
// conversion table's pairs, and no factor for a pair the table lacks.
#include "app/GAppData.h"
#include "app/UnitFactor.h"
#include "app/UserData.h"
#include "layers/wells/WellUnitFactors.h"
#include "service/WellData.h"

#include <QTest>

#include <memory>
#include <optional>

namespace {

// A factor as the table shows it: invalid for none.
QVariant shown(std::optional<double> factor)
{
    // An empty optional becomes an invalid QVariant, so a missing factor compares equal to the
    // QVariant() cells of the data tables, while any present factor, even 1.0, becomes a double.
    return factor ? QVariant(*factor) : QVariant();
}

} // namespace

class TestWellUnitFactors : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void factors_data();
    void factors();
    void between_data();
    void between();
    void withoutApplicationState();

private:
    std::unique_ptr<GAppData> m_App;
};

void TestWellUnitFactors::init()
{
    // A fresh application state before each test, so a table or unit system set in one test does
    // not reach the next; withoutApplicationState resets it and relies on this to get it back.
    m_App = std::make_unique<GAppData>();
    // (85, 85) is no row of the table: the identity needs none.
    m_App->m_DBUnitConversionTable.m_Factors = {{{86, 85}, 3.28084}, {{85, 86}, 0.3048},
                                                {{99, 103}, 0.000810713}, {{103, 99}, 1233.48},
                                                {{92, 93}, 0.0}, {{93, 92}, -2.0}};
}

void TestWellUnitFactors::factors_data()
{
    QTest::addColumn<int>("unitSystem");
    QTest::addColumn<int>("lengthUnit");
    QTest::addColumn<int>("volumeUnit");
    QTest::addColumn<QVariant>("length");
    QTest::addColumn<QVariant>("production");

    // In unit system 1 length unit 85 and volume unit 103 are kept as they are, so both factors
    // are the identity 1.0 even though (85, 85) has no row.
    QTest::newRow("feet shown as feet") << 1 << 85 << 103 << QVariant(1.0) << QVariant(1.0);
    QTest::newRow("metres shown as metres") << 2 << 86 << 99 << QVariant(1.0) << QVariant(1.0);
    // System 1 shows lengths in 85 and volumes in 103, so unit 86 uses the pair (86, 85) = 3.28084
    // and unit 99 the pair (99, 103) = 0.000810713.
    QTest::newRow("metres shown as feet") << 1 << 86 << 99 << QVariant(3.28084) << QVariant(0.000810713);
    QTest::newRow("feet shown as metres") << 2 << 85 << 103 << QVariant(0.3048) << QVariant(1233.48);
    // System 2 shows lengths in 86, and (87, 86) is no row, so there is no length factor; volume
    // 99 is already system 2's unit, so it stays 1.0.
    QTest::newRow("pair missing from the table") << 2 << 87 << 99 << QVariant() << QVariant(1.0);
    QTest::newRow("volume pair missing") << 1 << 85 << 120 << QVariant(1.0) << QVariant();
    // System 3 matches neither system, so even unit 120, which is in no row, gets 1.0 for both.
    QTest::newRow("unknown unit system") << 3 << 86 << 120 << QVariant(1.0) << QVariant(1.0);
}

void TestWellUnitFactors::factors()
{
    QFETCH(int, unitSystem);
    QFETCH(int, lengthUnit);
    QFETCH(int, volumeUnit);

    m_App->m_UserData->m_UnitSystemID = unitSystem;
    WellData well;
    well.LengthUnitID = lengthUnit;
    well.VolumeUnitID = volumeUnit;
    // The well-based functions and the unit-ID functions are checked against the same columns, so
    // both paths must give the same factor.
    QTEST(shown(wellLengthUnitFactor(well)), "length");
    QTEST(shown(wellProductionUnitFactor(well)), "production");
    QTEST(shown(UnitFactor::length(lengthUnit)), "length");
    QTEST(shown(UnitFactor::volume(volumeUnit)), "production");
}

void TestWellUnitFactors::between_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QVariant>("factor");

    QTest::newRow("a unit to itself") << 85 << 85 << QVariant(1.0);
    // The identity holds for any unit, even one that appears in no row of the table.
    QTest::newRow("an unknown unit to itself") << 4711 << 4711 << QVariant(1.0);
    QTest::newRow("a pair of the table") << 85 << 86 << QVariant(0.3048);
    QTest::newRow("a pair the table lacks") << 105 << 85 << QVariant();
    // Rows with a factor of 0 or a negative factor count as no factor, the same as a pair that is
    // missing.
    QTest::newRow("a factor of 0") << 92 << 93 << QVariant();
    QTest::newRow("a negative factor") << 93 << 92 << QVariant();
}

void TestWellUnitFactors::between()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QTEST(shown(UnitFactor::between(from, to)), "factor");
}

void TestWellUnitFactors::withoutApplicationState()
{
    // With the application state gone, there is no table and no user.
    m_App.reset();
    // The identity still holds, but a real pair such as (85, 86) now has no factor.
    QCOMPARE(shown(UnitFactor::between(85, 85)), QVariant(1.0));
    QCOMPARE(shown(UnitFactor::between(85, 86)), QVariant());
    // Without a signed-in user values are shown as stored.
    QCOMPARE(shown(UnitFactor::length(86)), QVariant(1.0));
}

QTEST_MAIN(TestWellUnitFactors)
#include "tst_wellunitfactors.moc"
