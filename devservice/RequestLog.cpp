/*
 * Appends one line per received request to a log file in the data folder; the mutex keeps lines
 * from concurrent requests whole.
 */
#include "devservice/RequestLog.h"

#include <QCryptographicHash>
#include <QFile>

RequestLog::RequestLog(const QString& dataFolder)
    : m_Path(dataFolder + QLatin1Char('/') + fileName())
{
}

QString RequestLog::digest(const QString& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

void RequestLog::append(const QString& operation, const QString& text, const QString& note)
{
    QString line = operation + QLatin1Char('\t') + digest(text);
    if (!note.isEmpty())
        line += QLatin1Char('\t') + note;
    line += QLatin1Char('\n');
    // The line is built before locking; the file is opened anew for each line, and the line is
    // dropped if it cannot be opened.
    QMutexLocker lock(&m_Mutex);
    QFile file(m_Path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(line.toUtf8());
}
