// Payload compression: the gzip inflater of service pages and the deflater of grid requests, with
// the usage-log lines their failures send (read from a recording loopback server); the devices that
// compress and inflate stored blocks while they stream.
#include "support/RecordingHttpServer.h"
#include "support/SoapEnvelope.h"

#include "app/DeflateDevice.h"
#include "app/InflateDevice.h"
#include "app/ProgramGlobals.h"
#include "app/XUtility.h"
#include "service/ServiceAttempt.h"
#include "service/ServiceProxies.h"
#include "service/fileDownloader.h"

#include "soapStub.h"

#include <QRandomGenerator>
#include <QtEndian>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <zlib.h>

namespace {

// Compresses with zlib directly: windowBits 31 gzip, 15 zlib wrapper, -15 raw deflate.
QByteArray compressed(const QByteArray& data, int windowBits)
{
    // Zero-initialising leaves zalloc, zfree and opaque null, so zlib uses its default allocator.
    z_stream z{};
    deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    // deflateBound is the largest output zlib can produce for this input size, so one deflate call
    // with Z_FINISH fits in the buffer; the 32 extra bytes add slack.
    QByteArray out(static_cast<int>(deflateBound(&z, static_cast<uLong>(data.size()))) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    // avail_out is the unused tail of the buffer, so shrinking by it keeps exactly the bytes
    // written.
    out.resize(out.size() - static_cast<int>(z.avail_out));
    deflateEnd(&z);
    return out;
}

QByteArray gzip(const QByteArray& data)
{
    // windowBits 31 is 15 plus 16, which makes zlib write a gzip header and trailer.
    return compressed(data, 31);
}

// Text-like bytes that compress well, or noise that does not.
QByteArray sample(int size, bool noise)
{
    // Seeded with the size, so each size always yields the same bytes and every data row can be
    // repeated.
    QRandomGenerator random(size);
    QByteArray data(size, '\0');
    for (int i = 0; i < size; ++i)
        data[i] = noise ? static_cast<char>(random.bounded(256)) : "well level quality\t"[random.bounded(19)];
    return data;
}

// A gzip stream of that many zero bytes, deflated a megabyte at a time: a small page that inflates to a
// large one.
QByteArray gzipOfZeros(qint64 size)
{
    z_stream z{};
    deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY);
    const QByteArray zeros(1 << 20, '\0');
    QByteArray out;
    char buffer[65536];
    qint64 left = size;
    int flush = Z_NO_FLUSH;
    do {
        const int piece = static_cast<int>(qMin<qint64>(left, zeros.size()));
        left -= piece;
        // Z_FINISH is passed only with the last piece. For a size of 0 the first, empty piece
        // already finishes the stream, giving a valid empty gzip.
        flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.constData()));
        z.avail_in = static_cast<uInt>(piece);
        // A call that fills the whole 64 KiB buffer may have more output pending, so deflate is
        // called again until it leaves room.
        do {
            z.next_out = reinterpret_cast<Bytef*>(buffer);
            z.avail_out = sizeof buffer;
            deflate(&z, flush);
            out.append(buffer, static_cast<int>(sizeof buffer - z.avail_out));
        } while (z.avail_out == 0);
    } while (flush != Z_FINISH);
    // The outer loop ends only after the pass that finished the stream.
    deflateEnd(&z);
    return out;
}

// Taken by value so data() gives a writable pointer without touching the caller's array. The block
// borrows that pointer only for as long as inflater runs.
bool inflate(QByteArray bytes, QByteArray& output)
{
    xsd__base64Binary block;
    block.__ptr = reinterpret_cast<unsigned char*>(bytes.data());
    block.__size = bytes.size();
    return XUtility::inflater(block, output);
}

} // namespace

class TestCompression : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void inflateGzip_data();
    void inflateGzip();
    void inflaterRefuses_data();
    void inflaterRefuses();
    void emptyInputInflatesToNothing();
    void inflaterAppends();
    void pageUpToTheCeilingInflates();
    void pagePastTheCeilingFailsTheFetch();
    void deflateRoundTrip_data();
    void deflateRoundTrip();
    void deflateIntoNoSpaceFails();
    void streamedBlockEqualsQCompress_data();
    void streamedBlockEqualsQCompress();
    void streamedBlockReadsBack_data();
    void streamedBlockReadsBack();
    void damagedBlockReadsAsDamaged_data();
    void damagedBlockReadsAsDamaged();

private:
    // The usage-log lines the server received.
    QStringList logLines() const;

    // Loopback server that records each request. The service proxy sends its usage-log lines here,
    // and logLines reads them back.
    RecordingHttpServer m_Server;
};

void TestCompression::initTestCase()
{
    // The service proxy is pointed at the recording server, and the wait between attempts is
    // replaced by one that returns at once, so failing paths finish without delay.
    ServiceProxies::configure(g_ServiceProxy, m_Server.url());
    ServiceAttempt::setWait([](int) {});
}

void TestCompression::init()
{
    // Each test starts with no recorded requests. Any request without a queued answer gets an
    // empty StoreRunTimeLogEx response.
    m_Server.clear();
    m_Server.setDefaultAnswer(SoapEnvelope::answer(
        "<StoreRunTimeLogExResponse xmlns=\"" + SoapEnvelope::serviceNamespace() + "\"/>"));
}

void TestCompression::cleanupTestCase()
{
    // A default-constructed Wait is restored so the normal wait applies after these tests.
    ServiceAttempt::setWait(ServiceAttempt::Wait());
}

QStringList TestCompression::logLines() const
{
    // Matches the logMessage element with or without a namespace prefix and captures its text. A
    // request without that element yields an empty string, as the chunk request does in
    // pagePastTheCeilingFailsTheFetch.
    static const QRegularExpression element(QStringLiteral("<(?:\\w+:)?logMessage>([^<]*)<"));
    QStringList lines;
    for (const RecordingHttpServer::Request& request : m_Server.requests())
        lines << element.match(QString::fromUtf8(SoapEnvelope::requestBody(request))).captured(1);
    return lines;
}

void TestCompression::inflateGzip_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("trailer");
    QTest::newRow("empty stream") << QByteArray() << QByteArray();
    QTest::newRow("short") << QByteArray("one record") << QByteArray();
    // Exactly one output chunk, and several of them.
    QTest::newRow("16384 bytes") << sample(16384, false) << QByteArray();
    QTest::newRow("several chunks") << sample(100000, false) << QByteArray();
    // The trailer starts with the gzip magic bytes followed by junk, after a complete stream.
    // Inflating stops at the end of the first stream and ignores what follows.
    QTest::newRow("bytes after the stream") << QByteArray("page") << QByteArray("\x1f\x8bjunk");
}

void TestCompression::inflateGzip()
{
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, trailer);
    QByteArray output;
    QVERIFY(inflate(gzip(data) + trailer, output));
    QCOMPARE(output, data);
    QVERIFY(logLines().isEmpty());
}

void TestCompression::inflaterRefuses_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("code");
    const QByteArray data = sample(50000, false);
    // -3 is zlib's Z_DATA_ERROR. A zlib wrapper, raw deflate and plain bytes all lack the gzip
    // header.
    QTest::newRow("zlib wrapper") << compressed(data, 15) << -3;
    QTest::newRow("raw deflate") << compressed(data, -15) << -3;
    QTest::newRow("not compressed") << data << -3;
    // A stream cut short ends the input before its end: the page is incomplete.
    const QByteArray whole = gzip(data);
    // -5 is zlib's Z_BUF_ERROR: the input runs out before the stream ends, so no more progress can
    // be made.
    QTest::newRow("truncated gzip") << whole.left(whole.size() / 2) << -5;
    QTest::newRow("gzip without its trailer") << whole.left(whole.size() - 4) << -5;
    // Noise barely compresses, so cutting at 30000 bytes lands inside the deflate data and not
    // only in its trailer.
    QTest::newRow("truncated noise") << gzip(sample(40000, true)).left(30000) << -5;
}

void TestCompression::inflaterRefuses()
{
    QFETCH(QByteArray, input);
    QFETCH(int, code);
    QByteArray output;
    QVERIFY(!inflate(input, output));
    // Each failure sends exactly one usage-log line carrying the zlib code.
    QCOMPARE(logLines(), QStringList{QStringLiteral("QVX: XUtility::inflater failed. inflate errcode = %1").arg(code)});
}

void TestCompression::emptyInputInflatesToNothing()
{
    QByteArray output;
    QVERIFY(inflate(QByteArray(), output));
    QVERIFY(output.isEmpty());
    // A default xsd__base64Binary with no bytes also inflates to nothing, and neither case sends a
    // request to the server.
    xsd__base64Binary none;
    QVERIFY(XUtility::inflater(none, output));
    QVERIFY(output.isEmpty());
    QVERIFY(m_Server.requests().isEmpty());
}

void TestCompression::inflaterAppends()
{
    // The inflater appends to what output already holds instead of replacing it.
    QByteArray output("head:");
    QVERIFY(inflate(gzip("tail"), output));
    QCOMPARE(output, QByteArray("head:tail"));
}

void TestCompression::pageUpToTheCeilingInflates()
{
    QByteArray output;
    // A page of exactly MaxInflatedPage bytes still inflates. One byte more fails in the next
    // test.
    QVERIFY(inflate(gzipOfZeros(XUtility::MaxInflatedPage), output));
    QCOMPARE(qint64(output.size()), XUtility::MaxInflatedPage);
    QVERIFY(logLines().isEmpty());
}

void TestCompression::pagePastTheCeilingFailsTheFetch()
{
    // One chunk of a file download whose page inflates to a byte more than the ceiling.
    const QByteArray page = gzipOfZeros(XUtility::MaxInflatedPage + 1);
    m_Server.enqueue(SoapEnvelope::answer("<downloadFileGZipResponse xmlns=\"" + SoapEnvelope::serviceNamespace()
                                          + "\"><downloadFileGZipResult>" + page.toBase64()
                                          + "</downloadFileGZipResult></downloadFileGZipResponse>"));
    QTemporaryDir folder;
    // The global endpoint points at the server only for the run and is cleared afterwards.
    g_ServiceEndpoint = m_Server.url();
    fileDownloader download(nullptr, QStringLiteral("Downloads/zeros.bin"), folder.filePath(QStringLiteral("zeros.bin")),
                            100000, QStringLiteral("Download"));
    download.run();
    g_ServiceEndpoint.clear();
    // The download fails because its only chunk cannot be inflated.
    QCOMPARE(download.m_Status, int(fileDownloader::StatusFailed));
    // The chunk request, then the usage-log line of the inflater.
    QCOMPARE(logLines(), (QStringList{QString(), QStringLiteral("QVX: XUtility::inflater failed. The page inflates to "
                                                                "more than 268435456 bytes.")}));
}

void TestCompression::deflateRoundTrip_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("short") << QByteArray("1,2,3,4,5");
    // Noise does not compress: the 1024-byte output doubles until it fits.
    QTest::newRow("larger than the first space") << sample(200000, true);
    QTest::newRow("compressible") << sample(300000, false);
}

void TestCompression::deflateRoundTrip()
{
    QFETCH(QByteArray, data);
    // The output starts with 1024 bytes of room. The deflater grows it when needed and trims it to
    // the stream.
    QByteArray output(1024, '\0');
    QVERIFY(XUtility::deflater(data, output));
    QVERIFY(output.startsWith("\x1f\x8b"));
    // Both rows over 100000 bytes need more than the starting 1024 bytes, so their output must
    // have grown.
    if (data.size() > 100000)
        QVERIFY(output.size() > 1024);
    // Trimmed to the stream: nothing follows its end.
    QCOMPARE(output, gzip(data));
    QByteArray back;
    QVERIFY(inflate(output, back));
    QCOMPARE(back, data);
    QVERIFY(logLines().isEmpty());
}

void TestCompression::deflateIntoNoSpaceFails()
{
    QByteArray output;
    // An empty output array gives the deflater no room to start from, and it reports failure.
    QVERIFY(!XUtility::deflater(QByteArray("cells"), output));
}

void TestCompression::streamedBlockEqualsQCompress_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("one byte") << QByteArray("x");
    QTest::newRow("short") << sample(1000, false);
    // Several of the device's pieces, compressible and not.
    QTest::newRow("many pieces") << sample(1500000, false);
    QTest::newRow("noise") << sample(600000, true);
}

void TestCompression::streamedBlockEqualsQCompress()
{
    QFETCH(QByteArray, data);
    // Written a few bytes at a time, as a record stream writes its fields.
    DeflateDevice device;
    // The fixed seed keeps the piece sizes, 1 to 40 bytes, the same on every run.
    QRandomGenerator random(7);
    for (int at = 0; at < data.size();) {
        const int piece = qMin(data.size() - at, 1 + int(random.bounded(40)));
        QCOMPARE(device.write(data.constData() + at, piece), qint64(piece));
        at += piece;
    }
    // finish returns the whole block, which must equal qCompress byte for byte: a four-byte
    // big-endian size followed by a zlib stream.
    QCOMPARE(device.finish(), qCompress(data));
    // Once finished, the device refuses further writes with -1.
    QCOMPARE(device.write("more", 4), qint64(-1));
}

void TestCompression::streamedBlockReadsBack_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("short") << sample(100, false);
    QTest::newRow("large") << sample(2000000, false);
    QTest::newRow("noise") << sample(300000, true);
}

void TestCompression::streamedBlockReadsBack()
{
    QFETCH(QByteArray, data);
    InflateDevice device(qCompress(data));
    QByteArray back;
    // The odd 777-byte piece size makes reads end at arbitrary points in the data.
    char piece[777];
    // read returns 0 or less at the end or on failure, which ends the loop.
    for (qint64 n; (n = device.read(piece, sizeof piece)) > 0;)
        back.append(piece, int(n));
    QCOMPARE(back, data);
    // Besides matching the data, the device must report that the whole block was read without
    // damage.
    QVERIFY(device.readsWhole());
    QVERIFY(!device.isDamaged());
}

void TestCompression::damagedBlockReadsAsDamaged_data()
{
    QTest::addColumn<QByteArray>("block");
    const QByteArray data = sample(50000, false);
    // Overwrites the four-byte size at the start of a qCompress block with a chosen value and
    // leaves the zlib stream intact.
    const auto claiming = [&data](quint32 size) {
        QByteArray block = qCompress(data);
        qToBigEndian(size, block.data());
        return block;
    };
    QTest::newRow("claims more than it holds") << claiming(quint32(data.size() + 1));
    QTest::newRow("claims less than it holds") << claiming(quint32(data.size() - 1));
    QTest::newRow("cut inside the stream") << qCompress(data).left(300);
    QTest::newRow("cut before the check sum") << qCompress(data).chopped(2);
    // Keeps a size header that claims 100 bytes but follows it with noise instead of a zlib
    // stream.
    QTest::newRow("no zlib stream") << claiming(100).left(4) + sample(100, true);
    // Two bytes, fewer than the four-byte size header.
    QTest::newRow("shorter than its size") << QByteArray("\0\1", 2);
}

void TestCompression::damagedBlockReadsAsDamaged()
{
    QFETCH(QByteArray, block);
    InflateDevice device(block);
    const QByteArray read = device.readAll();
    // Reading a damaged block never returns more than the 50000 bytes of the data, and the device
    // must not report it as read whole.
    QVERIFY(read.size() <= 50000);
    QVERIFY(!device.readsWhole());
}

QTEST_GUILESS_MAIN(TestCompression)
#include "tst_compression.moc"
