// The database and project choice dialog against a devservice process on a fresh copy of the demo
// databases: the hydrologist may open "DemoHills" (id 10) and "DemoValley" (id 2).
#include "support/DevService.h"
#include "support/SqliteFile.h"

#include "app/GAppData.h"
#include "service/ServiceAttempt.h"
#include "service/ServiceSettings.h"
#include "shell/SwitchProject.h"

#include <QTest>

#include <memory>

using DatabaseMap = QMap<QString, QString>;

namespace {

// Id-to-name map given to every dialog below except the single-database case. QMap keeps the
// string keys in text order.
const DatabaseMap HydroDatabases{{"10", "DemoHills"}, {"2", "DemoValley"}};

// Reads each item as "text=data" in box order, so one comparison covers labels, ids and their
// order.
QStringList entries(const QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts.append(box->itemText(i) + QLatin1Char('=') + box->itemData(i).toString());
    return texts;
}

} // namespace

class TestProjectChoice : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void entriesAndPreselection_data();
    void entriesAndPreselection();
    void switchingDatabaseKeepsTheProjectWhereItExists();
    void noProjectDisablesOk_data();
    void noProjectDisablesOk();
    void singleDatabaseAndProjectDisableTheirBoxes();
    void escapeRejects();

private:
    DevService m_Service;
    // Built only after the service is running and connected, and destroyed first in
    // cleanupTestCase.
    std::unique_ptr<GAppData> m_App;
};

void TestProjectChoice::initTestCase()
{
    QString error;
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    QVERIFY(m_Service.connectProgram());
    // Installs a wait that returns at once; cleanupTestCase puts back a default-constructed Wait.
    ServiceAttempt::setWait([](int) {});
    m_App = std::make_unique<GAppData>();
}

void TestProjectChoice::cleanupTestCase()
{
    m_App.reset();
    ServiceAttempt::setWait(ServiceAttempt::Wait());
    ServiceSettings::restoreDefaults();
}

// The first three columns are the database id, project id and default flag given to setData. The
// rest are the shown database, the project box entries and the values getData hands back.
void TestProjectChoice::entriesAndPreselection_data()
{
    QTest::addColumn<int>("database");
    QTest::addColumn<int>("project");
    QTest::addColumn<bool>("setDefault");
    QTest::addColumn<QString>("shownDatabase");
    QTest::addColumn<QStringList>("projects");
    QTest::addColumn<int>("chosenDatabase");
    QTest::addColumn<int>("chosenProject");

    // Each database's projects for this user, listed by name with the id as item data.
    const QStringList hills{"Bear Creek=2", "Foothill Recharge=1"};
    const QStringList valley{"Sacramento Valley Demo=1", "Valley South=2"};
    QTest::newRow("project of the database") << 10 << 1 << true << "DemoHills" << hills << 10 << 1;
    QTest::newRow("other database") << 2 << 2 << false << "DemoValley" << valley << 2 << 2;
    // The closed project is not listed: the first project by name is current.
    QTest::newRow("inactive project") << 10 << 3 << false << "DemoHills" << hills << 10 << 2;
    // No entry is current for an unknown database, and its project list is empty.
    QTest::newRow("unknown database") << 7 << 1 << false << "" << QStringList() << 0 << 0;
}

void TestProjectChoice::entriesAndPreselection()
{
    QFETCH(int, database);
    QFETCH(int, project);
    QFETCH(bool, setDefault);
    QFETCH(QString, shownDatabase);
    QFETCH(QStringList, projects);
    QFETCH(int, chosenDatabase);
    QFETCH(int, chosenProject);

    // setData takes the databases, the requested ids, the default flag and the user's name and
    // password. The project lists depend on those credentials, as the rows of noProjectDisablesOk
    // show.
    SwitchProject dialog;
    dialog.setData(HydroDatabases, database, project, setDefault, QStringLiteral("hydro"),
                   QStringLiteral("hills-water"));
    // Ids in ascending text order: "10" before "2".
    QCOMPARE(entries(dialog.cbDatabase), (QStringList{"DemoHills=10", "DemoValley=2"}));
    QVERIFY(dialog.cbDatabase->isEnabled());
    QCOMPARE(dialog.cbDatabase->currentText(), shownDatabase);
    QCOMPARE(entries(dialog.cbProject), projects);
    QCOMPARE(dialog.cbMakeDefault->isChecked(), setDefault);

    // The start values differ from every expected result, so a getData that leaves any
    // out-parameter untouched fails.
    int chosenDb = -1;
    int chosenPr = -1;
    bool chosenDefault = !setDefault;
    dialog.getData(chosenDb, chosenPr, chosenDefault);
    QCOMPARE(chosenDb, chosenDatabase);
    QCOMPARE(chosenPr, chosenProject);
    QCOMPARE(chosenDefault, setDefault);
}

void TestProjectChoice::switchingDatabaseKeepsTheProjectWhereItExists()
{
    SwitchProject dialog;
    dialog.setData(HydroDatabases, 10, 2, false, QStringLiteral("hydro"), QStringLiteral("hills-water"));
    // Project 2 is "Bear Creek" in one database and "Valley South" in the other, so the shown name
    // changes while the id stays 2 in both directions.
    QCOMPARE(dialog.cbProject->currentText(), QStringLiteral("Bear Creek"));
    // Project 2 exists in the other database too.
    dialog.cbDatabase->setCurrentIndex(1);
    QCOMPARE(dialog.cbProject->currentText(), QStringLiteral("Valley South"));
    dialog.cbDatabase->setCurrentIndex(0);
    QCOMPARE(dialog.cbProject->currentText(), QStringLiteral("Bear Creek"));
}

void TestProjectChoice::noProjectDisablesOk_data()
{
    // Credentials that match no user; every row must leave the project box empty.
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::newRow("wrong password") << "hydro" << "not-it";
    // Read as SQL the password would match every row: it must stay one literal.
    QTest::newRow("password closing its literal") << "hydro" << "' or '1'='1";
    QTest::newRow("name closing its literal") << "hydro' or '1'='1" << "x";
}

void TestProjectChoice::noProjectDisablesOk()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    SwitchProject dialog;
    // Project 1 is requested, but the credentials load no list, so no entry can be current.
    dialog.setData(HydroDatabases, 10, 1, false, user, password);
    QCOMPARE(dialog.cbProject->count(), 0);
    QVERIFY(!dialog.cbProject->isEnabled());
    // Accepting would report project 0.
    QVERIFY(!dialog.buttonOk->isEnabled());
    // The project starts at -1, so the check below proves getData writes 0 when the box is empty.
    int database = 0;
    int project = -1;
    bool setDefault = true;
    dialog.getData(database, project, setDefault);
    QCOMPARE(project, 0);
}

void TestProjectChoice::singleDatabaseAndProjectDisableTheirBoxes()
{
    SwitchProject dialog;
    // Project 0 is requested, which no listed project has; this user sees only one project of the
    // database.
    dialog.setData(DatabaseMap{{"10", "DemoHills"}}, 10, 0, false, QStringLiteral("o'neil"),
                   QStringLiteral("shamrock-7"));
    QVERIFY(!dialog.cbDatabase->isEnabled());
    QCOMPARE(entries(dialog.cbProject), QStringList{"Bear Creek=2"});
    QVERIFY(!dialog.cbProject->isEnabled());
    QVERIFY(dialog.buttonOk->isEnabled());
    // The apostrophe in the user name is doubled inside its quoted literal. The service receives
    // that exact query through getContentClearCode alone.
    QCOMPARE(m_Service.operationsReceiving(
                 QStringLiteral("Use Quorvel; select userid from DemoHills.[dbo].[User] where [Password] = "
                                "'shamrock-7' and Username = 'o''neil'")),
             QStringList{"getContentClearCode"});
}

void TestProjectChoice::escapeRejects()
{
    SwitchProject dialog;
    dialog.setData(HydroDatabases, 10, 1, false, QStringLiteral("hydro"), QStringLiteral("hills-water"));
    // The zero-delay timer fires once exec has started its event loop; a click sent before exec
    // would reach a dialog not yet running. Escape makes QDialog reject.
    QTimer::singleShot(0, &dialog, [&dialog]() { QTest::keyClick(&dialog, Qt::Key_Escape); });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
}

// QTEST_MAIN creates a QApplication, which the dialog's widgets need.
QTEST_MAIN(TestProjectChoice)
#include "tst_projectchoice.moc"
