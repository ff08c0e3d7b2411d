// Place text files: saving the places table as one "|"-separated line per
// place after a fixed header, and importing such files line by line, with
// geocoding of lines that lack coordinates or an address for users who may
// use it. Lookups are paced so that the service is not flooded.
#include "layers/places/PlacesModel.h"

#include "app/GAppData.h"
#include "app/XProgressBar.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "layers/places/PlaceLookup.h"
#include "platform/LinkedSaveFile.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

namespace {

// The filter accepts every file name, so the import reads whatever file is chosen and skips the
// lines it cannot parse.
const QString FileFilter = QStringLiteral("Place files (*.*)");
constexpr int ProgressLineCount = 5;    // files with more lines show the progress widget
constexpr int LookupBatch = 5;          // lines that may need a lookup between two long pauses

QString coordinateText(double value)
{
    // What a text stream writes by default: six significant digits.
    return QString::number(value, 'g', 6);
}

} // namespace

// The header lines all start with "#" or are empty, so importing a saved file ignores them. Each
// place then follows as on|name|latitude|longitude|address|comments, latitude before longitude as
// readLine expects. For example, "1|Depot|12.3457|45.6|Main Street|" is a place with no comments.
QStringList PlacesModel::placeLines() const
{
    QStringList lines{ QStringLiteral("# Place file saved by QVX"), QStringLiteral("# Format of each line:"),
        QStringLiteral("# OnOff|PlaceName|[Latitude]|[Longitude]|[Address]|[Comments]"),
        QStringLiteral("# Empty lines and lines start with # are comments."),
        QStringLiteral("# Values within [] are optional. However, either Address or Coordindates (latitude, "
                       "longitude) must be specified."),
        QString() };
    for (int row = 0; row < rowCount(); ++row) {
        const POIRecord p = place(row);
        lines.append(QStringList{ p.m_On ? QStringLiteral("1") : QStringLiteral("0"), p.m_Name,
            coordinateText(p.m_Latitude), coordinateText(p.m_Longitude), p.m_Address, p.m_Comments }
                         .join(QLatin1Char('|')));
    }
    return lines;
}

void PlacesModel::savePlaces()
{
    QWidget* parent = GAppData::dialogParent();
    const QString fileName = XPrompt::getSaveFileName(parent, tr("Save"), QString(), FileFilter);
    // An empty name means the dialog was cancelled.
    if (fileName.isEmpty())
        return;
    // The old file stays until the new one is complete.
    LinkedSaveFile file(fileName);
    bool written = file.open(QIODevice::WriteOnly);
    if (written) {
        QTextStream out(&file);
        for (const QString& line : placeLines())
            out << line << "\r\n";
        out.flush();
        // The file is committed only when every write succeeded. A failed open, write or commit
        // all end in the same warning.
        written = out.status() == QTextStream::Ok && file.commit();
    }
    if (!written)
        XPrompt::warning(parent, GAppData::applicationName(), tr("Could not open the selected file for writing.\n"));
}

bool PlacesModel::readLine(const QString& text, POIRecord* place, bool* ignored, bool* lookedUp)
{
    // Whitespace is collapsed first, so a line of blanks counts as empty and " # x" counts as a
    // comment. A line needs at least on|name|latitude, and missing address and comment fields read
    // as empty. The on flag must be a decimal integer: "2" is on, "0" and "-1" are off, and "yes"
    // skips the line.
    const QString line = text.simplified();
    *ignored = line.isEmpty() || line.startsWith(QLatin1Char('#'));
    *lookedUp = false;
    if (*ignored)
        return false;
    const QStringList parts = line.split(QLatin1Char('|'));
    if (parts.size() < 3)
        return false;
    auto part = [&parts](int i) { return parts.value(i).simplified(); };
    bool ok = false;
    const int onOff = part(0).toInt(&ok, 10);
    if (!ok)
        return false;
    place->m_On = onOff > 0;
    place->m_Name = part(1);
    place->m_Address = part(4);
    place->m_Comments = part(5);
    const QString latitudeText = part(2);
    const QString longitudeText = part(3);
    const bool coordinates = !latitudeText.isEmpty() && !longitudeText.isEmpty();
    if (place->m_Address.isEmpty() && !coordinates)
        return false;
    *lookedUp = place->m_Address.isEmpty() || !coordinates;
    if (coordinates) {
        bool latitudeOk = false, longitudeOk = false;
        place->m_Latitude = latitudeText.toDouble(&latitudeOk);
        place->m_Longitude = longitudeText.toDouble(&longitudeOk);
        // Lines outside latitude [-85, 85] or longitude [-180, 180] are skipped, not clamped.
        if (!latitudeOk || !longitudeOk || place->m_Latitude < -85.0 || place->m_Latitude > 85.0
            || place->m_Longitude < -180.0 || place->m_Longitude > 180.0)
            return false;
        if (!PlaceLookup::toMap(place->m_Latitude, place->m_Longitude, &place->m_X, &place->m_Y))
            return false;
        if (place->m_Address.isEmpty() && m_Geocoding) {
            double longitude = place->m_Longitude, latitude = place->m_Latitude;
            QString found;
            // A failed reverse lookup keeps the line, with an empty address.
            if (PlaceLookup::reverseGeocode(&longitude, &latitude, &found, false))
                place->m_Address = found;
        }
        return true;
    }
    // Only an address: its coordinates come from the geocoding service.
    if (!m_Geocoding)
        return false;
    QString found;
    return PlaceLookup::geocode(PlaceLookup::queryText(place->m_Address), &place->m_Latitude, &place->m_Longitude,
               &found, true)
        && PlaceLookup::toMap(place->m_Latitude, place->m_Longitude, &place->m_X, &place->m_Y);
}

// Reads the whole file at once, then adds rows for accepted lines in file order. Comment and empty
// lines count as neither imported nor skipped, and a file with no accepted line only warns and
// returns false. Rows are added to the model here; this method does not write them back to the
// collection.
bool PlacesModel::importPlaces()
{
    QWidget* parent = GAppData::dialogParent();
    const QString title = GAppData::applicationName();
    const QString fileName = XPrompt::getOpenFileName(parent, tr("Open File"), QString(), FileFilter);
    if (fileName.isEmpty())
        return false;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        XPrompt::warning(parent, title,
            tr("Could not open the selected file for reading. Please check whether the file is being used by other "
               "applications.\n\n"));
        return false;
    }
    QTextStream in(&file);
    QStringList lines = in.readAll().split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    // A final line ending would otherwise leave an empty last entry. readLine would ignore it, but
    // it would still cost a pause and a progress step.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    file.close();

    // The progress widget is used only for more than five lines and when app data exists.
    // processEvents lets it paint before the loop blocks.
    XProgressBar* progress = lines.size() > ProgressLineCount && g_AppData ? g_AppData->m_ProgressBar : nullptr;
    if (progress) {
        progress->setProgress(0, lines.size());
        progress->setMessage(tr("Importing places..."));
        progress->show();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    bool cursor = XUtility::setWaitCursor();
    beginResetModel();
    int imported = 0, skipped = 0, lookups = 0;
    for (const QString& line : qAsConst(lines)) {
        if (lookups >= LookupBatch) {
            // The table shows the rows read so far while the import waits.
            endResetModel();
            s_Pause(500);
            lookups = 0;
            beginResetModel();
        } else {
            s_Pause(50);
        }
        if (progress)
            progress->stepBy(1);
        POIRecord place;
        bool ignored = false, lookedUp = false;
        const bool accepted = readLine(line, &place, &ignored, &lookedUp);
        if (lookedUp)
            ++lookups;
        if (ignored)
            continue;
        if (!accepted) {
            ++skipped;
            continue;
        }
        // Imported rows keep the on state read from their line.
        appendRow(place, place.m_On);
        ++imported;
    }
    endResetModel();
    XUtility::restoreCursor(cursor);
    if (progress)
        progress->hide();
    if (imported == 0) {
        XPrompt::warning(parent, title, tr("The selected file does not contain valid records for places.\n\n"));
        return false;
    }
    XPrompt::information(parent, title,
        tr("Number of records imported: %1\nNumber of records skipped: %2").arg(imported).arg(skipped));
    return true;
}
