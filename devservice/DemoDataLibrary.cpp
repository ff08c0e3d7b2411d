// The project library of the demo: reports, well logs and other documents of the project, some of
// them also linked to a well or a station, with the dates they were added and their providers, and
// the link tables the documents viewer lists the file types from.
#include "devservice/DemoDataGenerator.h"

#include <QDir>
#include <QFile>

#include "devservice/SqliteConnection.h"

namespace {

struct LibraryFile
{
    int id;
    int type;
    int provider;
    const char* folder;
    const char* name;
    const char* description;
    const char* created;
    int bytes;
};

// Names with a quote, brackets and blanks, a launcher that must not be opened, sizes on both sides of
// the KB and MB steps.
const LibraryFile kLibrary[] = {
    {20, 3, 1, "Reports/", "Annual report 2014.pdf", "Annual groundwater report for 2014", "2015-03-10 14:30:00", 2048},
    {21, 3, 1, "Reports/", "Annual report 2015.pdf", "Annual groundwater report for 2015", "2016-03-11 08:00:00", 1048576},
    {22, 3, 3, "Reports/", "O'Brien [draft] review.txt", "Review of the O'Brien field study", "2015-03-11 00:00:00", 1023},
    {23, 4, 2, "WellLogs/", "Well 3 drilling log.txt", "Driller's log of well 3", "2013-07-01 10:00:00", 5000},
    {24, 4, 2, "WellLogs/", "Well 3 pump test.csv", "Pump test readings, March 2014", "2014-03-20 16:45:00", 150000},
    {25, 2, 5, "Documents/", "setup-tool.desktop", "Launcher sent by a consultant", "2016-01-05 12:00:00", 120},
    {26, 2, 2, "Documents/", "Gauge rating table.csv", "Rating table of the stream gauge", "2012-11-30 09:15:00", 3000},
};

} // namespace

bool DemoDataGenerator::writeLibrary(SqliteConnection& db)
{
    QList<QVariantList> files;
    for (const LibraryFile& f : kLibrary)
        files.append({f.id, f.type, f.provider, f.name, f.name, f.description, f.created, f.provider});
    // Object types: 0 well, 1 surface-water station, 2 project.
    return exec(db, QStringLiteral(
                        "ALTER TABLE ReferenceFile ADD COLUMN CreateDate TEXT;"
                        "ALTER TABLE ReferenceFile ADD COLUMN FileProviderID INTEGER;"
                        "UPDATE ReferenceFile SET CreateDate = '2012-05-14 08:00:00', FileProviderID = ProviderID;"
                        "CREATE VIEW WellReferenceFile AS SELECT ReferenceFileID, ObjectID AS WellID"
                        " FROM ReferenceFileObject WHERE ObjectType = 0;"
                        "CREATE VIEW SWStationReferenceFile AS SELECT ReferenceFileID, ObjectID AS SWStationID"
                        " FROM ReferenceFileObject WHERE ObjectType = 1;"
                        "CREATE VIEW ProjectReferenceFile AS SELECT ReferenceFileID, ObjectID AS ProjectID"
                        " FROM ReferenceFileObject WHERE ObjectType = 2;"))
        && insert(db, "ReferenceFileType", {"FileTypeId", "Name", "Path"},
                  {{3, "Reports", "Reports/"}, {4, "Well Logs", "WellLogs/"}})
        && insert(db, "ReferenceFile",
                  {"ReferenceFileID", "FileTypeID", "ProviderID", "FileName", "StoredFileName", "Description",
                   "CreateDate", "FileProviderID"},
                  files)
        && insert(db, "ReferenceFileObject", {"ReferenceFileID", "ObjectID", "ObjectType"},
                  {{20, 1, 2}, {21, 1, 2}, {22, 1, 2}, {23, 1, 2}, {24, 1, 2}, {25, 1, 2}, {26, 1, 2},
                   {23, 3, 0}, {24, 3, 0}, {20, 3, 0}, {26, 2, 1}});
}

bool DemoDataGenerator::writeLibraryFiles()
{
    for (const LibraryFile& f : kLibrary) {
        const QString folder = m_Folder + QStringLiteral("/store/") + QLatin1String(f.folder);
        QFile file(folder + QString::fromUtf8(f.name));
        if (!QDir().mkpath(folder) || !file.open(QIODevice::WriteOnly)) {
            m_Error = QStringLiteral("cannot write the library file %1").arg(QString::fromUtf8(f.name));
            return false;
        }
        QByteArray body = QByteArray(f.description) + '\n';
        if (body.size() < f.bytes)
            body += m_Random.bytes(f.bytes - body.size()).toBase64().left(f.bytes - body.size());
        file.write(body.left(f.bytes));
    }
    return true;
}
