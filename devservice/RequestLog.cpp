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

void RequestLog::append(const QString& operation, const QString& text)
{
    const QByteArray line = (operation + QLatin1Char('\t') + digest(text) + QLatin1Char('\n')).toUtf8();
    QMutexLocker lock(&m_Mutex);
    QFile file(m_Path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(line);
}
