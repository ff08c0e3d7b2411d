// The well-ID list import of a well collection.
#include "layers/wells/ZStationData.h"

#include "app/GAppData.h"
#include "app/IdListFile.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"

#include <QFile>
#include <QSet>

namespace {

// The first filter entry. A chosen filter equal to it, once the suffix is removed, means the file
// lists well ids rather than aliases.
const QString QvxKind = QStringLiteral("QVX Well ID");
const QString FilterSuffix = QStringLiteral(" (*.*)");

void warn(const QString& text)
{
    XPrompt::warning(GAppData::dialogParent(),
        g_AppData ? g_AppData->m_ApplicationName : QString(), text, QMessageBox::Ok);
}

} // namespace

bool ZStationData::importFromFile(QStringList& importedWellIDs, QWidget* parentWidget)
{
    // One filter per alias source follows the well-id filter.
    QStringList filters { QvxKind + FilterSuffix };
    const QStringList sources = g_AppData ? g_AppData->m_DBWellAliasSourceList_.m_Names : QStringList();
    for (const QString& source : sources)
        filters.append(source + FilterSuffix);
    QString selectedFilter;
    const QString fileName = XPrompt::getOpenFileName(parentWidget, QObject::tr("Import Wells"), QString(),
        filters.join(QStringLiteral(";;")), &selectedFilter);
    // A cancelled dialog returns false with no message.
    if (fileName.isEmpty())
        return false;
    QString kind = selectedFilter;
    // Stripping the suffix leaves the name as listed, e.g. "X (*.*)" becomes "X", ready to look up
    // as an alias source.
    kind.remove(FilterSuffix);
    kind = kind.simplified();

    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        warn(QStringLiteral("Could not open the selected file for reading. Please check whether the file is being "
                            "used by other applications.\n\n"));
        return false;
    }
    const bool wellIDs = kind == QvxKind;
    const QStringList identifiers = IdListFile::read(file, wellIDs);
    file.close();

    if (wellIDs) {
        importedWellIDs = identifiers;
    } else if (!identifiers.isEmpty()) {
        // The alias source's id is found by its display name.
        QString sourceID = g_AppData->m_DBWellAliasSourceList_.m_NameToID.value(kind).simplified();
        bool numeric = false;
        sourceID.toInt(&numeric);
        // The id goes into SQL text: anything but a whole number counts as no id.
        if (!numeric)
            sourceID.clear();
        // Without a numeric source id the aliases cannot be resolved: this is logged and nothing
        // is imported from them.
        if (sourceID.isEmpty()) {
            XUtility::storeRunTimeLogEx(QStringLiteral("ZStationData::importFromFile(QStringList & ImportedWellID, "
                                                       "QWidget * parentWidget): WellAliasSourceID is empty"));
        } else {
            DBGetMappedList aliases;
            aliases.m_SQL = QStringLiteral("select wellid, alias from wellAlias where wellaliassourceid = ")
                + sourceID + QStringLiteral(" order by wellid");
            aliases.execute(true);
            // Aliases that map to no well id are dropped.
            for (const QString& alias : identifiers) {
                const QString id = aliases.m_NameToID.value(alias);
                if (!id.isEmpty())
                    importedWellIDs.append(id);
            }
        }
    }

    // Only whole numbers go on, and only wells the user may see (unless that list is unknown).
    const QList<int>* accessible = g_AppData ? g_AppData->m_AccessibleWellIDs : nullptr;
    // An unknown accessible list leaves the set empty, and the test below is then skipped.
    const QSet<int> allowed = accessible ? QSet<int>(accessible->cbegin(), accessible->cend()) : QSet<int>();
    QStringList kept;
    for (const QString& id : qAsConst(importedWellIDs)) {
        bool ok = false;
        // Ids that are no whole number, such as "12a", are dropped.
        const int value = id.simplified().toInt(&ok);
        if (ok && (!accessible || allowed.contains(value)))
            kept.append(id);
    }
    importedWellIDs = kept;

    if (!importedWellIDs.isEmpty()) {
        // One batch: every candidate goes into a table variable, and the server returns those
        // absent from the well table. Each id passed the integer test, so only its canonical
        // number enters the SQL.
        QString sql = QStringLiteral("DECLARE @t table (wellID int); ");
        for (const QString& id : qAsConst(importedWellIDs))
            sql += QStringLiteral("insert into @t values(") + wellKey(id) + QStringLiteral(");");
        sql += QStringLiteral("select t.wellid from @t as t where t.wellid not in (select wellid from well);");
        QSet<QString> missing;
        for (const QString& row : XUtility::getContent(sql, 1, true))
            missing.insert(wellKey(row));
        QStringList existing;
        for (const QString& id : qAsConst(importedWellIDs)) {
            if (!missing.contains(wellKey(id)))
                existing.append(id);
        }
        importedWellIDs = existing;
    }

    // Reached when the file had no usable ids, none was accessible, or none exists on the server.
    if (importedWellIDs.isEmpty()) {
        warn(QStringLiteral("Could not import any well from the selected file.\nThe selected file does not contain "
                            "any valid well ID.\n\n"));
        return false;
    }
    return true;
}
