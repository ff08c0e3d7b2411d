/*
 * Packs cell indices into the compressed block a grid request carries and reads them back from an
 * inflated block. Both sides use the same four-byte little-endian layout, so cells undoes block
 * once the data is inflated.
 */
#include "layers/grids/GridCellIndex.h"

#include "app/XUtility.h"

#include <QtEndian>

namespace {
// The first space the compressed block is written into; it grows when the block needs more.
constexpr int GridCellIndexFirstSpace = 1024;
}

QByteArray GridCellIndex::block(const QList<int>& cells)
{
    // Cells 5 and 256 become the eight bytes 05 00 00 00 00 01 00 00.
    QByteArray plain(cells.size() * 4, Qt::Uninitialized);
    uchar* at = reinterpret_cast<uchar*>(plain.data());
    for (int cell : cells) {
        qToLittleEndian(qint32(cell), at);
        at += 4;
    }
    QByteArray compressed(GridCellIndexFirstSpace, '\0');
    if (!XUtility::deflater(plain, compressed))
        return QByteArray();
    return compressed;
}

bool GridCellIndex::cells(const QByteArray& inflated, QList<int>& cells)
{
    cells.clear();
    if (inflated.size() % 4 != 0)
        return false;
    const uchar* at = reinterpret_cast<const uchar*>(inflated.constData());
    cells.reserve(inflated.size() / 4);
    for (int i = 0; i < inflated.size(); i += 4)
        cells.append(qFromLittleEndian<qint32>(at + i));
    return true;
}
