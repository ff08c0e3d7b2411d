#pragma once

#include <QList>
#include <QString>

#include <vtkSmartPointer.h>

class QDataStream;
class vtkTexture;

// Display parameters shared by the GeoTracker cleanup-site and permitted UST
// layers: symbol size, class visibility and the twelve site textures (six
// site types, then the same six for closed cases). Only the version, the
// symbol size, the class count and the visibility are stored in a project.
class GTParameters
{
public:
    static constexpr int SizeCount = 10;
    static constexpr int TextureCount = 12;
    static constexpr int DefaultClassCount = 10;

    GTParameters();
    GTParameters(const GTParameters&);
    GTParameters& operator=(const GTParameters&);
    virtual ~GTParameters();

    // Loads the twelve site images as textures.
    void loadTextures();
    // The stored block: version "1.00", symbol size, class count and the
    // visibility list (a short list is filled up with visible classes).
    void write(QDataStream& out);
    void read(QDataStream& in);

    QString version = QStringLiteral("1.00");
    int symbolSize = 3;                 // index into sizeTable
    int classCount = DefaultClassCount;
    double sizeTable[SizeCount] = { 1, 2, 4, 6, 8, 12, 24, 30, 36, 42 };
    QList<bool> classVisible;
    vtkSmartPointer<vtkTexture> siteTextures[TextureCount];
};
