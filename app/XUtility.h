#pragma once

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

class QComboBox;
class QImage;
class QPixmap;
class QwtSymbol;
class VObject;
class vtkImageData;
class vtkPropCollection;
class vtkRenderer;
class vtkTexture;
class xsd__base64Binary;

class ZPoint2D;
class ZPolygon2D;
struct CoordinateSystemRecord;
class SpreadsheetBook;

// Static helpers shared by every subsystem. The implementation is split by
// topic over the XUtility*.cpp files of this folder.
class XUtility
{
public:
    XUtility() = delete;

    // Wait cursor, always used as a pair around a long operation: the result
    // of setWaitCursor is handed to restoreCursor. Nested operations push the
    // wait cursor only once.
    static bool setWaitCursor();
    static void restoreCursor(bool& wasSet);

    // --- Pick, renderer and cursor helpers (XUtilityCursor.cpp, XUtilityPick.cpp) ---

    // Waits the given time while serving timers, network replies and
    // repaints; keyboard and mouse input stay queued until it returns.
    static void sleep(qint64 milliseconds);

    // Adds (removes) every prop of the collection to (from) the renderer;
    // with render, resets the clipping range and renders the map. Removal
    // also empties the collection. A null collection does nothing.
    static void addPropsToRenderer(vtkPropCollection* props, vtkRenderer* renderer, bool render);
    static void removePropsFromRenderer(vtkPropCollection* props, vtkRenderer* renderer, bool render);

    // Drops the highlight of the picked feature from the map and, while a
    // feature is picked, has its visual draw the highlight again.
    static void clearHighlight(bool render);
    // Forgets the pick when it belongs to the visual (a visual that goes
    // away calls it), shows the empty property table and clears the highlight.
    static void releasePick(VObject* visual, bool render);
    // Forgets the pick whatever it is, and renders.
    static void clearPick();

    // Whether the file information of the path says writable (false for a
    // path that does not exist).
    static bool isFileWritable(const QString& path);

    // ---- Datum and projection conversion ----
    // Geographic input is latitude first, then longitude, in degrees. Map
    // coordinates are Mercator metres on the datum "WGE". Every datum is a
    // code of the geodetic engine's table; the from-datum follows the inputs,
    // the to-datum comes last. Outputs are written whatever the status; they
    // are meaningful only when the status is 0.
    static int geodeticToMercator(double latitude, double longitude, const QString& fromDatum,
                                  double* x, double* y, const QString& toDatum);
    static int mercatorToGeodetic(double x, double y, const QString& fromDatum,
                                  double* latitude, double* longitude, const QString& toDatum);
    // Note the output order: longitude, then latitude.
    static int convertGeodeticDatum(double latitude, double longitude, const QString& fromDatum,
                                    double* longitudeOut, double* latitudeOut, const QString& toDatum);
    // The UTM outputs take the zone and hemisphere ("N" or "S") of the position.
    static int geodeticToUTM(double latitude, double longitude, const QString& fromDatum,
                             double* easting, double* northing, int* zone, QString* hemisphere,
                             const QString& toDatum);
    static int mercatorToUTM(double x, double y, const QString& fromDatum,
                             double* easting, double* northing, int* zone, QString* hemisphere,
                             const QString& toDatum);
    // Note the argument orders: (hemisphere, zone) here and in utmToUTM,
    // (zone, hemisphere) in utmToMercator.
    static int utmToGeodetic(double easting, double northing, char hemisphere, int zone, const QString& fromDatum,
                             double* latitude, double* longitude, const QString& toDatum);
    static int utmToMercator(double easting, double northing, int zone, char hemisphere, const QString& fromDatum,
                             double* x, double* y, const QString& toDatum);
    static int utmToUTM(double easting, double northing, char hemisphere, int zone, const QString& fromDatum,
                        double* eastingOut, double* northingOut, int* zoneOut, QString* hemisphereOut,
                        const QString& toDatum);
    static int mercatorToEquidistantCylindrical(double x, double y, const QString& fromDatum,
                                                double* easting, double* northing, const QString& toDatum);
    static int equidistantCylindricalToMercator(double easting, double northing, const QString& fromDatum,
                                                double* x, double* y, const QString& toDatum);

    // Converts the point (x, y), given in the coordinate system of that id,
    // into map coordinates in place. The systems are searched in order for
    // the first with the id; datumCodes maps a datum id (decimal text) to its
    // code. An unknown id gives 1 and leaves the point unchanged.
    static int toMapCoordinates(const QList<CoordinateSystemRecord*>& systems,
                                const QMap<QString, QString>& datumCodes, int coordinateSystemId,
                                double* x, double* y, bool subtractFalseOrigin);

    // --- Map coordinates of the project's systems (XUtilityMapCoordinates.cpp) ---
    // The same conversion for a system of the application's coordinate-system table, with the
    // datum codes of its horizontal-datum list; 1 and the point unchanged without an application
    // state or for an id the table does not hold.
    static int toMapCoordinates(int coordinateSystemId, double* x, double* y, bool subtractFalseOrigin);

    // Status-bar read-outs of a map point: "Lng/Lat (WGS84): (lon, lat)" and
    // "UTM zone hemisphere (WGS84): (easting, northing)"; empty when the point
    // cannot be converted.
    static QString lngLatStatusText(double x, double y);
    static QString utmStatusText(double x, double y);

    // ---- Distances and spherical geometry ----
    // Distances in metres between points given in degrees, latitude first.
    static double haversineDistance(double lat1, double lon1, double lat2, double lon2);
    // On the WGS 84 ellipsoid; -1 when the iteration does not converge
    // (nearly antipodal points), 0 for coincident points.
    static double vincentyDistance(double lat1, double lon1, double lat2, double lon2);
    // Metres along the WGS 84 equatorial sphere as an angle in radians.
    static double metersToRadians(double meters);
    // Great-circle move; radians throughout, x longitude and y latitude.
    static ZPoint2D destinationPoint(ZPoint2D start, double bearing, double angularDistance);
    // Area in square metres of a ring in radians (x longitude, y latitude),
    // not closed explicitly; the same for either orientation.
    static double sphericalPolygonArea(QList<ZPoint2D> ring);
    // Cells of a polar stereographic grid true at latitude 60 degrees (the
    // HRAP grid), numbered from 1. A negative mesh selects the southern
    // hemisphere; the radius is in the unit of the mesh. Both return 0.
    static int latLonToHrap(double lat, double lon, int* col, int* row, double originLat, double originLon,
                            double mesh, double standardLon, double radius);
    static int hrapToLatLon(double* lat, double* lon, double col, double row, double originLat, double originLon,
                            double mesh, double standardLon, double radius);

    // ---- Planar geometry ----
    // Crossing count over all parts: inside when odd, so rings inside rings
    // are holes. Fewer than 3 vertices contain nothing.
    static bool isPointInPolygon(ZPolygon2D polygon, ZPoint2D point);
    // Inside, or on an edge of a part (within a micrometre): a selection whose borders count.
    static bool isPointInOrOnPolygon(ZPolygon2D polygon, ZPoint2D point);
    static bool isCounterClockwise(ZPoint2D a, ZPoint2D b, ZPoint2D c);
    // Intersection of the line through a[0], a[1] with the line through
    // b[0], b[1]; both coordinates are the largest double when the lines are
    // parallel or not given by two points each.
    static ZPoint2D lineIntersection(QList<ZPoint2D> a, QList<ZPoint2D> b);
    // 1e30 for a segment whose ends coincide.
    static double squaredDistanceToSegment(double px, double py, double ax, double ay, double bx, double by);
    // Direction from the first point to the second in degrees,
    // counter-clockwise from the x axis, in (-90, 270].
    static double angleDegrees(double x1, double y1, double x2, double y2);

    // --- Content scrambling (XUtilityScrambling.cpp) ---
    // Credential blocks and SQL texts leave the program scrambled with the pass phrase of the
    // settings (ServiceSettings::passPhrase), then turned into the bytes of a content element.

    // Each character's Latin-1 code XOR the Latin-1 code of the key's character at the same
    // position (the key repeats); a result of 128 or more becomes U+FF80..U+FFFF. A character beyond
    // Latin-1 counts as 0. Scrambling twice with the same key gives an ASCII text back. The key must
    // not be empty (an empty key gives an empty text).
    static QString scrambleText(const QString& text, const QString& key);
    // Content bytes: one byte per character, its Latin-1 code, 0 beyond U+00FF (so a scrambled
    // character from U+FF80 becomes 0).
    static QByteArray latin1Content(const QString& text);
    // Content bytes: the UTF-8 of the text.
    static QByteArray utf8Content(const QString& text);
    // Whether scrambling and the Latin-1 content carry the text unchanged: only ASCII texts are.
    static bool isScramblable(const QString& text);
    // The credential block: the service account's name and password, then userName, password
    // and closingField, joined with TAB, no TAB at the end (a TAB inside a field is not escaped).
    static QString credentialBlock(const QString& userName, const QString& password, const QString& closingField);
    // The content of GetDatabases, GetGeocodingAccountData and SetAllPassword: the credential block
    // scrambled with the pass phrase, as Latin-1 bytes. False, and no content, when a field holds a
    // character outside ASCII, which the block cannot carry.
    static bool credentialContent(const QString& userName, const QString& password, const QString& closingField,
                                  QByteArray* content);

    // --- Remote SQL (XUtilityRemoteSql.cpp) ---
    // The data service runs SQL texts on the current database and answers one text per row, the
    // values of a row joined with TAB. Calls go through the calling thread's proxy with the common
    // credential fields, up to three attempts 1000 ms apart. Where given, ok tells an answer
    // (possibly without rows) from a call that failed or was refused, and error says why.

    // Scrambled through getContent; with allowClearCode a text longer than 100 characters, or one
    // holding characters outside ASCII, goes in clear through getContentClearCode. Without it such
    // a text is refused (no call), since the scrambled form would change it. A blank text gives no
    // rows without a call.
    static QStringList getContent(const QString& sql, int nValues, bool allowClearCode, bool* ok = nullptr,
                                  QString* error = nullptr);
    static QStringList getContentClearCode(const QString& sql, int nValues, bool* ok = nullptr);
    // The first row of getContent(sql, 1, true), or an empty text.
    static QString getScalar(const QString& sql, bool* ok = nullptr);
    // The scalar as a decimal integer: -1 for a blank text, an empty scalar or a failed call; 0 for
    // a scalar that is no whole number.
    static int getScalarInt(const QString& sql, bool* ok = nullptr);
    // Runs a command scrambled through ExecuteNonQuery3UTF; the changed rows, -1 when every attempt
    // failed or the service reported no success, 0 for a blank text (no call). A text with
    // characters beyond Latin-1 is refused with -1 (no call).
    static int executeNonQuery(const QString& sql, QString* error = nullptr);
    // "update <table> set <column> = '<value>'<condition>", the value as a T-SQL string (the word
    // NULL, in capitals, unquoted). True when a row changed; otherwise, with showError, a box says
    // which table failed.
    static bool updateRecord(const QString& table, const QString& column, const QString& value,
                             const QString& condition, bool showError);
    // The upper-limit threshold of the analyte in the standard; -999999.0 unless exactly one
    // numeric value came back.
    static double getWQStandardThreshold(int analyteId, int wqStandardId);
    // Asks the service to remove a file of its store; the service's answer, false when every
    // attempt failed.
    static bool removeFile(const QString& filePath);
    // Texts from a person or a file enter SQL texts only through these: a T-SQL string literal
    // (single quotes, quotes inside doubled) and a comma-separated list of integers.
    static QString sqlString(const QString& text);
    static QString sqlIntegerList(const QList<int>& values);

    // --- Geocoding (XUtilityGeocoding.cpp) ---
    // The provider is chosen by the host (any letter case) among the Google and Bing hosts of the
    // geocoder's settings; the address and key are percent-encoded into the request's query.

    // The user's geocoding account (host, key) from the data service, in one attempt; the
    // fallback account (the Bing host and the fallback key of the settings) when the call fails or
    // answers fewer than two texts.
    static QStringList getGeocodingAccountData(const QString& userName, const QString& password);
    // Forward geocoding. A host of neither provider returns false at once, the outputs untouched.
    // Otherwise message is the address found or the failure text, the coordinates are 0 unless
    // found, and a failure is shown in an information box "Address" when asked.
    static bool geocodeAddress(const QString& host, const QString& key, const QString& address, double* latitude,
                               double* longitude, QString& message, bool showMessage);
    // Reverse geocoding of the point (six decimals in the request); on success the point becomes
    // the one found and address the address found. A host of neither provider returns false at
    // once, the outputs untouched.
    static bool reverseGeocode(const QString& host, const QString& key, double* longitude, double* latitude,
                               QString& address, bool showMessage);

    // --- Payload compression (XUtilityCompression.cpp) ---
    // Both use the gzip wrapper only and report trouble to the usage log, never to the user.

    // Appends the inflated bytes of one gzip stream to output. True only when the stream ended
    // properly (bytes after its end are ignored) or the input is empty; a zlib-wrapped, raw or
    // truncated stream is a failure, and so is a stream that inflates to more than MaxInflatedPage
    // bytes (far above the largest real page; a damaged or hostile page must not fill the memory).
    static bool inflater(const xsd__base64Binary& input, QByteArray& output);
    static constexpr qint64 MaxInflatedPage = 256LL * 1024 * 1024;
    // Compresses input into output, whose size is the first space offered (callers pass 1024 zero
    // bytes); output doubles until the stream fits and is then trimmed to it. False for an output
    // without space.
    static bool deflater(const QByteArray& input, QByteArray& output);

    // How inflateBounded ended.
    enum class InflateEnd { Complete, InputEnded, Damaged, OutOfMemory, PastCeiling, NotStarted };
    // Appends the inflated bytes of one zlib (window bits 15) or gzip (31) stream to output. Output
    // grows with what the stream really yields, never by more than ceiling bytes, so that no size
    // claimed by the data is ever allocated on trust. zlibCode receives the code of a zlib failure
    // (of inflateInit2 for NotStarted).
    static InflateEnd inflateBounded(const unsigned char* data, int size, int windowBits, qint64 ceiling,
                                     QByteArray& output, int* zlibCode = nullptr);

    // --- Usage and error log (XUtilityRunTimeLog.cpp) ---
    // One line "QVX: " + text, white space simplified, to the service's run-time log through the
    // calling thread's proxy; up to three attempts, then the line is dropped silently.

    // The usage log: with the host name and hardware address of this computer, the user id 1 while
    // no user is signed in and the master database while none is chosen.
    static void storeRunTimeLogEx(const QString& tag);
    // The error report, shown first in a warning box when asked (on the GUI thread only): the
    // message quoted after a fixed sentence, or the message alone with showRawMessage.
    static void storeRunTimeLog(const QString& message, bool showDialog, bool showRawMessage);

    // --- File and small helpers (XUtilityFiles.cpp, XUtilityValues.cpp) ---

    // Copies a file. The target is replaced only by a complete copy: false
    // when the source cannot be read or the target cannot be written whole.
    // A target that is a link stays one, and leads to the copy.
    static bool copyFile(const QString& source, const QString& target);
    // Creates the folder and its missing parents; true when it exists.
    static bool makeDirectoryPath(const QString& path);
    // Deletes everything inside the folder, sub-folders included; true when
    // the folder is empty afterwards. Symbolic links are removed, never
    // followed.
    static bool removeDirectoryContents(const QString& path);

    // Whether the text, blanks collapsed and trimmed, is a number within
    // bottom .. top in the default locale.
    static bool isValidDouble(const QString& text, double bottom, double top);
    // Index of the first item with exactly that text; 0 when none has it.
    static int findComboText(QComboBox* box, const QString& text);
    // Converts *value in place between the length units 0 metre,
    // 1 kilometre, 2 foot and 3 mile; false (value unchanged) for another unit.
    static bool convertLength(int fromUnit, int toUnit, double* value);
    // a == b, or |(a - b) / b| <= tolerance.
    static bool isNearlyEqual(double a, double b, double tolerance);
    // Well ids (decimal texts, in id-text order) that the checked well
    // collection of that caption displays, only the selected ones when asked
    // (layers/wells/XUtilityWellCollections.cpp).
    static QStringList getCollectionWellIds(const QString& collectionName, bool selectedOnly);

    // --- Spreadsheet books ---
    // A new empty book for the file name: an Excel 97-2003 book when the
    // suffix is "xls" in any letter case; otherwise an Office Open XML book,
    // and ".xlsx" is appended to fileName unless its suffix is "xlsx" in any
    // letter case, so that the caller saves under the amended name.
    static std::unique_ptr<SpreadsheetBook> createExcelBook(QString& fileName);

    // --- Program data folder ---
    // The folder of the files the program reads at run time, such as
    // "mercator_wgs84.prj": <program folder>/data unless set otherwise.
    static QString programDataFolder();
    static void setProgramDataFolder(const QString& folder);

    // --- Shapefile writers ---
    // Asks for a shapefile name ("Save As Shapefile"); an empty text when the
    // user cancels. The old shapefile stays until a writer replaces it.
    static QString getShapefileSaveName();
    // One line-string feature per line, field "Name" = "polyline".
    static bool writePolylineShapefile(const QList<QList<ZPoint2D>>& lines, const QString& path);
    // One polygon feature per part, each ring closed, field "Name" = "polygon".
    static bool writePolygonShapefile(const ZPolygon2D& polygon, const QString& path);

    // --- Dates and spreadsheet serials (XUtilityDates.cpp) ---
    // Chart time is a number of seconds since 1900-01-01 00:00 local time,
    // counted on the wall clock: days of 86400 seconds plus the whole seconds
    // of the time of day, so that a day with a clock change still maps every
    // time of day to itself.

    static double dateTimeToSeconds(const QDateTime& dateTime);
    static double dateAndTimeToSeconds(const QDate& date, const QTime& time);
    static QDateTime secondsToDateTime(double seconds);
    // Spreadsheet day number: 1 is 1900-01-01, 60 the day 1900-02-29 that
    // spreadsheets count although it does not exist, 61 is 1900-03-01.
    static int excelSerialDate(int day, int month, int year);
    // Chart time as a spreadsheet serial, the time of day as the fraction.
    static double secondsToExcelSerial(double seconds);
    // Reads "month/day/year hour:minute:second AM|PM" (the form date-times
    // come back from the service in) as local time; a null date-time with
    // *ok false when the text does not hold a valid date and time.
    static QDateTime parseDateTime(const QString& text, bool* ok);
    // floor(value * 10^decimals + 0.5) / 10^decimals: halves go up.
    static double roundToDecimals(double value, int decimals);

    // --- Images, textures and symbols (XUtilityImages.cpp) ---
    // VTK image data here is (width, height, 1) with 4 unsigned-char
    // components red, green, blue, alpha; its first row is the picture's
    // bottom row, so every conversion turns the rows over.

    static void imageToVtkImageData(const QImage& image, vtkImageData* out);
    // The same, with pixels whose red, green and blue each lie within the
    // tolerance of the key colour made transparent when useColorKey is set.
    static void imageToVtkImageDataKeyed(const QImage& image, vtkImageData* out, bool useColorKey,
                                         const QColor& key, int tolerance);
    // A null image for empty data or scalars that are not unsigned char.
    // Grey, grey-alpha, RGB and RGBA data are read; other component counts
    // give a transparent image.
    static QImage vtkImageDataToImage(vtkImageData* data);
    // A new texture (the caller owns the reference) with the interpolation
    // and wrapping every texture of the program gets.
    static vtkTexture* imageToTexture(const QImage& image);
    // The picture file as a texture; a file that cannot be read gives an
    // empty texture.
    static vtkTexture* loadTexture(const QString& fileName);
    // Ask for a file name and save as PNG, JPEG or TIFF by the chosen filter;
    // false when cancelled or when writing failed (after a warning).
    static bool saveImageAs(const QImage& image);
    static bool savePixmapAs(const QPixmap& pixmap);
    // A new white pixmap (owned by the caller) with a black line of the
    // style across its middle: the sample of a line style in legends.
    static QPixmap* penStylePixmap(Qt::PenStyle style, int width, int height);
    // Dash and gap lengths of a pen style (Qt::PenStyle number) for a width.
    static QVector<qreal> dashPattern(int penStyle, float width);
    // A new symbol (owned by the caller) with the style, pen, brush and size
    // of the given one; null for null.
    static QwtSymbol* cloneSymbol(const QwtSymbol* symbol);
    // Colour numbers 1 to 16 name Qt's global colours from black to light
    // gray; any other number gives the fallback.
    static QColor colorByIndex(int number, const QColor& fallback);
};
