/*
 * Turns a SpreadsheetBook into a BIFF8 workbook stream and wraps it in a compound file under the
 * stream name "Workbook". write builds each sheet's record stream first, which fills a shared
 * string table. It then builds the globals: fonts, number formats, XF records, BOUNDSHEET records
 * with placeholder positions, and SST/EXTSST. The sheets are appended after the globals, and each
 * BOUNDSHEET position is patched with its sheet's offset. A format's XF number is 16 plus its book
 * index, so the XF records must be written in that same order; a null format uses XF 15.
 */
#include "platform/XlsBookWriter.h"

#include "platform/CompoundFileWriter.h"
#include "platform/SpreadsheetBook.h"

#include <QHash>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {

// Record identifiers.
enum : quint16 {
    BOF = 0x0809,
    EOF_ = 0x000A,
    CODEPAGE = 0x0042,
    WINDOW1 = 0x003D,
    DATEMODE = 0x0022,
    FONT = 0x0031,
    FORMAT = 0x041E,
    XF = 0x00E0,
    STYLE = 0x0293,
    BOUNDSHEET = 0x0085,
    SST = 0x00FC,
    CONTINUE = 0x003C,
    EXTSST = 0x00FF,
    COLINFO = 0x007D,
    DIMENSIONS = 0x0200,
    WINDOW2 = 0x023E,
    LABELSST = 0x00FD,
    NUMBER = 0x0203,
    MERGEDCELLS = 0x00E5,
};

// This is the largest payload of one record; the shared strings carry longer content on in
// CONTINUE records.
const int MaxRecordData = 8224;
const int FirstFormatXf = 16;   // XF 0..14 are style XFs, 15 the default cell XF
const int DefaultCellXf = 15;
const quint8 AutomaticForeground = 0x40;
const quint8 AutomaticBackground = 0x41;

// Little-endian byte building.
struct Bytes {
    // The buffer only grows, so size() is the offset where the next value will land, and the SST
    // and sheet position bookkeeping rely on that.
    QByteArray data;

    void u8(quint8 v) { data.append(char(v)); }
    void u16(quint16 v)
    {
        char b[2];
        qToLittleEndian(v, b);
        data.append(b, 2);
    }
    void u32(quint32 v)
    {
        char b[4];
        qToLittleEndian(v, b);
        data.append(b, 4);
    }
    void f64(double v)
    {
        // The value is copied through memcpy to get its bit pattern without type punning, then
        // stored low byte first on any host.
        quint64 bits;
        std::memcpy(&bits, &v, sizeof bits);
        char b[8];
        qToLittleEndian(bits, b);
        data.append(b, 8);
    }
    int size() const { return data.size(); }
};

bool isCompressible(const QString& text)
{
    // Returns true when every UTF-16 unit fits in one byte, so the string can be stored one byte
    // per character with option flag 0; an empty string counts as compressible.
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x100; });
}

void characters(Bytes& out, const QString& text, bool compressed)
{
    for (QChar c : text) {
        if (compressed)
            out.u8(quint8(c.unicode()));
        else
            out.u16(c.unicode());
    }
}

// A unicode string with a one-byte (names) or two-byte (formats) length.
void unicodeString(Bytes& out, const QString& text, bool longLength)
{
    const bool compressed = isCompressible(text);
    // The length counts UTF-16 units, not bytes: "Arial" writes 5, then flag 0, then five bytes.
    if (longLength)
        out.u16(quint16(text.size()));
    else
        out.u8(quint8(text.size()));
    out.u8(compressed ? 0 : 1);
    characters(out, text, compressed);
}

void record(Bytes& out, quint16 id, const Bytes& payload)
{
    out.u16(id);
    // The payload length is written as 16 bits, so a larger payload would wrap; the shared strings
    // split their data to stay within MaxRecordData.
    out.u16(quint16(payload.size()));
    out.data.append(payload.data);
}

Bytes bof(quint16 kind)
{
    Bytes b;
    b.u16(0x0600); // BIFF8
    b.u16(kind);
    b.u16(0x0DBB); // build
    b.u16(0x07CC); // year
    b.u32(0);      // file history
    b.u32(0x06);   // lowest version that can read all records
    return b;
}

Bytes font(const SpreadsheetFont& f)
{
    Bytes b;
    // Heights are stored as points times 20, so an 11-point font gives 220.
    b.u16(quint16(f.size() * 20));
    b.u16(f.bold() ? 0x0001 : 0x0000); // bit 0 repeats the bold weight for older readers
    b.u16(quint16(f.color()));
    b.u16(f.bold() ? 700 : 400);
    b.u16(0); // no escapement
    b.u8(0);  // no underline
    b.u8(0);  // family
    b.u8(0);  // character set
    b.u8(0);
    unicodeString(b, f.name(), false);
    return b;
}

Bytes styleXf()
{
    Bytes b;
    b.u16(0);      // font
    b.u16(0);      // number format
    b.u16(0xFFF5); // locked, style XF, no parent
    b.u8(0x20);    // general, bottom
    b.u8(0);
    b.u8(0);
    b.u8(0);       // every attribute from this style
    b.u32(0);
    b.u32(0);
    b.u16(quint16(AutomaticForeground | (AutomaticBackground << 7)));
    return b;
}

Bytes cellXf(const SpreadsheetBook& book, const SpreadsheetFormat* format)
{
    int fontIndex = 0;
    // setFont only accepts fonts the same book owns, so the search finds the font and the result
    // is at least 5.
    if (format && format->font()) {
        // Font records are numbered 0..3, then from 5 on: index 4 does not exist.
        fontIndex = 5 + book.fontIndex(format->font());
    }
    Bytes b;
    b.u16(quint16(fontIndex));
    b.u16(quint16(format ? format->numFormat() : 0));
    b.u16(0x0001); // locked cell XF, parent style XF 0
    const int alignH = format ? int(format->alignH()) : 0;
    // A null format gets alignment 2, the bottom value of AlignV, which matches a new format's
    // default.
    const int alignV = format ? int(format->alignV()) : 2;
    const bool wrap = format && format->wrap();
    // Example: centred (2), wrapped and vertically centred (1) gives 2 | 0x08 | 0x10 = 0x1A.
    b.u8(quint8(alignH | (wrap ? 0x08 : 0) | (alignV << 4)));
    b.u8(0);    // rotation
    b.u8(0);    // indent, shrink, reading order
    b.u8(format ? 0xFC : 0x00); // this XF carries its own number format, font, alignment, border, fill, protection
    const bool thin = format && format->border() == SpreadsheetFormat::BorderThin;
    quint32 border1 = 0;
    quint32 border2 = 0;
    if (thin) {
        // Sets the four 4-bit line style fields to 1, matching BorderThin, and their colour fields
        // to the automatic foreground.
        border1 = 0x1 | (0x1 << 4) | (0x1 << 8) | (0x1 << 12)
            | (quint32(AutomaticForeground) << 16) | (quint32(AutomaticForeground) << 23);
        border2 = quint32(AutomaticForeground) | (quint32(AutomaticForeground) << 7);
    }
    quint16 fillColours = quint16(AutomaticForeground | (AutomaticBackground << 7));
    if (format && format->fillPattern() == SpreadsheetFormat::FillSolid) {
        border2 |= quint32(1) << 26;
        // A solid fill uses the format's palette colour as the pattern foreground, and that colour
        // stays at its default of 64 if setPatternForegroundColor was never called.
        fillColours = quint16(format->patternForegroundColor() | (AutomaticBackground << 7));
    }
    b.u32(border1);
    b.u32(border2);
    b.u16(fillColours);
    return b;
}

struct StringTable {
    QHash<QString, quint32> ids;
    QStringList strings;
    quint32 references = 0;

    // Counts every reference but stores each distinct text once: "a", "b", "a" gives ids 0, 1, 0,
    // three references and two strings.
    quint32 id(const QString& text)
    {
        ++references;
        auto found = ids.constFind(text);
        if (found != ids.cend())
            return found.value();
        const quint32 id = quint32(strings.size());
        ids.insert(text, id);
        strings.append(text);
        return id;
    }
};

// Appends SST and its CONTINUE records to the globals, then EXTSST, the index
// of every dsst-th string by its stream position.
void sharedStrings(Bytes& globals, const StringTable& table)
{
    const int count = table.strings.size();
    // There is one EXTSST entry per bucket of strings, with never fewer than 8 strings per bucket:
    // 100 strings give 8 per bucket, and 2000 give 2000/128+1 = 16.
    const int perBucket = std::max(8, count / 128 + 1);

    QList<Bytes> records;
    QList<QPair<int, int>> bucketStarts; // record index, offset in the record's data
    Bytes current;
    // The first record starts with the total reference count and the distinct string count, both
    // gathered while sheetStream ran.
    current.u32(table.references);
    current.u32(quint32(count));
    for (int i = 0; i < count; ++i) {
        const QString& text = table.strings[i];
        const bool compressed = isCompressible(text);
        const int charSize = compressed ? 1 : 2;
        // A string's 3-byte header and its first character must share a record, so a string that
        // can't start here opens a new CONTINUE record; an empty string needs only the header.
        if (current.size() + 3 + (text.isEmpty() ? 0 : charSize) > MaxRecordData) {
            records.append(current);
            current = Bytes();
        }
        if (i % perBucket == 0)
            bucketStarts.append({ records.size(), current.size() });
        current.u16(quint16(text.size()));
        current.u8(compressed ? 0 : 1);
        int done = 0;
        while (done < text.size()) {
            // Only whole characters fit: with one byte left and two-byte characters, room is 0 and
            // the record is closed.
            const int room = (MaxRecordData - current.size()) / charSize;
            if (room == 0) {
                // A string continued in the next record starts it with its option byte.
                records.append(current);
                current = Bytes();
                current.u8(compressed ? 0 : 1);
                continue;
            }
            const int n = std::min(room, text.size() - done);
            characters(current, text.mid(done, n), compressed);
            done += n;
        }
    }
    // The last record is always appended, so a book with no text still gets an SST holding just
    // the two counts.
    records.append(current);

    QList<int> recordStarts;
    for (int r = 0; r < records.size(); ++r) {
        // This is the record's absolute offset in globals; because globals begin the stream, it is
        // also the stream position.
        recordStarts.append(globals.size());
        record(globals, r == 0 ? SST : CONTINUE, records[r]);
    }

    Bytes ext;
    ext.u16(quint16(perBucket));
    for (const auto& start : bucketStarts) {
        // The entry holds the stream position of the string header, which is the record offset
        // plus the 4-byte record header plus its offset in the data; the second field is the
        // offset within the record.
        ext.u32(quint32(recordStarts[start.first] + 4 + start.second));
        ext.u16(quint16(4 + start.second));
        ext.u16(0);
    }
    record(globals, EXTSST, ext);
}

Bytes sheetStream(const SpreadsheetBook& book, int index, StringTable& strings,
    const QHash<const SpreadsheetFormat*, int>& xfs)
{
    const SpreadsheetSheet& sheet = *book.sheet(index);
    auto xfOf = [&](const SpreadsheetFormat* format) { return quint16(format ? xfs.value(format) : DefaultCellXf); };

    Bytes out;
    record(out, BOF, bof(0x0010));

    for (const SpreadsheetSheet::Column& col : sheet.columns()) {
        Bytes b;
        b.u16(quint16(col.first));
        b.u16(quint16(col.last));
        // Width is stored in 1/256 of a character: a width of 10 gives 2560, and the 255 limit in
        // setCol keeps 65280 within 16 bits.
        b.u16(quint16(qRound(col.width * 256)));
        b.u16(xfOf(col.format));
        b.u16(col.hidden ? 0x0001 : 0x0000);
        b.u16(0);
        record(out, COLINFO, b);
    }

    const auto& rows = sheet.rows();
    Bytes dims;
    if (rows.isEmpty()) {
        dims.u32(0);
        dims.u32(0);
        dims.u16(0);
        dims.u16(0);
    } else {
        // Starting at 255, the highest Xls column, lets the minimum fall to the leftmost used
        // column of any row; no row in the map is empty, because cells are only ever added.
        int firstCol = 255;
        int lastCol = 0;
        for (const auto& row : rows) {
            firstCol = std::min(firstCol, row.firstKey());
            lastCol = std::max(lastCol, row.lastKey());
        }
        dims.u32(quint32(rows.firstKey()));
        // The row and column ends are one past the last used index: cells in rows 2..5 give 2 and
        // 6.
        dims.u32(quint32(rows.lastKey() + 1));
        dims.u16(quint16(firstCol));
        dims.u16(quint16(lastCol + 1));
    }
    dims.u16(0);
    record(out, DIMENSIONS, dims);

    // QMap iteration yields rows, then the columns within each row, in ascending order.
    for (auto row = rows.cbegin(); row != rows.cend(); ++row) {
        for (auto cell = row->cbegin(); cell != row->cend(); ++cell) {
            Bytes b;
            b.u16(quint16(row.key()));
            b.u16(quint16(cell.key()));
            b.u16(xfOf(cell->format));
            if (cell->isText) {
                b.u32(strings.id(cell->text));
                record(out, LABELSST, b);
            } else {
                b.f64(cell->number);
                record(out, NUMBER, b);
            }
        }
    }

    Bytes window;
    window.u16(index == 0 ? 0x06B6 : 0x00B6); // grid, headers, zeros, outline; the first sheet selected and shown
    window.u16(0);
    window.u16(0);
    window.u16(AutomaticForeground);
    window.u16(0);
    window.u16(0);
    window.u16(0);
    window.u32(0);
    record(out, WINDOW2, window);

    const QList<SpreadsheetSheet::Range>& merges = sheet.merges();
    // Each range takes 8 bytes after the 2-byte count, so 1026 ranges give 8210 bytes, which is
    // within MaxRecordData.
    const int perRecord = 1026;
    for (int start = 0; start < merges.size(); start += perRecord) {
        const int n = std::min(perRecord, merges.size() - start);
        Bytes b;
        b.u16(quint16(n));
        for (int i = start; i < start + n; ++i) {
            b.u16(quint16(merges[i].rowFirst));
            b.u16(quint16(merges[i].rowLast));
            b.u16(quint16(merges[i].colFirst));
            b.u16(quint16(merges[i].colLast));
        }
        record(out, MERGEDCELLS, b);
    }

    record(out, EOF_, Bytes());
    return out;
}

} // namespace

QByteArray XlsBookWriter::write(const SpreadsheetBook& book, QString* error)
{
    QHash<const SpreadsheetFormat*, int> xfs;
    for (int i = 0; i < book.formatCount(); ++i)
        xfs.insert(book.format(i), FirstFormatXf + i);
    // The check runs before any bytes are built: with 16 XFs reserved, up to 4034 formats pass.
    if (FirstFormatXf + book.formatCount() > 4050) {
        *error = QStringLiteral("too many cell formats for the Excel 97-2003 format");
        return QByteArray();
    }

    // The sheets first: their cells fill the shared string table.
    StringTable strings;
    QList<Bytes> sheets;
    for (int i = 0; i < book.sheetCount(); ++i)
        sheets.append(sheetStream(book, i, strings, xfs));

    Bytes globals;
    record(globals, BOF, bof(0x0005));
    Bytes codepage;
    codepage.u16(1200); // UTF-16
    record(globals, CODEPAGE, codepage);
    Bytes window;
    window.u16(0x0168);
    window.u16(0x001E);
    window.u16(0x3A5C);
    window.u16(0x2328);
    window.u16(0x0038); // horizontal and vertical scroll bars, sheet tabs
    window.u16(0);      // active sheet
    window.u16(0);      // first visible tab
    window.u16(1);      // selected sheets
    window.u16(0x0258); // tab bar width
    record(globals, WINDOW1, window);
    Bytes dateMode;
    dateMode.u16(0); // dates count from 1900
    record(globals, DATEMODE, dateMode);

    // Four copies of the default font fill the first font slots, so an XF without a font of its
    // own points at slot 0.
    for (int i = 0; i < 4; ++i)
        record(globals, FONT, font(book.defaultFont()));
    for (int i = 0; i < book.fontCount(); ++i)
        record(globals, FONT, font(*book.font(i)));

    const QMap<int, QString>& custom = book.customNumFormats();
    // Custom formats go out in id order, from 164 upward, each with a two-byte length.
    for (auto it = custom.cbegin(); it != custom.cend(); ++it) {
        Bytes b;
        b.u16(quint16(it.key()));
        unicodeString(b, it.value(), true);
        record(globals, FORMAT, b);
    }

    for (int i = 0; i < DefaultCellXf; ++i)
        record(globals, XF, styleXf());
    record(globals, XF, cellXf(book, nullptr));
    for (int i = 0; i < book.formatCount(); ++i)
        record(globals, XF, cellXf(book, book.format(i)));

    Bytes style;
    style.u16(0x8000); // built-in style of XF 0
    style.u8(0);       // "Normal"
    style.u8(0xFF);
    record(globals, STYLE, style);

    // Sheet positions are patched in once the size of the globals is known.
    QList<int> positionFields;
    for (int i = 0; i < book.sheetCount(); ++i) {
        Bytes b;
        b.u32(0);
        b.u8(0); // visible
        b.u8(0); // worksheet
        unicodeString(b, book.sheet(i)->name(), false);
        // This is the position of the placeholder u32, just past the 4-byte header of the record
        // about to be appended.
        positionFields.append(globals.size() + 4);
        record(globals, BOUNDSHEET, b);
    }

    sharedStrings(globals, strings);
    record(globals, EOF_, Bytes());

    QByteArray stream = globals.data;
    for (int i = 0; i < sheets.size(); ++i) {
        // Before this sheet is appended, the stream size is the offset where its BOF will start.
        qToLittleEndian(quint32(stream.size()), stream.data() + positionFields[i]);
        stream.append(sheets[i].data);
    }
    // The container keeps only streams of at least the mini-stream cut-off in
    // regular sectors; readers stop at the last sheet's end-of-file record.
    if (stream.size() < CompoundFileWriter::MiniStreamCutoff)
        stream.append(QByteArray(CompoundFileWriter::MiniStreamCutoff - stream.size(), '\0'));

    const QByteArray file = CompoundFileWriter::write(QStringLiteral("Workbook"), stream);
    // An empty container result reaches save as an empty array, which is its failure signal.
    if (file.isEmpty())
        *error = QStringLiteral("can't build the Excel 97-2003 container");
    return file;
}
