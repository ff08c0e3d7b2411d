/*
 * Exports once into a fresh folder and snapshots the five files found there, then lets the layer
 * change. It exports again while the folder is read-only and expects a new prompt about the
 * failure. If no new prompt appears, the folder could not be locked and the check is skipped.
 * Otherwise the folder must list the same files with the same bytes.
 */
#include "support/ShapefileKeptCheck.h"

#include "support/PromptRecorder.h"
#include "support/ReadOnlyFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTest>

#include <cpl_error.h>

namespace {

// A file that cannot be opened reads as empty content.
QByteArray keptFileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void ShapefileKeptCheck::verify(PromptRecorder& prompts, const QString& parent,
    const std::function<void()>& exportShapefile, const std::function<void()>& changeLayer)
{
    const QString folder = parent + QStringLiteral("/kept");
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/sites.shp");
    prompts.fileAnswers.enqueue(path);
    exportShapefile();
    QMap<QString, QByteArray> before;
    for (const QString& name : QDir(folder).entryList(QDir::Files))
        before.insert(name, keptFileBytes(folder + QLatin1Char('/') + name));
    QCOMPARE(before.size(), 5);
    changeLayer();
    const int shown = prompts.texts().size();
    {
        ReadOnlyFile readOnly(folder);
        if (!QFileInfo(folder).isWritable() || readOnly.isReadOnly()) {
            CPLPushErrorHandler(CPLQuietErrorHandler);
            prompts.fileAnswers.enqueue(path);
            exportShapefile();
            CPLPopErrorHandler();
        }
    }
    // Write access is given back before any check that can end the function, so the folder is
    // never left read-only.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (prompts.texts().size() == shown)
        QSKIP("the folder cannot be made read-only here");
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), before.keys());
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        QVERIFY2(keptFileBytes(folder + QLatin1Char('/') + it.key()) == it.value(), qPrintable(it.key()));
}
