// The EnviroStor site classes: names, colours, visibility and the glyph of
// hazardous-waste facilities.
#include "layers/envsites/ESParameters.h"

#include "app/XUtility.h"

#include <vtkTexture.h>

// The visibility list starts empty, so it is filled with exactly ClassCount (13) entries, all
// true, before setDefaultClasses fills names and colours; slots 13 to 19 of the name and colour
// arrays keep their defaults.
ESParameters::ESParameters()
{
    for (int i = 0; i < ClassCount; ++i)
        classVisible.append(true);
    setDefaultClasses();
}

ESParameters::ESParameters(const ESParameters&) = default;
ESParameters& ESParameters::operator=(const ESParameters&) = default;
ESParameters::~ESParameters() = default;

// Overwrites the names and colours of classes 0 to 12 and leaves visibility alone, so it can run
// again later. TakeReference adopts the texture reference that loadTexture hands back without
// adding another one.
void ESParameters::setDefaultClasses()
{
    // The row order fixes the class indices: row 11 is the hazardous-waste facility and row 12
    // must stay "Others" to match OthersClass.
    static const struct
    {
        const char* name;
        QColor color;
    } classes[ClassCount] = {
        { "Border Zone / Haz Waste Evaluation", QColor(255, 128, 128) },
        { "Corrective Action", QColor(163, 49, 191) },
        { "Evaluation", QColor(48, 252, 46) },
        { "Federal Superfund", QColor(252, 48, 46) },
        { "Historical", QColor(Qt::gray) },
        { "Military Evaluation", QColor(50, 48, 29) },
        { "School Cleanup", QColor(252, 252, 46) },
        { "School Investigation", QColor(64, 255, 64) },
        { "State Response", QColor(0, 0, 255) },
        { "Tiered Permit", QColor(253, 253, 252) },
        { "Voluntary Cleanup", QColor(246, 142, 38) },
        { "Hazardous Waste Facility", QColor(128, 0, 0) },
        { "Others", QColor(255, 0, 255) },
    };
    for (int i = 0; i < ClassCount; ++i) {
        className[i] = QLatin1String(classes[i].name);
        classColor[i] = classes[i].color;
    }
    hazWasteTexture.TakeReference(XUtility::loadTexture(QStringLiteral(":/images/GeoTracker/DTSCHazWastePermit.png")));
}

// Compares exactly and case-sensitively against classes 0 to 11 in order. For example, "Federal
// Superfund" gives 3, while "federal superfund" matches nothing and falls through to 12.
int ESParameters::classOfSiteType(const QString& siteType) const
{
    // The loop stops before OthersClass, so the text "Others" itself still reaches 12 through the
    // fall-through.
    for (int i = 0; i < OthersClass; ++i) {
        if (className[i] == siteType)
            return i;
    }
    return OthersClass;
}
