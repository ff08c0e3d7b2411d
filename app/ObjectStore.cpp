#include "app/ObjectStore.h"

#include "app/CppSQLite3DB.h"
#include "app/CppSQLite3Exception.h"
#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "shell/Mainform.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QRegularExpression>

namespace {
const char* const kStandardTables[] = {"Objects", "VersionControl", "tempRasters", "Rasters"};

QByteArray utf8(const QString& text)
{
    return text.toUtf8();
}

QString nowIso()
{
    return QDateTime::currentDateTime().toString(Qt::ISODate).left(19);
}
} // namespace

ObjectStore::ObjectStore(const QString& filePath, bool showErrors)
    : m_DB(std::make_unique<CppSQLite3DB>()), m_FilePath(filePath)
{
    try {
        open();
        for (const char* table : kStandardTables) {
            if (m_DB->tableExists(table))
                continue;
            const QString type = QString::fromLatin1(table) == QLatin1String("VersionControl") ? "TEXT" : "BLOB";
            const QString sql = QStringLiteral("CREATE TABLE %1 (GuidKey varchar(512) primary key, "
                                               "t TIMESTAMP DEFAULT CURRENT_TIMESTAMP, Data %2);")
                                    .arg(QLatin1String(table), type);
            m_DB->execDML(utf8(sql).constData());
        }
        close();
    } catch (const CppSQLite3Exception& e) {
        close();
        m_Usable = false;
        if (showErrors)
            showError(e);
    }
}

ObjectStore::~ObjectStore() = default;

void ObjectStore::setCloseAfterUse(bool close)
{
    m_DB->setCloseAfterUse(close);
}

bool ObjectStore::isIdentifier(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return pattern.match(name).hasMatch();
}

bool ObjectStore::writable() const
{
    return XUtility::isFileWritable(m_FilePath);
}

void ObjectStore::open()
{
    // The file system's own encoding of the path: on Linux that is UTF-8,
    // which is what sqlite3_open expects.
    m_DB->open(QFile::encodeName(m_FilePath).constData());
}

void ObjectStore::close()
{
    m_DB->close();
}

void ObjectStore::showError(const CppSQLite3Exception& e) const
{
    QWidget* parent = g_AppData ? g_AppData->m_MainForm : nullptr;
    const QString title = g_AppData ? g_AppData->m_ApplicationName : QString();
    XPrompt::warning(parent, title, QStringLiteral("Error:\n%1").arg(QString::fromUtf8(e.errorMessage())));
}

bool ObjectStore::createTable(const QString& table, const char* dataType)
{
    if (!writable() || !isIdentifier(table))
        return false;
    return execDML(QStringLiteral("CREATE TABLE %1(GuidKey varchar(512) primary key, "
                                  "t TIMESTAMP DEFAULT CURRENT_TIMESTAMP, Data %2);")
                       .arg(table, QLatin1String(dataType)));
}

bool ObjectStore::createBlobTable(const QString& table)
{
    return createTable(table, "BLOB");
}

bool ObjectStore::createTextTable(const QString& table)
{
    return createTable(table, "TEXT");
}

bool ObjectStore::dropTable(const QString& table)
{
    if (!writable() || !isIdentifier(table))
        return false;
    return execDML(QStringLiteral("DROP TABLE %1;").arg(table));
}

bool ObjectStore::deleteAllRows(const QString& table)
{
    if (!writable() || !isIdentifier(table))
        return false;
    if (!tableExists(table))
        return true;
    return execDML(QStringLiteral("DELETE FROM %1;").arg(table));
}

bool ObjectStore::copyTable(const QString& source, const QString& target)
{
    if (!writable() || !isIdentifier(source) || !isIdentifier(target) || !tableExists(source))
        return false;
    if (tableExists(target))
        deleteAllRows(target);
    return execDML(QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(target, source));
}

bool ObjectStore::renameTable(const QString& source, const QString& target)
{
    if (!writable() || !isIdentifier(source) || !isIdentifier(target) || !tableExists(source))
        return false;
    QString sql;
    if (tableExists(target))
        sql = QStringLiteral("DROP TABLE %1; ").arg(target);
    sql += QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(source, target);
    return execDML(sql);
}

bool ObjectStore::deleteKey(const QString& key, const QString& table)
{
    if (!writable() || !m_Usable || !isIdentifier(table))
        return false;
    try {
        open();
        CppSQLite3Statement statement =
            m_DB->compileStatement(utf8(QStringLiteral("Delete from %1 where GuidKey = ?").arg(table)).constData());
        statement.bind(1, utf8(key).constData());
        statement.execDML();
        statement.finalize();
        close();
        return true;
    } catch (const CppSQLite3Exception& e) {
        close();
        showError(e);
        return false;
    }
}

bool ObjectStore::execDML(const QString& sql)
{
    if (!m_Usable)
        return false;
    try {
        open();
        m_DB->execDML(utf8(sql).constData());
        close();
        return true;
    } catch (const CppSQLite3Exception& e) {
        close();
        showError(e);
        return false;
    }
}

bool ObjectStore::tableExists(const QString& table)
{
    if (!m_Usable)
        return false;
    try {
        open();
        const bool exists = m_DB->tableExists(utf8(table).constData());
        close();
        return exists;
    } catch (const CppSQLite3Exception& e) {
        close();
        showError(e);
        return false;
    }
}

bool ObjectStore::putBlob(const QString& key, const QByteArray& value, const QString& table)
{
    if (!m_Usable || !writable() || !isIdentifier(table))
        return false;
    const QByteArray compressed = qCompress(value);
    bool inTransaction = false;
    try {
        open();
        CppSQLite3Statement statement =
            m_DB->compileStatement(utf8(QStringLiteral("Replace into %1 VALUES(?,?,?);").arg(table)).constData());
        statement.bind(1, utf8(key).constData());
        statement.bind(2, utf8(nowIso()).constData());
        statement.bind(3, reinterpret_cast<const unsigned char*>(compressed.constData()), compressed.size());
        m_DB->execDML("begin transaction;");
        inTransaction = true;
        const int changed = statement.execDML();
        m_DB->execDML("commit transaction;");
        inTransaction = false;
        statement.finalize();
        close();
        return changed == 1;
    } catch (const CppSQLite3Exception& e) {
        // A failed step must not leave the transaction open on a kept connection.
        if (inTransaction) {
            try {
                m_DB->execDML("rollback transaction;");
            } catch (const CppSQLite3Exception&) {
            }
        }
        close();
        showError(e);
        return false;
    }
}

bool ObjectStore::putText(const QString& text, const QString& key, const QString& table)
{
    if (!m_Usable || !writable() || !isIdentifier(table))
        return false;
    try {
        open();
        CppSQLite3Statement statement = m_DB->compileStatement(
            utf8(QStringLiteral("Insert or Replace into %1 VALUES(?,?,?);").arg(table)).constData());
        statement.bind(1, utf8(key).constData());
        statement.bind(2, utf8(nowIso()).constData());
        statement.bind(3, utf8(text).constData());
        statement.execDML();
        statement.finalize();
        close();
        return true;
    } catch (const CppSQLite3Exception& e) {
        close();
        showError(e);
        return false;
    }
}

bool ObjectStore::getBlob(QByteArray& value, const QString& key, const QString& table)
{
    if (!m_Usable || !isIdentifier(table))
        return false;
    try {
        open();
        CppSQLite3Statement statement = m_DB->compileStatement(
            utf8(QStringLiteral("Select Data from %1 where GuidKey = ?;").arg(table)).constData());
        statement.bind(1, utf8(key).constData());
        CppSQLite3Query query = statement.execQuery();
        bool found = false;
        if (!query.eof()) {
            int length = 0;
            const unsigned char* data = query.getBlobField(0, length);
            value = qUncompress(data, length);
            found = true;
        }
        query.finalize();
        close();
        return found && !value.isEmpty();
    } catch (const CppSQLite3Exception&) {
        close();
        return false;
    }
}

bool ObjectStore::getText(QString& text, const QString& key, const QString& column, const QString& table)
{
    if (!m_Usable || !isIdentifier(table) || !isIdentifier(column))
        return false;
    try {
        open();
        CppSQLite3Statement statement = m_DB->compileStatement(
            utf8(QStringLiteral("Select %1 from %2 where GuidKey = ?;").arg(column, table)).constData());
        statement.bind(1, utf8(key).constData());
        CppSQLite3Query query = statement.execQuery();
        if (!query.eof())
            text = QString::fromUtf8(query.fieldValue(0));
        query.finalize();
        close();
        return true;
    } catch (const CppSQLite3Exception& e) {
        close();
        showError(e);
        return false;
    }
}

QStringList ObjectStore::selectColumn(const QString& column, const QString& table, const QString& condition)
{
    QStringList rows;
    if (!m_Usable || !isIdentifier(table))
        return rows;
    // The column and the condition are SQL written by the caller (an
    // expression such as "GuidKey" or "t < '...'"), never outside input.
    const QString sql = condition.isEmpty() ? QStringLiteral("Select %1 from %2").arg(column, table)
                                            : QStringLiteral("Select %1 from %2 where %3").arg(column, table, condition);
    try {
        open();
        CppSQLite3Query query = m_DB->execQuery(utf8(sql).constData());
        while (!query.eof()) {
            rows << QString::fromUtf8(query.fieldValue(0));
            query.nextRow();
        }
        query.finalize();
        close();
    } catch (const CppSQLite3Exception& e) {
        close();
        showError(e);
    }
    return rows;
}

int ObjectStore::countKey(const QString& key, const QString& table)
{
    if (!m_Usable || !isIdentifier(table))
        return 0;
    try {
        open();
        int count = 0;
        if (key.isEmpty()) {
            CppSQLite3Query query =
                m_DB->execQuery(utf8(QStringLiteral("select count() from %1").arg(table)).constData());
            count = query.eof() ? 0 : query.getIntField(0, 0);
        } else {
            CppSQLite3Statement statement = m_DB->compileStatement(
                utf8(QStringLiteral("select count() from %1 where GuidKey = ?;").arg(table)).constData());
            statement.bind(1, utf8(key).constData());
            CppSQLite3Query query = statement.execQuery();
            count = query.eof() ? 0 : query.getIntField(0, 0);
        }
        close();
        return count;
    } catch (const CppSQLite3Exception&) {
        close();
        return 0;
    }
}

bool ObjectStore::queryDouble(const QString& sql, double& value)
{
    value = 0;
    if (!m_Usable)
        return false;
    try {
        open();
        bool found = false;
        {
            CppSQLite3Query query = m_DB->execQuery(utf8(sql).constData());
            if (!query.eof()) {
                value = query.getFloatField(0, 0.0);
                found = true;
            }
        }
        close();
        return found;
    } catch (const CppSQLite3Exception& e) {
        close();
        qDebug() << e.errorMessage();
        return false;
    }
}

void ObjectStore::vacuumIfNeeded()
{
    double mode = 0;
    {
        CppSQLite3Query query = m_DB->execQuery("PRAGMA auto_vacuum");
        if (!query.eof())
            mode = query.getFloatField(0, 0.0);
    }
    if (mode == 0)
        m_DB->execDML("PRAGMA auto_vacuum = 1; VACUUM");
}

bool ObjectStore::vacuum(const QString& sql)
{
    if (!m_Usable || !writable())
        return false;
    bool cursorSet = XUtility::setWaitCursor();
    try {
        open();
        const bool changed = m_DB->execDML(utf8(sql).constData()) > 0;
        vacuumIfNeeded();
        XUtility::restoreCursor(cursorSet);
        close();
        return changed;
    } catch (const CppSQLite3Exception&) {
        XUtility::restoreCursor(cursorSet);
        close();
        return false;
    }
}

bool ObjectStore::trimTable(const QString& table, int keep)
{
    if (!m_Usable || !writable() || !isIdentifier(table))
        return false;
    if (countKey(QString(), table) <= keep)
        return false;
    bool cursorSet = XUtility::setWaitCursor();
    try {
        open();
        const QString sql = QStringLiteral("DELETE FROM %1 WHERE ROWID IN (SELECT ROWID FROM %1 "
                                           "ORDER BY ROWID DESC LIMIT -1 OFFSET %2)")
                                .arg(table)
                                .arg(keep);
        const bool deleted = m_DB->execDML(utf8(sql).constData()) > 0;
        vacuumIfNeeded();
        XUtility::restoreCursor(cursorSet);
        close();
        return deleted;
    } catch (const CppSQLite3Exception&) {
        XUtility::restoreCursor(cursorSet);
        close();
        return false;
    }
}
