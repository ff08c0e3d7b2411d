// Scrambling of content blocks: the scrambler, the credential block and its content, and the pass
// phrase as a setting.
#include "app/ContentScrambler.h"
#include "app/XUtility.h"
#include "service/ServiceSettings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Writes the given lines under a [DataService] header into the settings file in the folder; the
// file is closed when QFile goes out of scope at the end, before ServiceSettings::load reads it. A
// failed open ends only this helper, not the calling test.
void writeSettings(const QString& folder, const QByteArray& lines)
{
    QFile file(folder + QLatin1Char('/') + ServiceSettings::fileName());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[DataService]\n" + lines);
}

} // namespace

class TestScrambling : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void scramblingTwiceGivesTheTextBack_data();
    void scramblingTwiceGivesTheTextBack();
    void passPhraseIsASetting_data();
    void passPhraseIsASetting();
    void credentialBlockHasFiveFields();
    void credentialContentIsTheScrambledBlock();
    void credentialContentRefusesTextOutsideAscii_data();
    void credentialContentRefusesTextOutsideAscii();

private:
    // Folder the settings file is written to and loaded from.
    QTemporaryDir m_Dir;
};

void TestScrambling::cleanup()
{
    // Removing the file and restoring the defaults keeps a phrase or account loaded in one test
    // from reaching the next; tests that load nothing then use the default phrase.
    QFile::remove(m_Dir.filePath(ServiceSettings::fileName()));
    ServiceSettings::restoreDefaults();
}

void TestScrambling::scramblingTwiceGivesTheTextBack_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    // Rows cover an empty text, a text longer than the phrase so the phrase must repeat, and
    // control characters.
    QTest::newRow("sql") << QStringLiteral("Use Quorvel; select [name] from [database] where [databaseid] = 2");
    QTest::newRow("longer than the phrase") << QStringLiteral("select 1 -- ").repeated(20);
    QTest::newRow("control characters") << QStringLiteral("a\tb\r\nc\x01");
}

void TestScrambling::scramblingTwiceGivesTheTextBack()
{
    QFETCH(QString, text);
    const QString key = ServiceSettings::passPhrase();
    // Scrambling keeps the length, changes any non-empty text and is its own inverse under the
    // same key.
    const QString once = XUtility::scrambleText(text, key);
    QCOMPARE(once.size(), text.size());
    QVERIFY(text.isEmpty() || once != text);
    QCOMPARE(XUtility::scrambleText(once, key), text);
    // An ASCII text scrambles to ASCII: its Latin-1 content has one byte per character.
    QCOMPARE(XUtility::latin1Content(once), once.toLatin1());
}

void TestScrambling::passPhraseIsASetting_data()
{
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<QString>("phrase");
    const QString demo = QStringLiteral("Local data service content phrase for the demo");
    // A missing file, a missing key and an empty value all fall back to the demo phrase; a quoted
    // value is taken without its quotes.
    QTest::newRow("no file") << QByteArray() << demo;
    QTest::newRow("no key") << QByteArray("Account=someone\n") << demo;
    QTest::newRow("empty key") << QByteArray("PassPhrase=\n") << demo;
    QTest::newRow("configured") << QByteArray("PassPhrase=\"Another phrase, agreed with the service\"\n")
                                << QStringLiteral("Another phrase, agreed with the service");
}

void TestScrambling::passPhraseIsASetting()
{
    QFETCH(QByteArray, lines);
    QFETCH(QString, phrase);
    if (!lines.isEmpty())
        writeSettings(m_Dir.path(), lines);
    ServiceSettings::load(m_Dir.path());
    QCOMPARE(ServiceSettings::passPhrase(), phrase);
    // Every scrambled content uses the phrase of the settings.
    QByteArray content;
    // The content must unscramble with the phrase from the settings back to the credential block.
    QVERIFY(XUtility::credentialContent(QStringLiteral("demo"), QStringLiteral("pw"), QStringLiteral("QVX"), &content));
    QCOMPARE(ContentScrambler::unscrambleLatin1(content, phrase),
             XUtility::credentialBlock(QStringLiteral("demo"), QStringLiteral("pw"), QStringLiteral("QVX")));
}

void TestScrambling::credentialBlockHasFiveFields()
{
    // The block is the settings' account and password, then user, password and third argument,
    // joined by tabs with none at the end.
    writeSettings(m_Dir.path(), "Account=svc-account-1\nPassword=svc-secret-22\n");
    ServiceSettings::load(m_Dir.path());
    const QString block =
        XUtility::credentialBlock(QStringLiteral("dana"), QStringLiteral("valley pw"), QStringLiteral("QVX"));
    QCOMPARE(block, QStringLiteral("svc-account-1\tsvc-secret-22\tdana\tvalley pw\tQVX"));
    QCOMPARE(block.split(QLatin1Char('\t')).size(), 5);
    QVERIFY(!block.endsWith(QLatin1Char('\t')));
    // The password change closes the block with the new password.
    QCOMPARE(XUtility::credentialBlock(QStringLiteral("dana"), QStringLiteral("old"), QStringLiteral("new")),
             QStringLiteral("svc-account-1\tsvc-secret-22\tdana\told\tnew"));
}

void TestScrambling::credentialContentIsTheScrambledBlock()
{
    QByteArray content;
    QVERIFY(XUtility::credentialContent(QStringLiteral("dana"), QStringLiteral("pw"), QStringLiteral("QVX"), &content));
    const QString block = XUtility::credentialBlock(QStringLiteral("dana"), QStringLiteral("pw"), QStringLiteral("QVX"));
    QCOMPARE(content.size(), block.size());
    // One byte per character, each the character XOR the phrase's character at its position.
    const QString phrase = ServiceSettings::passPhrase();
    for (int i = 0; i < block.size(); ++i)
        QCOMPARE(static_cast<unsigned char>(content[i]), uchar(block[i].unicode() ^ phrase[i % phrase.size()].unicode()));
}

void TestScrambling::credentialContentRefusesTextOutsideAscii_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    // ö is a Latin-1 letter and is still refused, so the limit is ASCII, not Latin-1.
    QTest::newRow("Latin-1 letter in the name") << QStringLiteral("j\u00f6rg") << QStringLiteral("pw");
    QTest::newRow("euro sign in the password") << QStringLiteral("dana") << QStringLiteral("5\u20ac");
}

void TestScrambling::credentialContentRefusesTextOutsideAscii()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QByteArray content("old");
    // On refusal the call returns false and empties the output, even though it held "old".
    QVERIFY(!XUtility::credentialContent(user, password, QStringLiteral("QVX"), &content));
    QVERIFY(content.isEmpty());
}

QTEST_GUILESS_MAIN(TestScrambling)
#include "tst_scrambling.moc"
