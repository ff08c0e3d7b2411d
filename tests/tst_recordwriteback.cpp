// The flag write-back of the record tables through the local data service: the statement the
// service receives, the table, series and signal afterwards, failures, the roles on both sides, the
// level chart's EDD call, and the cached series that a later load reads.
#include "support/PromptRecorder.h"
#include "support/RecordTableLoader.h"
#include "support/SqliteFile.h"
#include "support/WellSeriesFixture.h"
#include "support/WellTestService.h"

#include "app/GAppData.h"
#include "app/ObjectStore.h"
#include "app/UserData.h"
#include "app/XUtility.h"
#include "layers/wellcharts/GWLevelModel.h"
#include "layers/wellcharts/GWProductionModel.h"
#include "layers/wellcharts/GWQModel.h"
#include "layers/wellcharts/WellEfficiencyModel.h"
#include "service/DBGWLElevationData.h"
#include "service/DBGWProductionData.h"
#include "service/DBGWQData.h"
#include "service/DBWellEfficiencyData.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// The server column names of the two flags; seriesFlag compares its column argument with Edd, so
// any other name reads the IsDubious field of a level record.
const QString Dubious = QStringLiteral("IsDubious");
const QString Edd = QStringLiteral("IsEDD");

// The server table of a kind and its id column, as the demo database names them.
QString serverTable(int kind)
{
    // The default branch serves Efficiency and any other kind. serverFlag appends "ID" to the name
    // for the key column, so Level gives GroundwaterElevation with GroundwaterElevationID.
    switch (kind) {
    case RecordTableLoader::Level:
        return QStringLiteral("GroundwaterElevation");
    case RecordTableLoader::Production:
        return QStringLiteral("WellProduction");
    case RecordTableLoader::Quality:
        return QStringLiteral("SampleResult");
    default:
        return QStringLiteral("WellEfficiency");
    }
}

// The flag of the record in the table's series; -1 when the series holds no such record.
int seriesFlag(const RecordTableLoader& table, int recordID, const QString& column)
{
    // The cast of table.series follows table.kind, so the kind must match the series type the
    // loader built. Only level records carry two flags; the other kinds ignore the column and
    // return IsDubious. Efficiency records are held by value, and their flag is turned into 0 or
    // 1. The -1 result tells a missing record apart from a cleared flag.
    switch (table.kind) {
    case RecordTableLoader::Level:
        for (const GWLElevationRecord* r : static_cast<DBGWLElevationData*>(table.series.get())->m_Records) {
            if (r->GroundwaterElevationID == recordID)
                return column == Edd ? r->IsEDD : r->IsDubious;
        }
        break;
    case RecordTableLoader::Production:
        for (const GWProductionRecord* r : static_cast<DBGWProductionData*>(table.series.get())->m_Records) {
            if (r->WellProductionID == recordID)
                return r->IsDubious;
        }
        break;
    case RecordTableLoader::Quality:
        for (const GWQRecord* r : static_cast<DBGWQData*>(table.series.get())->m_Records) {
            if (r->SampleResultID == recordID)
                return r->IsDubious;
        }
        break;
    default:
        for (const WellEfficiencyRecord& r : static_cast<DBWellEfficiencyData*>(table.series.get())->m_Records) {
            if (r.WellEfficiencyID == recordID)
                return r.IsDubious ? 1 : 0;
        }
        break;
    }
    return -1;
}

} // namespace

// A data-driven Qt Test class: each slot ending in _data fills the rows that its partner slot
// fetches with QFETCH, and the partner runs once per row.
class TestRecordWriteBack : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void writeBack_data();
    void writeBack();
    void otherColumnsSendNothing_data();
    void otherColumnsSendNothing();
    void failedUpdateChangesNothing_data();
    void failedUpdateChangesNothing();
    void withoutTheRoleNothingIsSent_data();
    void withoutTheRoleNothingIsSent();
    void serviceChecksTheRoles_data();
    void serviceChecksTheRoles();
    void eddStateOfTheLevelChart_data();
    void eddStateOfTheLevelChart();
    void reloadFromTheCacheShowsTheFlag_data();
    void reloadFromTheCacheShowsTheFlag();

private:
    // The flag of the record as the server's table holds it.
    int serverFlag(int kind, int recordID, const QString& column) const;
    // How often the text has reached the service as a command so far.
    int commandsReceived(const QString& sql) const
    {
        // The count covers only ExecuteNonQuery3UTF operations that carried exactly this text.
        // Tests take it before and after an action, so commands from earlier rows do not matter.
        return m_Service.service.operationsReceiving(sql).count(QLatin1String("ExecuteNonQuery3UTF"));
    }

    // The one service and application shared by every test; init restores its state before each
    // data row.
    WellTestService m_Service;
};

// The service is started and signed in before the fixture rows are written into the valley
// database. A failed start stops the run and prints the service's error text.
void TestRecordWriteBack::initTestCase()
{
    QString error;
    QVERIFY2(m_Service.start(&error), qPrintable(error));
    m_Service.signInDemo();
    QVERIFY(SqliteFile::exec(m_Service.valley(), WellSeriesFixture::sql()));
}

// Runs before every data row. It puts back user 1 with the full role list, which
// withoutTheRoleNothingIsSent and serviceChecksTheRoles overwrite, and removes any injected fault.
// It resets the fixture flags and deletes the userInRole rows that serviceChecksTheRoles adds for
// user 4, keeping role 11. It also empties the GWL, GWP and GWQ cache tables, so the first load of
// a test downloads the series again.
void TestRecordWriteBack::init()
{
    UserData& user = *m_Service.app->m_UserData;
    user.m_UserID = 1;
    user.m_RoleIDs = {11, 14, 15, 16, 17, 19};
    user.m_UnitSystemID = 1;
    QVERIFY(m_Service.service.injectFault(QStringLiteral("clear")));
    QVERIFY(SqliteFile::exec(m_Service.valley(),
                             WellSeriesFixture::resetFlagsSql() + QStringLiteral("DELETE FROM userInRole WHERE UserID = 4 "
                                                                                 "AND UserRoleID <> 11;")));
    for (const char* table : {"GWL", "GWP", "GWQ"})
        QVERIFY(m_Service.app->m_Cache->deleteAllRows(QLatin1String(table)));
}

// Releasing the application here ends its lifetime before the test process tears down the shared
// service object.
void TestRecordWriteBack::cleanupTestCase()
{
    m_Service.app.reset();
}

// Reads the SQLite file directly, not through the service, so the value is what the server stored.
// For example, Production with 99101 and IsDubious builds "SELECT IsDubious FROM WellProduction
// WHERE WellProductionID = 99101". With no matching row, the default "-1" is returned.
int TestRecordWriteBack::serverFlag(int kind, int recordID, const QString& column) const
{
    const QString table = serverTable(kind);
    return SqliteFile::rows(m_Service.valley(), QStringLiteral("SELECT %1 FROM %2 WHERE %2ID = %3")
                                                    .arg(column, table)
                                                    .arg(recordID))
        .value(0, QStringLiteral("-1"))
        .toInt();
}

// Each row names a record, the model column to check, the new check state, the server column that
// should change and the exact text the service must receive. Both set and cleared states are
// covered, and each text quotes the flag value as '1' or '0'.
void TestRecordWriteBack::writeBack_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("recordID");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("serverColumn");
    QTest::addColumn<QString>("sql");

    QTest::newRow("level: EDD set")
        << int(RecordTableLoader::Level) << 99001 << int(GWLevelModel::EddColumn) << int(Qt::Checked) << Edd
        << "update GroundWaterElevation set IsEDD = '1' where GroundWaterElevationId = 99001";
    QTest::newRow("level: EDD cleared")
        << int(RecordTableLoader::Level) << 99003 << int(GWLevelModel::EddColumn) << int(Qt::Unchecked) << Edd
        << "update GroundWaterElevation set IsEDD = '0' where GroundWaterElevationId = 99003";
    QTest::newRow("level: dubious set")
        << int(RecordTableLoader::Level) << 99004 << int(GWLevelModel::DubiousColumn) << int(Qt::Checked) << Dubious
        << "update GroundWaterElevation set IsDubious = '1' where GroundWaterElevationId = 99004";
    QTest::newRow("level: dubious cleared")
        << int(RecordTableLoader::Level) << 99002 << int(GWLevelModel::DubiousColumn) << int(Qt::Unchecked)
        << Dubious << "update GroundWaterElevation set IsDubious = '0' where GroundWaterElevationId = 99002";
    QTest::newRow("production: dubious set")
        << int(RecordTableLoader::Production) << 99101 << int(GWProductionModel::DubiousColumn) << int(Qt::Checked)
        << Dubious << "update WellProduction set IsDubious = '1' where WellProductionID = 99101";
    QTest::newRow("quality: dubious set")
        << int(RecordTableLoader::Quality) << 99301 << int(GWQModel::DubiousColumn) << int(Qt::Checked) << Dubious
        << "update SampleResult set IsDubious = '1' where SampleResultID = 99301";
    QTest::newRow("quality: dubious cleared")
        << int(RecordTableLoader::Quality) << 99304 << int(GWQModel::DubiousColumn) << int(Qt::Unchecked)
        << Dubious << "update SampleResult set IsDubious = '0' where SampleResultID = 99304";
    QTest::newRow("efficiency: dubious set")
        << int(RecordTableLoader::Efficiency) << 99401 << int(WellEfficiencyModel::DubiousColumn)
        << int(Qt::Checked) << Dubious << "update WellEfficiency set IsDubious = '1' where WellEfficiencyID = 99401";
    QTest::newRow("efficiency: dubious cleared")
        << int(RecordTableLoader::Efficiency) << 99402 << int(WellEfficiencyModel::DubiousColumn)
        << int(Qt::Unchecked) << Dubious
        << "update WellEfficiency set IsDubious = '0' where WellEfficiencyID = 99402";
}

void TestRecordWriteBack::writeBack()
{
    QFETCH(int, kind);
    QFETCH(int, recordID);
    QFETCH(int, column);
    QFETCH(int, state);
    QFETCH(QString, serverColumn);
    QFETCH(QString, sql);

    // Here, and in the tests below, the loader fills table.model and table.series for the given
    // kind. rowOf returns a negative row when the record is not in the table, which the next check
    // rejects.
    RecordTableLoader table;
    QVERIFY(table.load(kind, 85));
    const int row = table.rowOf(recordID);
    QVERIFY(row >= 0);
    RecordTableModel& model = *table.model;
    // Both spies are attached before the edit so that they count only the signals the write-back
    // emits.
    QSignalSpy changed(&model, &XBaseTableModel::TimeSeriesDataChanged);
    QSignalSpy cells(&model, &QAbstractItemModel::dataChanged);
    // The recorder collects any message box the model raises; a successful write-back must raise
    // none.
    PromptRecorder prompts;
    // Earlier rows may already have sent the same text, so only the increase is checked.
    const int sent = commandsReceived(sql);

    const QModelIndex index = model.index(row, column);
    // Setting the check state is the step that sends the update text to the service.
    QVERIFY(model.setData(index, state, Qt::CheckStateRole));

    // Checked maps to flag 1 and Unchecked to 0; that is the value stored on the server, in the
    // series and in the cell.
    const int flag = state == Qt::Checked ? 1 : 0;
    QCOMPARE(commandsReceived(sql), sent + 1);
    QCOMPARE(serverFlag(kind, recordID, serverColumn), flag);
    QVERIFY(prompts.messages.isEmpty());
    // One cell shows the flag three ways: the edit text is "1" or "0", the check role holds the
    // state, and the display text is a single space when set and empty when cleared.
    QCOMPARE(index.data(Qt::EditRole).toString(), QString::number(flag));
    QCOMPARE(index.data(Qt::CheckStateRole).toInt(), state);
    QCOMPARE(index.data(Qt::DisplayRole).toString(), flag ? QStringLiteral(" ") : QString());
    // The row's state cell in m_Cells is a bit set; only the RowEdited bit is checked, so other
    // bits may also be set.
    QCOMPARE(model.m_Cells.at(model.stateIndex(row)).toInt() & XBaseTableModel::RowEdited,
             int(XBaseTableModel::RowEdited));
    // The in-memory series record changes as well, not only the table cell.
    QCOMPARE(seriesFlag(table, recordID, serverColumn), flag);
    // One TimeSeriesDataChanged signal whose first argument is the fixture's well id, plus exactly
    // one dataChanged for the cell.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().first().toInt(), WellSeriesFixture::WellID);
    QCOMPARE(cells.size(), 1);
    QVERIFY(model.isModified());
    // The edited row shows no row-state icon.
    QVERIFY(!model.headerData(row, Qt::Vertical, Qt::DecorationRole).isValid());
}

// Columns that are not flags, one or two per kind, for checking that edits there never reach the
// service.
void TestRecordWriteBack::otherColumnsSendNothing_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("column");

    QTest::newRow("level comments") << int(RecordTableLoader::Level) << int(GWLevelModel::CommentsColumn);
    QTest::newRow("level elevation") << int(RecordTableLoader::Level) << int(GWLevelModel::ElevationColumn);
    QTest::newRow("production volume") << int(RecordTableLoader::Production)
                                       << int(GWProductionModel::VolumeColumn);
    QTest::newRow("quality result") << int(RecordTableLoader::Quality) << int(GWQModel::ResultColumn);
    QTest::newRow("efficiency id") << int(RecordTableLoader::Efficiency) << int(WellEfficiencyModel::RecordIdColumn);
}

void TestRecordWriteBack::otherColumnsSendNothing()
{
    QFETCH(int, kind);
    QFETCH(int, column);

    RecordTableLoader table;
    QVERIFY(table.load(kind, 85));
    RecordTableModel& model = *table.model;
    QSignalSpy changed(&model, &XBaseTableModel::TimeSeriesDataChanged);
    // Row 0 is used because any row of these columns should behave the same.
    const QModelIndex index = model.index(0, column);
    const QVariant before = index.data(Qt::EditRole);
    // receivedTextCount counts every text the service receives, not only updates, so any request
    // made by the edits below would show.
    const int received = m_Service.service.receivedTextCount();

    // A check answers true and does nothing; an edit is refused.
    QVERIFY(model.setData(index, Qt::Checked, Qt::CheckStateRole));
    QVERIFY(!model.setData(index, QStringLiteral("1"), Qt::EditRole));
    // Neither call sent anything, the value is unchanged, the row's state cell is still 0 and no
    // series signal fired.
    QCOMPARE(m_Service.service.receivedTextCount(), received);
    QCOMPARE(index.data(Qt::EditRole), before);
    QCOMPARE(model.m_Cells.at(model.stateIndex(0)).toInt(), 0);
    QCOMPARE(changed.size(), 0);
}

// The expected prompt names the table that the failed update targeted.
void TestRecordWriteBack::failedUpdateChangesNothing_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("recordID");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("message");

    QTest::newRow("level") << int(RecordTableLoader::Level) << 99001 << int(GWLevelModel::EddColumn)
                           << "Failed to update a record of the GroundWaterElevation table";
    QTest::newRow("production") << int(RecordTableLoader::Production) << 99101
                                << int(GWProductionModel::DubiousColumn)
                                << "Failed to update a record of the WellProduction table";
    QTest::newRow("quality") << int(RecordTableLoader::Quality) << 99301 << int(GWQModel::DubiousColumn)
                             << "Failed to update a record of the SampleResult table";
    QTest::newRow("efficiency") << int(RecordTableLoader::Efficiency) << 99401
                                << int(WellEfficiencyModel::DubiousColumn)
                                << "Failed to update a record of the WellEfficiency table";
}

void TestRecordWriteBack::failedUpdateChangesNothing()
{
    QFETCH(int, kind);
    QFETCH(int, recordID);
    QFETCH(int, column);
    QFETCH(QString, message);

    RecordTableLoader table;
    QVERIFY(table.load(kind, 85));
    const int row = table.rowOf(recordID);
    QVERIFY(row >= 0);
    RecordTableModel& model = *table.model;
    QSignalSpy changed(&model, &XBaseTableModel::TimeSeriesDataChanged);
    // Only the level EDD column maps to IsEDD; every other row here checks IsDubious.
    const QString serverColumn = column == GWLevelModel::EddColumn && kind == RecordTableLoader::Level ? Edd : Dubious;
    PromptRecorder prompts;
    // The injected fault makes the service fail the update command; init clears it before the next
    // row.
    QVERIFY(m_Service.service.injectFault(QStringLiteral("ExecuteNonQuery3UTF fail 3")));

    const QModelIndex index = model.index(row, column);
    // setData still returns true although the update failed; the failure shows only as the single
    // prompt below.
    QVERIFY(model.setData(index, Qt::Checked, Qt::CheckStateRole));

    QCOMPARE(prompts.texts(), QStringList{message});
    QCOMPARE(prompts.messages.first().title, QStringLiteral("Quorvel Explorer"));
    // After the failure the cell is unchecked again, the state cell is 0, and both the series and
    // the server still hold flag 0.
    QCOMPARE(index.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QCOMPARE(model.m_Cells.at(model.stateIndex(row)).toInt(), 0);
    QCOMPARE(seriesFlag(table, recordID, serverColumn), 0);
    QCOMPARE(serverFlag(kind, recordID, serverColumn), 0);
    QCOMPARE(changed.size(), 0);
    QVERIFY(!model.isModified());
}

// Each row gives the user a role list that lacks the role the column needs: 14 for the dubious
// flag, or 15 for the level EDD flag.
void TestRecordWriteBack::withoutTheRoleNothingIsSent_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("column");
    QTest::addColumn<QList<int>>("roles");

    QTest::newRow("level dubious without role 14")
        << int(RecordTableLoader::Level) << int(GWLevelModel::DubiousColumn) << QList<int>{15};
    QTest::newRow("level EDD without role 15")
        << int(RecordTableLoader::Level) << int(GWLevelModel::EddColumn) << QList<int>{14};
    // The Dubious columns of these tables stay checkable without the role.
    QTest::newRow("production dubious without role 14")
        << int(RecordTableLoader::Production) << int(GWProductionModel::DubiousColumn) << QList<int>{15};
    QTest::newRow("quality dubious without role 14")
        << int(RecordTableLoader::Quality) << int(GWQModel::DubiousColumn) << QList<int>{};
    QTest::newRow("efficiency dubious without role 14")
        << int(RecordTableLoader::Efficiency) << int(WellEfficiencyModel::DubiousColumn) << QList<int>{11};
}

void TestRecordWriteBack::withoutTheRoleNothingIsSent()
{
    QFETCH(int, kind);
    QFETCH(int, column);
    QFETCH(QList<int>, roles);

    // This list replaces the user's roles for the row; init puts the full list back before the
    // next one.
    m_Service.app->m_UserData->m_RoleIDs = roles;
    RecordTableLoader table;
    QVERIFY(table.load(kind, 85));
    RecordTableModel& model = *table.model;
    QSignalSpy changed(&model, &XBaseTableModel::TimeSeriesDataChanged);
    const int received = m_Service.service.receivedTextCount();

    // For every kind the check is refused on the client: setData returns false, no text reaches
    // the service and the row keeps no edit state.
    QVERIFY(!model.setData(model.index(0, column), Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(m_Service.service.receivedTextCount(), received);
    QCOMPARE(model.m_Cells.at(model.stateIndex(0)).toInt(), 0);
    QCOMPARE(changed.size(), 0);
}

// Each row sends a text as user 4 after granting the listed roles. The changed column is what
// executeNonQuery must return: -1 for a refused text, 1 when one row is updated. The rows show
// that EDD needs role 15 and dubious needs role 14. A flag in a longer assignment list, or one
// followed by another statement, is refused without either role. Other columns need no role, and
// user 1 passes with nothing granted here.
void TestRecordWriteBack::serviceChecksTheRoles_data()
{
    QTest::addColumn<int>("userID");
    QTest::addColumn<QList<int>>("grantedRoles");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("changed");

    // User 4 holds right 11 only.
    const QString levelEdd = QStringLiteral("update GroundWaterElevation set IsEDD = '1' where GroundWaterElevationId = 99001");
    const QString levelDubious
        = QStringLiteral("update GroundWaterElevation set IsDubious = '1' where GroundWaterElevationId = 99001");
    QTest::newRow("EDD without role 15") << 4 << QList<int>{} << levelEdd << -1;
    QTest::newRow("EDD with role 14 only") << 4 << QList<int>{14} << levelEdd << -1;
    QTest::newRow("EDD with role 15") << 4 << QList<int>{15} << levelEdd << 1;
    QTest::newRow("dubious without role 14") << 4 << QList<int>{15} << levelDubious << -1;
    QTest::newRow("dubious with role 14") << 4 << QList<int>{14} << levelDubious << 1;
    QTest::newRow("production dubious without role 14")
        << 4 << QList<int>{} << "update WellProduction set IsDubious = '1' where WellProductionID = 99101" << -1;
    QTest::newRow("quality dubious without role 14")
        << 4 << QList<int>{} << "update SampleResult set IsDubious = '1' where SampleResultID = 99301" << -1;
    QTest::newRow("efficiency dubious without role 14")
        << 4 << QList<int>{} << "update WellEfficiency set IsDubious = '1' where WellEfficiencyID = 99401" << -1;
    QTest::newRow("a flag among other assignments")
        << 4 << QList<int>{} << "update SampleResult set NeedAttention = 1, IsDubious = 1 where SampleResultID = 99301"
        << -1;
    QTest::newRow("a flag before another statement")
        << 4 << QList<int>{} << levelEdd + QStringLiteral("; update Well set WellName = WellName where WellID = 990")
        << -1;
    QTest::newRow("other columns need no role")
        << 4 << QList<int>{} << "update GroundWaterElevation set Comments = 'checked' where GroundWaterElevationId = 99001"
        << 1;
    QTest::newRow("the demo user") << 1 << QList<int>{} << levelEdd << 1;
}

void TestRecordWriteBack::serviceChecksTheRoles()
{
    QFETCH(int, userID);
    QFETCH(QList<int>, grantedRoles);
    QFETCH(QString, sql);
    QFETCH(int, changed);

    // The grants go straight into the SQLite file, where the service reads the user's roles.
    for (int role : grantedRoles)
        QVERIFY(SqliteFile::exec(m_Service.valley(),
                                 QStringLiteral("INSERT INTO userInRole (UserID, UserRoleID) VALUES (4, %1);").arg(role)));
    // Changing the user id only in the client's user data is enough for the service to check a
    // different user.
    m_Service.app->m_UserData->m_UserID = userID;
    const int sent = commandsReceived(sql);
    QCOMPARE(XUtility::executeNonQuery(sql), changed);
    // The text reaches the service even when it is refused, so the refusal is made by the service
    // and not by the client.
    QVERIFY(commandsReceived(sql) > sent);
    // On a refusal every fixture flag is checked, not only the one named in the text.
    if (changed < 0) {
        // A refused text changes nothing at all.
        QCOMPARE(serverFlag(RecordTableLoader::Level, 99001, Edd), 0);
        QCOMPARE(serverFlag(RecordTableLoader::Level, 99001, Dubious), 0);
        QCOMPARE(serverFlag(RecordTableLoader::Production, 99101, Dubious), 0);
        QCOMPARE(serverFlag(RecordTableLoader::Quality, 99301, Dubious), 0);
        QCOMPARE(serverFlag(RecordTableLoader::Efficiency, 99401, Dubious), 0);
    }
}

// Rows with an empty text expect setEDDState to send nothing: one uses an id the table does not
// hold, one a level outside the loaded date range.
void TestRecordWriteBack::eddStateOfTheLevelChart_data()
{
    QTest::addColumn<int>("recordID");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("sql");

    QTest::newRow("a shown level") << 99001 << int(Qt::Checked)
                                   << "update GroundWaterElevation set IsEDD = '1' where GroundWaterElevationId = 99001";
    QTest::newRow("cleared") << 99003 << int(Qt::Unchecked)
                             << "update GroundWaterElevation set IsEDD = '0' where GroundWaterElevationId = 99003";
    QTest::newRow("an unknown id") << 12345 << int(Qt::Checked) << "";
    QTest::newRow("a level outside the range") << 99004 << int(Qt::Checked) << "";
}

void TestRecordWriteBack::eddStateOfTheLevelChart()
{
    QFETCH(int, recordID);
    QFETCH(int, state);
    QFETCH(QString, sql);

    RecordTableLoader table;
    // The load is limited to the first two days of 2010, which leaves record 99004 outside the
    // loaded range.
    QVERIFY(table.load(RecordTableLoader::Level, 85, QStringLiteral("2010-01-01 00:00:00"),
                       QStringLiteral("2010-01-03 00:00:00")));
    auto& model = static_cast<GWLevelModel&>(*table.model);
    QSignalSpy changed(&model, &XBaseTableModel::TimeSeriesDataChanged);
    const int received = m_Service.service.receivedTextCount();
    // An empty text has no command count to compare, so the counter is taken only when a text is
    // expected.
    const int sent = sql.isEmpty() ? 0 : commandsReceived(sql);

    // setEDDState takes a record id rather than a row, so the model must find the row itself or
    // ignore the call.
    model.setEDDState(recordID, state);

    if (sql.isEmpty()) {
        QCOMPARE(m_Service.service.receivedTextCount(), received);
        QCOMPARE(changed.size(), 0);
        return;
    }
    QCOMPARE(commandsReceived(sql), sent + 1);
    QCOMPARE(changed.size(), 1);
    // The checked cell is looked up through rowOf, so the state is shown in the record's own row.
    QCOMPARE(model.index(table.rowOf(recordID), GWLevelModel::EddColumn).data(Qt::CheckStateRole).toInt(), state);
}

// No efficiency row is listed, and init empties only the GWL, GWP and GWQ cache tables.
void TestRecordWriteBack::reloadFromTheCacheShowsTheFlag_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("recordID");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("serverColumn");

    QTest::newRow("level EDD") << int(RecordTableLoader::Level) << 99001 << int(GWLevelModel::EddColumn) << Edd;
    QTest::newRow("level dubious") << int(RecordTableLoader::Level) << 99001 << int(GWLevelModel::DubiousColumn)
                                   << Dubious;
    QTest::newRow("production dubious") << int(RecordTableLoader::Production) << 99101
                                        << int(GWProductionModel::DubiousColumn) << Dubious;
    QTest::newRow("quality dubious") << int(RecordTableLoader::Quality) << 99301 << int(GWQModel::DubiousColumn)
                                     << Dubious;
}

void TestRecordWriteBack::reloadFromTheCacheShowsTheFlag()
{
    QFETCH(int, kind);
    QFETCH(int, recordID);
    QFETCH(int, column);
    QFETCH(QString, serverColumn);

    // The first load downloads the series and caches it; the write-back caches it again.
    RecordTableLoader table;
    QVERIFY(table.load(kind, 85));
    QVERIFY(table.model->setData(table.model->index(table.rowOf(recordID), column), Qt::Checked,
                                 Qt::CheckStateRole));

    // The well's last change is older than the cached block: a new load reads the cache only
    // (the one text received is the currency query), and the flag is the new one.
    const int received = m_Service.service.receivedTextCount();
    // The counter is taken after the write-back, so the count checked below covers only the second
    // load.
    RecordTableLoader reloaded;
    QVERIFY(reloaded.load(kind, 85));
    // Exactly one more text means the second load made a single request and read the records from
    // the cache.
    QCOMPARE(m_Service.service.receivedTextCount(), received + 1);
    // Both the series and the cell of the second load show the flag set by the write-back.
    QCOMPARE(seriesFlag(reloaded, recordID, serverColumn), 1);
    QCOMPARE(reloaded.model->index(reloaded.rowOf(recordID), column).data(Qt::CheckStateRole).toInt(),
             int(Qt::Checked));
}

// QTEST_MAIN supplies main, which creates the Qt application and runs every private slot. The moc
// include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestRecordWriteBack)
#include "tst_recordwriteback.moc"
