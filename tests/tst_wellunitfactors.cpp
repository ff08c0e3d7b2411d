// The multipliers from a well's stored units into the user's unit system.
#include "app/GAppData.h"
#include "app/UserData.h"
#include "layers/wellcharts/WellUnitFactors.h"
#include "service/WellData.h"

#include <QtTest>

class TestWellUnitFactors : public QObject
{
    Q_OBJECT
private slots:
    void factors_data();
    void factors();
};

void TestWellUnitFactors::factors_data()
{
    QTest::addColumn<int>("unitSystem");
    QTest::addColumn<int>("lengthUnit");
    QTest::addColumn<int>("volumeUnit");
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("production");

    QTest::newRow("feet shown as feet") << 1 << 85 << 103 << 1.0 << 1.0;
    QTest::newRow("metres shown as metres") << 2 << 86 << 99 << 1.0 << 1.0;
    QTest::newRow("metres shown as feet") << 1 << 86 << 99 << 3.28084 << 0.000810713;
    QTest::newRow("feet shown as metres") << 2 << 85 << 103 << 0.3048 << 1233.48;
    QTest::newRow("pair missing from the table") << 2 << 87 << 99 << -1.0 << 1.0;
    QTest::newRow("unknown unit system") << 3 << 86 << 99 << 1.0 << 1.0;
}

void TestWellUnitFactors::factors()
{
    QFETCH(int, unitSystem);
    QFETCH(int, lengthUnit);
    QFETCH(int, volumeUnit);
    QFETCH(double, length);
    QFETCH(double, production);

    GAppData app;
    app.m_UserData->m_UnitSystemID = unitSystem;
    app.m_DBUnitConversionTable.m_Factors = {{{86, 85}, 3.28084}, {{85, 86}, 0.3048},
                                             {{99, 103}, 0.000810713}, {{103, 99}, 1233.48}};

    WellData well;
    well.LengthUnitID = lengthUnit;
    well.VolumeUnitID = volumeUnit;
    QCOMPARE(wellLengthUnitFactor(well), length);
    QCOMPARE(wellProductionUnitFactor(well), production);
}

QTEST_MAIN(TestWellUnitFactors)
#include "tst_wellunitfactors.moc"
