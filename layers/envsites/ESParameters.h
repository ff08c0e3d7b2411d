#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <vtkSmartPointer.h>

class vtkTexture;

// Display parameters of an EnviroStor layer: symbol size, the thirteen
// site classes with their names, colours and visibility, and the texture of
// the hazardous-waste glyph. Only the version, the symbol size and the
// visibility are stored in a project; the rest is rebuilt here.
class ESParameters
{
public:
    static constexpr int ClassCount = 13;
    static constexpr int OthersClass = 12;
    static constexpr int SizeCount = 10;
    static constexpr int ClassSlots = 20;

    ESParameters();
    ESParameters(const ESParameters&);
    ESParameters& operator=(const ESParameters&);
    virtual ~ESParameters();

    // Names and colours of the classes 0..12, then the glyph's texture.
    void setDefaultClasses();
    // The first class whose name equals the site type exactly; 12
    // ("Others") for any other text, the empty one included.
    int classOfSiteType(const QString& siteType) const;

    QString version = QStringLiteral("1.00");
    int symbolSize = 3;                 // index into sizeTable
    double sizeTable[SizeCount] = { 1, 2, 4, 6, 8, 12, 24, 30, 36, 42 };
    QList<bool> classVisible;
    QColor classColor[ClassSlots];
    QString className[ClassSlots];
    vtkSmartPointer<vtkTexture> hazWasteTexture;
};
