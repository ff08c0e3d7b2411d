// Scrambling of content blocks and the conversions of their texts into bytes.
#include "app/XUtility.h"

#include "app/ContentScrambler.h"
#include "app/ServiceCredentials.h"
#include "service/ServiceSettings.h"

QString XUtility::scrambleText(const QString& text, const QString& key)
{
    return ContentScrambler::scramble(text, key);
}

QByteArray XUtility::latin1Content(const QString& text)
{
    return ContentScrambler::latin1Bytes(text);
}

QByteArray XUtility::utf8Content(const QString& text)
{
    return text.toUtf8();
}

// Accepts only ASCII (below 0x80), which is stricter than the Latin-1 test used for
// executeNonQuery.
bool XUtility::isScramblable(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

// Joins with tabs, in this order: service account, service password, user name, password and
// closingField.
QString XUtility::credentialBlock(const QString& userName, const QString& password, const QString& closingField)
{
    const ServiceCredentials service;
    return QStringList({QString::fromStdString(service.account), QString::fromStdString(service.password),
                        userName, password, closingField})
        .join(QLatin1Char('\t'));
}

bool XUtility::credentialContent(const QString& userName, const QString& password, const QString& closingField,
                                 QByteArray* content)
{
    // content is cleared first, so on a false result it is left empty.
    content->clear();
    const QString block = credentialBlock(userName, password, closingField);
    // A non-ASCII user name, password or field makes the block unscramblable, and the result is
    // false.
    if (!isScramblable(block))
        return false;
    *content = latin1Content(scrambleText(block, ServiceSettings::passPhrase()));
    return true;
}
