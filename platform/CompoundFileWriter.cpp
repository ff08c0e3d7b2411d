/*
 * Builds an entire compound file in memory, holding one stream. write first finds, by fixed-point
 * iteration, how many FAT and DIFAT sectors the file needs. It then fills a FAT that chains the
 * stream sectors and marks the directory, FAT and DIFAT sectors. Next it lays out the header, the
 * stream, one directory sector (root, stream entry and two empty entries), the FAT and the DIFAT
 * chain in one zero-filled buffer.
 */
#include "platform/CompoundFileWriter.h"

#include <QtEndian>
#include <QVector>

namespace {

const quint32 FreeSector = 0xFFFFFFFF;
const quint32 EndOfChain = 0xFFFFFFFE;
const quint32 FatSector = 0xFFFFFFFD;
const quint32 DifatSector = 0xFFFFFFFC;
const quint32 NoStream = 0xFFFFFFFF;
const int HeaderDifatEntries = 109;
// 512 / 4 = 128 four-byte entries per sector.
const int EntriesPerSector = CompoundFileWriter::SectorSize / 4;

void put16(QByteArray& out, int offset, quint16 value)
{
    qToLittleEndian(value, out.data() + offset);
}

void put32(QByteArray& out, int offset, quint32 value)
{
    qToLittleEndian(value, out.data() + offset);
}

// A 128-byte directory entry.
QByteArray directoryEntry(const QString& name, quint8 type, quint32 child, quint32 start, quint32 size)
{
    // The entry starts zero-filled, so every field not set below stays zero.
    QByteArray entry(128, '\0');
    if (!name.isEmpty()) {
        // The name is stored as UTF-16 little-endian code units. The length field counts bytes
        // including a terminating null, so "Root Entry" (10 characters) stores 22.
        for (int i = 0; i < name.size(); ++i)
            put16(entry, 2 * i, name.at(i).unicode());
        put16(entry, 64, quint16(2 * (name.size() + 1)));
    }
    // The callers pass 5 for the root, 2 for the stream and 0 for the empty slots.
    entry[66] = char(type);
    if (type != 0)
        entry[67] = 1; // black in the red-black tree
    // The left and right siblings are always none. The root reaches the stream only through its
    // child field.
    put32(entry, 68, NoStream);
    put32(entry, 72, NoStream);
    put32(entry, 76, child);
    put32(entry, 116, start);
    put32(entry, 120, size);
    return entry;
}

} // namespace

QByteArray CompoundFileWriter::write(const QString& streamName, const QByteArray& stream)
{
    // The name field is 64 bytes, so at most 31 UTF-16 characters plus the terminator fit.
    if (stream.size() < MiniStreamCutoff || streamName.isEmpty() || streamName.size() > 31)
        return QByteArray();

    // Sector layout: the stream, one directory sector, the FAT sectors, then
    // the DIFAT sectors that list the FAT sectors beyond the header's 109.
    const quint32 streamSectors = quint32((stream.size() + SectorSize - 1) / SectorSize);
    const quint32 dataSectors = streamSectors + 1;
    quint32 fatSectors = 0;
    quint32 difatSectors = 0;
    // The FAT must also cover its own sectors and the DIFAT sectors, so counts are recomputed
    // until they stop changing. Example: a 4096-byte stream needs 8 sectors, plus 1 directory
    // sector makes 9. The first pass needs 1 FAT sector; the second pass has 10 sectors in total
    // and still needs 1, so the loop ends.
    for (;;) {
        const quint32 total = dataSectors + fatSectors + difatSectors;
        const quint32 neededFat = (total + EntriesPerSector - 1) / EntriesPerSector;
        // Each DIFAT sector lists 127 FAT sectors (128 minus one link). This rounds up the FAT
        // sectors beyond the header's 109.
        const quint32 neededDifat = neededFat > HeaderDifatEntries
            ? (neededFat - HeaderDifatEntries + EntriesPerSector - 2) / (EntriesPerSector - 1)
            : 0;
        if (neededFat == fatSectors && neededDifat == difatSectors)
            break;
        fatSectors = neededFat;
        difatSectors = neededDifat;
    }
    const quint32 directorySector = streamSectors;
    const quint32 firstFat = dataSectors;
    const quint32 firstDifat = firstFat + fatSectors;
    const quint32 totalSectors = firstDifat + difatSectors;

    QVector<quint32> fat(int(fatSectors * EntriesPerSector), FreeSector);
    for (quint32 s = 0; s < streamSectors; ++s)
        fat[int(s)] = s + 1 < streamSectors ? s + 1 : EndOfChain;
    fat[int(directorySector)] = EndOfChain;
    for (quint32 s = 0; s < fatSectors; ++s)
        fat[int(firstFat + s)] = FatSector;
    for (quint32 s = 0; s < difatSectors; ++s)
        fat[int(firstDifat + s)] = DifatSector;

    // The header fills the first 512 bytes, hence one sector more than totalSectors. The 4096-byte
    // example becomes 11 × 512 = 5632 bytes.
    QByteArray out(int(SectorSize * (1 + totalSectors)), '\0');

    // Header.
    static const unsigned char signature[] = { 0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1 };
    memcpy(out.data(), signature, sizeof signature);
    put16(out, 24, 0x003E); // minor version
    put16(out, 26, 0x0003); // major version
    put16(out, 28, 0xFFFE); // little-endian
    put16(out, 30, 9);      // sector size 2^9
    put16(out, 32, 6);      // mini sector size 2^6
    put32(out, 44, fatSectors);
    put32(out, 48, directorySector);
    put32(out, 56, MiniStreamCutoff);
    put32(out, 60, EndOfChain); // no mini FAT
    put32(out, 64, 0);
    // The first DIFAT sector, or end of chain when the header alone lists every FAT sector.
    put32(out, 68, difatSectors ? firstDifat : EndOfChain);
    put32(out, 72, difatSectors);
    // The header lists the first 109 FAT sectors; unused slots are marked free.
    for (int i = 0; i < HeaderDifatEntries; ++i)
        put32(out, 76 + 4 * i, quint32(i) < fatSectors ? firstFat + quint32(i) : FreeSector);

    // Sector n starts after the header: sector 0 at byte 512, sector 8 at byte 4608.
    auto sectorOffset = [](quint32 sector) { return int(SectorSize * (sector + 1)); };

    // The tail of the last stream sector past the stream's end stays zero.
    memcpy(out.data() + sectorOffset(0), stream.constData(), size_t(stream.size()));

    const int dir = sectorOffset(directorySector);
    // Child 1 is the stream entry that follows. Start and size stay empty because no mini stream
    // exists.
    const QByteArray root = directoryEntry(QStringLiteral("Root Entry"), 5, 1, EndOfChain, 0);
    const QByteArray entry = directoryEntry(streamName, 2, NoStream, 0, quint32(stream.size()));
    memcpy(out.data() + dir, root.constData(), 128);
    memcpy(out.data() + dir + 128, entry.constData(), 128);
    // A 512-byte directory sector holds four 128-byte entries. The last two are written as empty
    // entries, whose sibling and child fields are not zero.
    for (int i = 2; i < 4; ++i) {
        const QByteArray unused = directoryEntry(QString(), 0, NoStream, 0, 0);
        memcpy(out.data() + dir + 128 * i, unused.constData(), 128);
    }

    // The FAT sectors are consecutive, so the table is written as one run starting at the first
    // FAT sector.
    for (int i = 0; i < fat.size(); ++i)
        put32(out, sectorOffset(firstFat) + 4 * i, fat[i]);

    // Each DIFAT sector lists 127 FAT sectors and links to the next one.
    quint32 listed = HeaderDifatEntries;
    // listed continues from 109, so DIFAT sector d lists FAT sectors 109 + 127d onward, marking
    // free any slot past the last one.
    for (quint32 d = 0; d < difatSectors; ++d) {
        const int base = sectorOffset(firstDifat + d);
        for (int i = 0; i < EntriesPerSector - 1; ++i, ++listed)
            put32(out, base + 4 * i, listed < fatSectors ? firstFat + listed : FreeSector);
        // The last entry of each DIFAT sector links to the next one; the final sector ends the
        // chain.
        put32(out, base + 4 * (EntriesPerSector - 1), d + 1 < difatSectors ? firstDifat + d + 1 : EndOfChain);
    }
    return out;
}
