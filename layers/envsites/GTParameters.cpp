// The GeoTracker site classes and the textures of the six site types, open
// and closed.
#include "layers/envsites/GTParameters.h"

#include "app/XUtility.h"
#include "layers/envsites/ZEnvSiteData.h"

#include <QDataStream>

#include <QImage>

#include <vtkTexture.h>

GTParameters::GTParameters()
{
    // One visible flag per class (ten by default) is set before the textures are loaded.
    for (int i = 0; i < classCount; ++i)
        classVisible.append(true);
    loadTextures();
}

// The defaulted copy copies the smart pointers, so copies share the same texture objects.
GTParameters::GTParameters(const GTParameters&) = default;
GTParameters& GTParameters::operator=(const GTParameters&) = default;
GTParameters::~GTParameters() = default;

void GTParameters::loadTextures()
{
    // Six open site types first, then the same six types for closed cases in the same order, so
    // the closed texture of a type sits six entries after its open one.
    static const char* const images[TextureCount] = {
        ":/images/GeoTracker/landdisposal.png", ":/images/GeoTracker/militaryPrivatizedSite.png",
        ":/images/GeoTracker/militaryUSTSite.png", ":/images/GeoTracker/militaryCleanUpSite.png",
        ":/images/GeoTracker/other.png", ":/images/GeoTracker/lust.png",
        ":/images/GeoTracker/x_landdisposal.png", ":/images/GeoTracker/x_militaryPrivatizedSite.png",
        ":/images/GeoTracker/x_militaryUSTSite.png", ":/images/GeoTracker/x_militaryCleanUpSite.png",
        ":/images/GeoTracker/x_other.png", ":/images/GeoTracker/x_lust.png",
    };
    for (int i = 0; i < TextureCount; ++i)
        siteTextures[i].TakeReference(XUtility::imageToTexture(QImage(QLatin1String(images[i]))));
}

void GTParameters::write(QDataStream& out)
{
    // The version is reset to "1.00" before writing, whatever was read earlier; the counts go out
    // as qint32 so their size is fixed.
    version = QStringLiteral("1.00");
    out << version << qint32(symbolSize) << qint32(classCount) << classVisible;
}

void GTParameters::read(QDataStream& in)
{
    // The fields are read in the order write puts them, the integers through a qint32.
    qint32 value = 0;
    in >> version >> value;
    symbolSize = value;
    in >> value;
    classCount = value;
    // The visibility list is read with the default class count passed along.
    ZEnvSiteData::readVisibility(in, classVisible, DefaultClassCount);
}
