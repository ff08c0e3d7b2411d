// The well collection's texts shared by its Piper dialogs, plot titles and
// major-ion sheets.
#include "layers/chemistry/WellPiperRecords.h"

#include "layers/wells/WellExportBook.h"
#include "layers/wells/ZStationData.h"
#include "service/WellData.h"

QString WellPiperRecords::aliasSourceName(const ZStationData& data)
{
    // Looks up the name for the collection's current alias source ID.
    return WellExportBook::aliasSourceName(data.m_FilterOptions.m_AliasSourceID);
}

QString WellPiperRecords::alias(const ZStationData& data, const QString& wellID)
{
    // value() gives an empty string for a well without an alias, so the result is empty.
    return data.m_AliasList.m_IDToName.value(wellID).simplified();
}

QString WellPiperRecords::dataLabel(const ZStationData& data, const QString& wellID)
{
    // A well missing from m_Wells yields a default-constructed entry, whose name is treated like
    // any other.
    const QString name = data.m_Wells.value(ZStationData::wellKey(wellID)).WellName.simplified();
    // The comparison is made in lower case, so "NA", "Na" and "na" all count as no name.
    const QString namePart = name.isEmpty() || name.toLower() == QLatin1String("na")
        ? QString()
        : QStringLiteral("Well Name = [") + name + QStringLiteral("]");
    const QString wellAlias = alias(data, wellID);
    const QString aliasPart =
        wellAlias.isEmpty() ? QString() : aliasSourceName(data) + QStringLiteral(" = [") + wellAlias + QStringLiteral("]");
    // Empty parts still leave their blanks. Example: well 7 with no alias and no name gives "Well
    // ID = [7]" followed by four blanks.
    return QStringLiteral("Well ID = [") + wellID + QStringLiteral("]  ") + aliasPart + QStringLiteral("  ") + namePart;
}

MajorIonExport::SiteSheet WellPiperRecords::exportSheet(const ZStationData& data, const QString& wellID)
{
    MajorIonExport::SiteSheet sheet = MajorIonExport::identitySheet(QStringLiteral("Well ID"),
        QStringLiteral("Well Name"), wellID, data.m_Wells.value(ZStationData::wellKey(wellID)).WellName.simplified());
    const QString wellAlias = alias(data, wellID);
    // The alias row is always added, using "N/A" when the well has no alias.
    sheet.extraRows << MajorIonExport::ExtraRow { aliasSourceName(data),
        wellAlias.isEmpty() ? QStringLiteral("N/A") : wellAlias, false };
    return sheet;
}
