#pragma once

#include <QList>
#include <QString>

class QDataStream;
class vtkTexture;

// The display parameters of a weather-station collection: the symbol size and one visibility flag
// and one symbol texture per position in the collection's network list. Positions beyond the
// flags read as visible; a position without a picture of its own is drawn with the station icon
// that its legend row shows, never as a blank square.
class CDParameters
{
public:
    static constexpr int SymbolSizeCount = 10;
    static constexpr int TextureCount = 12;

    // Makes the textures of the first four networks and the station icon from the program's images.
    CDParameters();
    ~CDParameters();
    CDParameters(const CDParameters&) = delete;
    CDParameters& operator=(const CDParameters&) = delete;

    // Sets the version to "1.00" and writes the version, size index, network count and flags.
    void write(QDataStream& out);
    // Reads the same fields; the version is kept, not checked. A flag list whose read fails is left
    // empty.
    void read(QDataStream& in);

    // The network's flag; true for a position without one.
    bool isNetworkVisible(int position) const;
    // The network's texture (owned here): its own picture, else the station icon; null for a
    // negative position.
    vtkTexture* networkTexture(int position) const;
    // The resource path of the network's picture, shared by the map symbols and the legend rows.
    static QString networkImage(int position);

    QString m_Version = QStringLiteral("1.00");
    int m_SymbolSizeIndex = 3;
    int m_NetworkCount = 10;
    double m_SymbolSizes[SymbolSizeCount] = { 1, 2, 4, 6, 8, 12, 24, 30, 36, 42 };
    QList<bool> m_NetworkVisible;
    vtkTexture* m_NetworkTextures[TextureCount] = {};
    vtkTexture* m_StationTexture = nullptr;
};
