// The preferences dialog against a devservice process: it shows the signed-in user's stored
// preferences and the project's animation settings, and OK saves the preferences on the service
// (where the next sign-in reads them) and the animation settings in the application state.
#include "support/DevService.h"
#include "support/SqliteFile.h"
#include "app/GAppData.h"
#include "app/ProgramGlobals.h"
#include "app/UserData.h"
#include "service/ServiceAttempt.h"
#include "service/ServiceSettings.h"
#include "shell/PreferencesDialog.h"

#include <QTest>

#include <memory>

namespace {
// Matches the userid = 1 filters in the SQL below and the id signIn gives the user.
const int DemoUser = 1;

// Fields in the same order as storedRow's columns, so loaded objects and database rows compare
// position by position. The first 14 line up with symbolBoxes.
QList<int> storedFields(const PreferencesData& p)
{
    return {p.GWLSymbolID, p.GWQSymbolID, p.WESymbolID, p.SFSymbolID, p.EFSymbolID, p.SWQSymbolID,
            p.TimeSeriesSymbolID, p.GWLSymbolSizeID, p.GWQSymbolSizeID, p.WESymbolSizeID, p.SFSymbolSizeID,
            p.EFSymbolSizeID, p.SWQSymbolSizeID, p.TimeSeriesSymbolSizeID, p.UnitSystemID, p.WQStandardID,
            p.SoilStandardID, p.NonDetectOption, p.MapCacheLimit};
}

// Boxes in storedFields order. Each box's current index is expected to equal the stored id.
QList<QComboBox*> symbolBoxes(const PreferencesDialog& d)
{
    return {d.cbGWLSymbol, d.cbGWQSymbol, d.cbWESymbol, d.cbSFSymbol, d.cbEFSymbol, d.cbSWQSymbol,
            d.cbTimeSeriesSymbol, d.cbGWLSymbolSize, d.cbGWQSymbolSize, d.cbWESymbolSize, d.cbSFSymbolSize,
            d.cbEFSymbolSize, d.cbSWQSymbolSize, d.cbTimeSeriesSymbolSize};
}
} // namespace

class TestPreferencesDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void showsTheStoredPreferences();
    void acceptingUnchangedStoresWhatWasShown();
    void editsComeBackAtTheNextSignIn();
    void cancelStoresNothing();
    void unitSystemNames_data();
    void unitSystemNames();
    void unlistedStandardIsStoredAsZero();
    void animationSettingsStayWithTheProject();

private:
    // The sign-in's part: the stored preferences, their working copies and the standard lists.
    void signIn();
    QString valley() const { return m_Service.databaseFile(QStringLiteral("DemoValley")); }
    // Reads the user's row straight from the service's SQLite file, bypassing PreferencesData, as
    // one tab-separated string.
    QStringList storedRow() const
    {
        return SqliteFile::rows(valley(), QStringLiteral(
            "select p.GWLSymbolID, p.GWQSymbolID, p.WESymbolID, p.SFSymbolID, p.EFSymbolID, p.SWQSymbolID,"
            " p.TimeSeriesSymbolID, p.GWLSymbolSizeID, p.GWQSymbolSizeID, p.WESymbolSizeID, p.SFSymbolSizeID,"
            " p.EFSymbolSizeID, p.SWQSymbolSizeID, p.TimeSeriesSymbolSizeID, u.UnitSystemID, p.WQStandardID,"
            " p.SoilStandardID, p.NonDetectOption, p.MapCacheLimit from QVXPreferences p, [User] u"
            " where p.UserID = 1 and u.UserId = 1"));
    }

    DevService m_Service;
    std::unique_ptr<GAppData> m_App;
};

void TestPreferencesDialog::initTestCase()
{
    QString error;
    // A failed start stops every test here and reports the service's error text.
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    QVERIFY(m_Service.connectProgram());
    // Installs a wait that returns at once, used for every ServiceAttempt in this run until
    // cleanupTestCase restores the default.
    ServiceAttempt::setWait([](int) {});
}

void TestPreferencesDialog::cleanupTestCase()
{
    m_App.reset();
    ServiceAttempt::setWait(ServiceAttempt::Wait());
    ServiceSettings::restoreDefaults();
}

void TestPreferencesDialog::init()
{
    // Destroying the old GAppData before constructing the new one keeps two instances from
    // existing at once.
    m_App.reset();
    m_App = std::make_unique<GAppData>();
    signIn();
}

void TestPreferencesDialog::signIn()
{
    UserData& user = *m_App->m_UserData;
    user.m_UserName = DevService::demoUserName();
    user.m_Password = DevService::demoPassword();
    user.m_UserID = DemoUser;
    user.m_DatabaseID = 2;
    user.m_ProjectID = 1;
    m_App->m_DatabaseName = "DemoValley";
    // Resetting first means that if the service had no row, Load would insert construction values
    // rather than an earlier test's fields.
    g_Preferences = PreferencesData();
    g_Preferences.Load(DemoUser);
    // The dialog reads these working copies in GAppData and UserData, not g_Preferences, as
    // unitSystemNames and unlistedStandardIsStoredAsZero show.
    user.m_UnitSystemID = g_Preferences.UnitSystemID;
    m_App->m_NonDetectOption = g_Preferences.NonDetectOption;
    m_App->m_WQStandardID = g_Preferences.WQStandardID;
    m_App->m_SoilStandardID = g_Preferences.SoilStandardID;
    const QString standards =
        QStringLiteral("select WQStandardID, [Name] from WQStandard where MatrixID = %1 order by [Name]");
    // Water standards (matrix 1) and soil standards (matrix 3), sorted by name, fill the dialog's
    // standard boxes.
    m_App->m_DBWQStandardList.m_SQL = standards.arg(1);
    m_App->m_DBWQStandardList.execute(false);
    m_App->m_DBSoilStandardList.m_SQL = standards.arg(3);
    m_App->m_DBSoilStandardList.execute(false);
}

void TestPreferencesDialog::showsTheStoredPreferences()
{
    // The demo user's stored row differs from a new user's in every column.
    QCOMPARE(storedFields(g_Preferences),
             (QList<int> {1, 2, 4, 5, 6, 7, 3, 1, 3, 0, 0, 1, 3, 1, g_Preferences.UnitSystemID, 4, 12, 1, 100}));
    PreferencesDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Preferences"));
    QCOMPARE(dialog.tabWidget->currentIndex(), 0);
    QList<int> shown;
    for (QComboBox* box : symbolBoxes(dialog))
        shown << box->currentIndex();
    QCOMPARE(shown, storedFields(g_Preferences).mid(0, 14));
    QCOMPARE(dialog.cbGWLSymbol->currentText(), QStringLiteral("Circle"));
    QCOMPARE(dialog.cbWESymbolSize->currentText(), QStringLiteral("Bit"));
    QCOMPARE(dialog.cbNonDetect->currentText(), QStringLiteral("Method Detection Limite / 2"));
    // This project lists two water standards.
    QCOMPARE(dialog.cbWQStandard->count(), 2);
    QCOMPARE(dialog.cbWQStandard->currentText(), QStringLiteral("Agricultural water goal"));
    QCOMPARE(dialog.cbSoilStandard->currentText(), QStringLiteral("Residential soil screening level"));
    // Item data holds the standard id as text, here 12 for the stored soil standard.
    QCOMPARE(dialog.cbSoilStandard->currentData().toString(), QStringLiteral("12"));
    // The cache limit is kept but not offered.
    QCOMPARE(dialog.sbMapCacheLimit->value(), 100);
    QVERIFY(dialog.sbMapCacheLimit->isHidden());
    QVERIFY(dialog.labelMapCacheLimit->isHidden());
    QVERIFY(dialog.labelMB->isHidden());
}

void TestPreferencesDialog::acceptingUnchangedStoresWhatWasShown()
{
    const QStringList before = storedRow();
    PreferencesDialog dialog;
    dialog.pbOK->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(storedRow(), before);
    // Exactly one unit-system update with the unchanged value reached the service.
    QCOMPARE(m_Service.operationsReceiving(
                 QStringLiteral("Update [User] set UnitSystemID = %1 where userid = 1").arg(g_Preferences.UnitSystemID))
                 .size(),
             1);
}

void TestPreferencesDialog::editsComeBackAtTheNextSignIn()
{
    PreferencesDialog dialog;
    // Index 1 of the unit box is unit system 2.
    dialog.cbUnitSystem->setCurrentIndex(1);
    dialog.cbNonDetect->setCurrentIndex(2);
    dialog.cbWQStandard->setCurrentIndex(dialog.cbWQStandard->findText(QStringLiteral("Drinking water limit")));
    dialog.cbGWLSymbol->setCurrentIndex(8);
    dialog.cbTimeSeriesSymbol->setCurrentIndex(6);
    dialog.cbTimeSeriesSymbolSize->setCurrentIndex(5);
    dialog.cbSWQSymbolSize->setCurrentIndex(0);
    dialog.pbOK->click();

    // The working copies the program reads.
    QCOMPARE(m_App->m_NonDetectOption, 2);
    // Drinking water limit has WQStandardID 3. The soil standard stays 12 because its box was not
    // touched.
    QCOMPARE(m_App->m_WQStandardID, 3);
    QCOMPARE(m_App->m_SoilStandardID, 12);
    QCOMPARE(m_App->m_UserData->m_UnitSystemID, 2);
    QCOMPARE(g_Preferences.WQStandardName, QStringLiteral("Drinking water limit"));

    // What the next sign-in reads from the service, the non-detect choice included.
    const QList<int> expected {8, 2, 4, 5, 6, 7, 6, 1, 3, 0, 0, 1, 0, 5, 2, 3, 12, 2, 100};
    // A separate object loads from the service, so these values come from storage, not from
    // g_Preferences.
    PreferencesData next;
    next.Load(DemoUser);
    QCOMPARE(storedFields(next), expected);
    QCOMPARE(storedRow(), QStringList {QStringLiteral("8\t2\t4\t5\t6\t7\t6\t1\t3\t0\t0\t1\t0\t5\t2\t3\t12\t2\t100")});
}

void TestPreferencesDialog::cancelStoresNothing()
{
    const QStringList before = storedRow();
    const QList<int> fields = storedFields(g_Preferences);
    // Count of every text the service has received so far. Cancel must add none.
    const int texts = m_Service.receivedTextCount();
    const int nonDetect = m_App->m_NonDetectOption;
    PreferencesDialog dialog;
    dialog.cbUnitSystem->setCurrentIndex(1);
    dialog.cbNonDetect->setCurrentIndex(2);
    dialog.cbGWQSymbol->setCurrentIndex(0);
    dialog.sbFrameDelay->setValue(100);
    dialog.pbCancel->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(storedRow(), before);
    QCOMPARE(storedFields(g_Preferences), fields);
    QCOMPARE(m_Service.receivedTextCount(), texts);
    QCOMPARE(m_App->m_NonDetectOption, nonDetect);
    // 1000 is what the fresh GAppData holds, since signIn never sets the frame delay. The edited
    // 100 is discarded.
    QCOMPARE(m_App->m_FrameDelay, 1000u);
}

void TestPreferencesDialog::unitSystemNames_data()
{
    QTest::addColumn<int>("unitSystem");
    QTest::addColumn<QString>("shown");
    QTest::newRow("US customary") << 1 << "United States Customary System";
    QTest::newRow("metric") << 2 << "Metric System";
}

void TestPreferencesDialog::unitSystemNames()
{
    QFETCH(int, unitSystem);
    QFETCH(QString, shown);
    // The dialog picks its unit entry from the user's working copy.
    m_App->m_UserData->m_UnitSystemID = unitSystem;
    PreferencesDialog dialog;
    QCOMPARE(dialog.cbUnitSystem->currentText(), shown);
}

void TestPreferencesDialog::unlistedStandardIsStoredAsZero()
{
    // A working standard of another project: no entry is current, and OK stores 0.
    m_App->m_WQStandardID = 99;
    PreferencesDialog dialog;
    // No entry matches id 99, so none is current.
    QCOMPARE(dialog.cbWQStandard->currentIndex(), -1);
    dialog.pbOK->click();
    // With no current entry, OK stores 0 in the working copy, the global preferences and the
    // database row.
    QCOMPARE(m_App->m_WQStandardID, 0);
    QCOMPARE(g_Preferences.WQStandardID, 0);
    QCOMPARE(SqliteFile::rows(valley(), QStringLiteral("select WQStandardID from QVXPreferences where UserID = 1")),
             QStringList {QStringLiteral("0")});
}

void TestPreferencesDialog::animationSettingsStayWithTheProject()
{
    // The values a project file gave the application state.
    m_App->m_FrameDelay = 4500;
    m_App->m_TimeStepLabelFontSize = 33;
    const QStringList before = storedRow();
    PreferencesDialog dialog;
    QCOMPARE(dialog.sbFrameDelay->value(), 4500);
    QCOMPARE(dialog.sbFontSize->value(), 33);
    dialog.sbFrameDelay->setValue(700);
    dialog.sbFontSize->setValue(12);
    dialog.pbOK->click();
    // OK writes the spin box values back to GAppData.
    QCOMPARE(m_App->m_FrameDelay, 700u);
    QCOMPARE(m_App->m_TimeStepLabelFontSize, 12u);
    // They belong to the project file, not to the user's stored preferences.
    QCOMPARE(storedRow(), before);
}

QTEST_MAIN(TestPreferencesDialog)
#include "tst_preferencesdialog.moc"
