// The Landsat scene dialog: the filters and their delayed scene query, the lists of available and
// selected scenes with the reference image, the region of the chosen area, the transfer of the
// choices to and from the data object, and the dialog's place in the settings file.
#include "layers/basemaps/LandsatDialog.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "charts/SiteSelectionArea.h"
#include "charts/ZViewData.h"
#include "framework/XDialogSettings.h"
#include "framework/ensureWidgetOnScreen.h"
#include "layers/basemaps/ZNDVI.h"
#include "service/TableFetch.h"
#include "service/ZProject.h"
#include "service/ZTimePeriod.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSet>
#include <QSettings>

namespace {

// The group under which saveSettings and readSettings keep the geometry, the column-header states
// and the splitter sizes.
const char* const kLandsatSettingsGroup = "LandsatDialogGeometry";
// Passed as both the source and the target datum to every mercatorToGeodetic call in
// computeAreaPolygon.
const QString kLandsatDatum = QStringLiteral("WGE");

// Each call makes a new item, and the table takes ownership of it once it is set into a cell.
QTableWidgetItem* landsatCell(const QString& text)
{
    return new QTableWidgetItem(text);
}

} // namespace

// Only the form and the timer are set up here; the lists, connections and stored settings come in
// initialize. The single-shot timer makes a burst of filter edits end in one query.
LandsatDialog::LandsatDialog(QWidget* parent, Qt::WindowFlags flags)
    : XDialog(parent, flags)
{
    setupUi(this);
    m_filterTimer.setSingleShot(true);
}

LandsatDialog::~LandsatDialog() = default;

// The handle's deleter calls deleteLater rather than delete, so the dialog is destroyed from the
// event loop and not in the middle of whatever released the last handle.
LandsatDialog::Handle LandsatDialog::create()
{
    Handle dialog(new LandsatDialog(GAppData::dialogParent(), Qt::Dialog | Qt::WindowTitleHint
                                                               | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
                                                               | Qt::WindowCloseButtonHint),
                  [](LandsatDialog* d) { d->deleteLater(); });
    // Every dialog made through create is already filled and connected when the caller gets it.
    dialog->initialize();
    return dialog;
}

void LandsatDialog::initialize()
{
    // Repeat calls return at once, so no signal is connected twice.
    if (m_initialized)
        return;
    // The keys let computeAreaPolygon map a combo index of 2 or more to a saved view. Indexes 0
    // and 1 are handled there separately.
    m_areaKeys = SiteSelectionArea::addSavedViews(cbArea);

    // Each result row is one string with two tab-separated columns, id then name. The name is
    // shown and the id is kept as item data, which applyFilters and accept read back. value()
    // yields empty text when a row has fewer parts.
    const QStringList types = XUtility::getContent(
        QStringLiteral("Select distinct it.ImageTypeID, it.Name from ImageType as it, Image as i where "
                       "i.ImageTypeID = it.ImageTypeID order by it.ImageTypeID"),
        2, true);
    cbImageType->clear();
    for (int i = 0; i < types.size(); ++i) {
        const QStringList parts = types.at(i).split(QLatin1Char('\t'));
        cbImageType->insertItem(i, parts.value(1), parts.value(0));
    }

    // The current time period; without one, the last 365 days.
    const ZTimePeriod* period =
        g_AppData ? g_AppData->m_DBTimePeriod.getTimePeriod(g_AppData->m_TimePeriodID) : nullptr;
    m_startDate = period ? period->m_StartDateTime.date() : QDate::currentDate().addDays(-365);
    m_endDate = period ? period->m_EndDateTime.date() : QDate::currentDate();
    deStartDate->setDate(m_startDate);
    deEndDate->setDate(m_endDate);
    cbSceneID->setChecked(m_matchSceneID);
    leSceneIDPattern->setText(m_sceneIDPattern);

    // The first query runs directly, before any filter signal is connected, so building the form
    // cannot start the timer.
    applyFilters();
    pbAddAll->setEnabled(table_Available->rowCount() > 0);
    pbRemoveAll->setEnabled(table_Use->rowCount() > 0);
    pbAdd->setEnabled(false);
    pbRemove->setEnabled(false);
    // setParameters reconnects the path and row boxes only once this flag is set, and
    // filterChanged ignores edits until then.
    m_initialized = true;

    connect(&m_filterTimer, &QTimer::timeout, this, &LandsatDialog::applyFilters);
    // The path and row boxes are connected through connectPathAndRow so that setParameters can
    // detach them while it sets both values.
    connectPathAndRow(true);
    connect(leSceneIDPattern, &QLineEdit::editingFinished, this, &LandsatDialog::filterChanged);
    connect(deStartDate, &QDateEdit::editingFinished, this, &LandsatDialog::filterChanged);
    connect(deEndDate, &QDateEdit::editingFinished, this, &LandsatDialog::filterChanged);
    connect(cbSceneID, &QCheckBox::stateChanged, this, &LandsatDialog::filterChanged);
    connect(pbAdd, &QPushButton::clicked, this, &LandsatDialog::addClicked);
    connect(pbAddAll, &QPushButton::clicked, this, &LandsatDialog::addAllClicked);
    connect(pbRemove, &QPushButton::clicked, this, &LandsatDialog::removeClicked);
    connect(pbRemoveAll, &QPushButton::clicked, this, &LandsatDialog::removeAllClicked);
    connect(pbCancel, &QPushButton::clicked, this, &LandsatDialog::reject);
    connect(pbOK, &QPushButton::clicked, this, &LandsatDialog::accept);
    connect(table_Available, &QTableWidget::itemSelectionChanged, this,
            &LandsatDialog::TableAvailableSelectionChanged);
    connect(table_Use, &QTableWidget::itemSelectionChanged, this, &LandsatDialog::TableUseSelectionChanged);
    // Settings are read last, after the tables and splitter have their contents and connections.
    readSettings();
}

void LandsatDialog::connectPathAndRow(bool connecting)
{
    // Both boxes share one slot. QOverload picks the int overload of valueChanged.
    for (QSpinBox* box : { sbPath, sbRow }) {
        if (connecting)
            connect(box, QOverload<int>::of(&QSpinBox::valueChanged), this, &LandsatDialog::filterChanged);
        else
            disconnect(box, QOverload<int>::of(&QSpinBox::valueChanged), this, &LandsatDialog::filterChanged);
    }
}

// Each accepted edit restarts the timer, so edits closer together than FilterDelay lead to a
// single query after the last one.
void LandsatDialog::filterChanged()
{
    if (!m_initialized)
        return;
    // A start date after the end date warns, moves focus to the start date and leaves the current
    // list and any pending query as they are.
    if (deStartDate->date() > deEndDate->date()) {
        XPrompt::warning(this, GAppData::applicationName(), QStringLiteral("Start Date must be earlier than End Date."),
                         QMessageBox::Ok);
        deStartDate->setFocus();
        return;
    }
    m_filterTimer.stop();
    m_filterTimer.setSingleShot(true);
    m_filterTimer.start(FilterDelay);
}

void LandsatDialog::applyFilters()
{
    // Stopping the timer lets a direct call cancel a query that is already pending.
    m_filterTimer.stop();
    // The list is cleared and events are processed, excluding user input, so the emptied table is
    // painted before the query runs and no clicks arrive meanwhile.
    table_Available->setRowCount(0);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    // The pattern enters the text as a string literal; "*" stands for any text.
    const QString pattern = leSceneIDPattern->text().simplified();
    // simplified trims the pattern and collapses inner whitespace. For example, "  LC08* " becomes
    // LC08%, which is passed through XUtility::sqlString. An unchecked box or an empty pattern
    // adds no condition.
    const QString sceneCondition = cbSceneID->isChecked() && !pattern.isEmpty()
        ? QStringLiteral(" AND SceneID like %1 ")
              .arg(XUtility::sqlString(QString(pattern).replace(QLatin1Char('*'), QLatin1Char('%'))))
        : QString();
    // The end date is moved one day later and compared with <=, so scenes acquired during the end
    // day are kept. For an end of day D the bound is the start of day D + 1. This part ends with
    // the ORDER BY, so it must come after the scene condition.
    const QString dateCondition =
        QStringLiteral(" AND (AcquisitionDateTime >= '%1') AND (AcquisitionDateTime <= '%2') order by d ")
            .arg(deStartDate->date().toString(Qt::ISODate), deEndDate->date().addDays(1).toString(Qt::ISODate));
    const QString sql = QStringLiteral("SELECT DISTINCT CAST(AcquisitionDateTime AS DATE) as d, SceneID  FROM Image "
                                       "WHERE Path = %1 AND Row = %2 AND ImageTypeID = %3%4")
                            .arg(sbPath->value())
                            .arg(sbRow->value())
                            .arg(cbImageType->currentData().toInt())
                            .arg(sceneCondition)
        + dateCondition;
    // Each row is the cast date and the scene ID, joined by a tab.
    const QStringList rows = XUtility::getContent(sql, 2, true);

    // Sorting is off while filling because a sorting table can move a row as soon as one of its
    // cells is set, and the later setItem calls would then hit the wrong rows. Turning it back on
    // re-sorts by the current sort column.
    table_Available->setSortingEnabled(false);
    table_Available->setRowCount(rows.size());
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    for (int i = 0; i < rows.size(); ++i) {
        const QStringList parts = rows.at(i).split(QLatin1Char('\t'));
        table_Available->setItem(i, 0, landsatCell(parts.value(0)));
        table_Available->setItem(i, 1, landsatCell(parts.value(1)));
    }
    table_Available->setSortingEnabled(true);
    pbAddAll->setEnabled(table_Available->rowCount() > 0);
}

// Only the date column is checked, and the scan stops at the first selected cell.
void LandsatDialog::TableAvailableSelectionChanged()
{
    bool selected = false;
    for (int row = 0; row < table_Available->rowCount() && !selected; ++row) {
        const QTableWidgetItem* item = table_Available->item(row, 0);
        selected = item && item->isSelected();
    }
    pbAdd->setEnabled(selected);
}

void LandsatDialog::TableUseSelectionChanged()
{
    bool selected = false;
    for (int row = 0; row < table_Use->rowCount() && !selected; ++row) {
        const QTableWidgetItem* item = table_Use->item(row, 0);
        selected = item && item->isSelected();
    }
    pbRemove->setEnabled(selected);
}

void LandsatDialog::addClicked()
{
    addRows(false);
}

void LandsatDialog::addAllClicked()
{
    addRows(true);
}

void LandsatDialog::addRows(bool all)
{
    bool cursorSet = XUtility::setWaitCursor();
    // Starting from the scene IDs already in the Use table, so a scene that is already selected is
    // never added again.
    QSet<QString> used;
    for (int row = 0; row < table_Use->rowCount(); ++row) {
        if (const QTableWidgetItem* item = table_Use->item(row, 1))
            used.insert(item->text());
    }
    // A scene listed twice is taken once.
    QList<int> chosen;
    for (int row = 0; row < table_Available->rowCount(); ++row) {
        const QTableWidgetItem* item = table_Available->item(row, 1);
        if (item && (all || item->isSelected()) && !used.contains(item->text())) {
            used.insert(item->text());
            chosen.append(row);
        }
    }
    // Sorting is off so that target keeps counting the appended rows in order.
    table_Use->setSortingEnabled(false);
    int target = table_Use->rowCount();
    table_Use->setRowCount(target + chosen.size());
    for (int row : qAsConst(chosen)) {
        const QTableWidgetItem* date = table_Available->item(row, 0);
        table_Use->setItem(target, 0, landsatCell(date ? date->text() : QString()));
        // This item exists, because chosen holds only rows whose scene cell was found.
        table_Use->setItem(target, 1, landsatCell(table_Available->item(row, 1)->text()));
        ++target;
    }
    table_Use->setSortingEnabled(true);
    table_Available->clearSelection();
    // With no reference yet, the scene in row 0 of the Use table, as it is currently sorted,
    // becomes the reference.
    takeFirstRowAsReference();
    pbRemoveAll->setEnabled(table_Use->rowCount() > 0);
    XUtility::restoreCursor(cursorSet);
}

void LandsatDialog::takeFirstRowAsReference()
{
    // Does nothing when a reference is already set or the Use table is empty, so an existing
    // reference is never replaced here.
    if (!m_referenceSceneID.isEmpty() || table_Use->rowCount() == 0)
        return;
    const QTableWidgetItem* date = table_Use->item(0, 0);
    const QTableWidgetItem* scene = table_Use->item(0, 1);
    m_referenceSceneID = scene ? scene->text() : QString();
    m_referenceDate = date ? date->text() : QString();
}

void LandsatDialog::removeClicked()
{
    // Rows are removed from the back, so removeRow does not shift rows that are still to be
    // visited. A row counts as selected by its date cell.
    for (int row = table_Use->rowCount() - 1; row >= 0; --row) {
        const QTableWidgetItem* item = table_Use->item(row, 0);
        if (!item || !item->isSelected())
            continue;
        const QTableWidgetItem* scene = table_Use->item(row, 1);
        // Removing the reference scene clears the reference. The call to takeFirstRowAsReference
        // below then picks the new row 0, or leaves the reference empty when no rows remain.
        if (scene && scene->text() == m_referenceSceneID) {
            m_referenceSceneID.clear();
            m_referenceDate.clear();
        }
        table_Use->removeRow(row);
    }
    pbRemove->setEnabled(false);
    pbRemoveAll->setEnabled(table_Use->rowCount() > 0);
    takeFirstRowAsReference();
}

void LandsatDialog::removeAllClicked()
{
    table_Use->setRowCount(0);
    pbRemove->setEnabled(false);
    pbRemoveAll->setEnabled(false);
    m_referenceSceneID.clear();
    m_referenceDate.clear();
}

void LandsatDialog::accept()
{
    const QString title = GAppData::applicationName();
    // Both checks run before anything is stored, so a refused OK leaves the dialog's members
    // unchanged.
    if (table_Use->rowCount() == 0) {
        XPrompt::warning(GAppData::dialogParent(), title,
                         QStringLiteral("The 'Selected Images' table must have at least one record."), QMessageBox::Ok);
        return;
    }
    if (m_referenceSceneID.isEmpty()) {
        XPrompt::warning(GAppData::dialogParent(), title, QStringLiteral("The reference image is not set."),
                         QMessageBox::Ok);
        return;
    }
    // The display type is reset to 0 on every acceptance.
    m_imageTypeID = cbImageType->currentData().toInt();
    m_displayType = 0;
    // Sorting by the date column's text puts m_sceneDates and m_sceneIDs in that order, with entry
    // i of each list belonging to the same row.
    table_Use->sortItems(0, Qt::AscendingOrder);
    m_sceneDates.clear();
    m_sceneIDs.clear();
    for (int row = 0; row < table_Use->rowCount(); ++row) {
        const QTableWidgetItem* date = table_Use->item(row, 0);
        const QTableWidgetItem* scene = table_Use->item(row, 1);
        m_sceneDates.append(date ? date->text() : QString());
        m_sceneIDs.append(scene ? scene->text() : QString());
    }
    m_startDate = deStartDate->date();
    m_endDate = deEndDate->date();
    bool success = true;
    // The area is computed after the scene lists and dates are stored. On failure,
    // computeAreaPolygon has already shown its message, and the area, the settings and the closed
    // signal are skipped, leaving the dialog open.
    const ZPolygon2D polygon = computeAreaPolygon(cbArea->currentIndex(), success);
    if (!success)
        return;
    m_areaPolygon = polygon;
    m_areaIndex = cbArea->currentIndex();
    m_matchSceneID = cbSceneID->isChecked();
    m_sceneIDPattern = leSceneIDPattern->text();
    saveSettings();
    // closed is emitted before the base accept hides the dialog.
    emit closed();
    XDialog::accept();
}

void LandsatDialog::reject()
{
    // Cancel saves the geometry and header states, keeps no choices in the members and emits no
    // closed signal.
    saveSettings();
    XDialog::reject();
}

void LandsatDialog::closeEvent(QCloseEvent* event)
{
    // Closing through the window frame saves the settings and emits closed, as OK does.
    saveSettings();
    emit closed();
    XDialog::closeEvent(event);
}

// Index 0 or below, including no selection, uses the current view; 1 uses the project's extent;
// any other index uses a saved view. success turns false only through fail, which also shows the
// message.
ZPolygon2D LandsatDialog::computeAreaPolygon(int index, bool& success)
{
    success = true;
    ZPolygon2D result;
    // Converts the Mercator corners into the four latitude and longitude members. It reports true
    // only when both conversions return 0.
    const auto setBounds = [this](double xmin, double ymin, double xmax, double ymax) {
        const int upper = XUtility::mercatorToGeodetic(xmax, ymax, kLandsatDatum, &m_maxLatitude, &m_maxLongitude,
                                                       kLandsatDatum);
        const int lower = XUtility::mercatorToGeodetic(xmin, ymin, kLandsatDatum, &m_minLatitude, &m_minLongitude,
                                                       kLandsatDatum);
        return upper == 0 && lower == 0;
    };
    const auto fail = [this, &success](const QString& text) {
        XPrompt::critical(this, GAppData::applicationName(), text, QMessageBox::Ok);
        success = false;
        return ZPolygon2D();
    };
    // A single-part box whose corners run top-left, bottom-left, bottom-right, top-right.
    const auto box = [this, &result]() {
        result.m_Points = { ZPoint2D(m_minLongitude, m_maxLatitude), ZPoint2D(m_minLongitude, m_minLatitude),
                            ZPoint2D(m_maxLongitude, m_minLatitude), ZPoint2D(m_maxLongitude, m_maxLatitude) };
        result.m_PartStarts = { 0 };
        return result;
    };
    if (index <= 0) {
        double xmin = 0.0, ymin = 0.0, xmax = 0.0, ymax = 0.0;
        // Without an application state, the extent stays all zero before conversion.
        if (g_AppData)
            g_AppData->GetViewExtent(&xmin, &ymin, &xmax, &ymax, true);
        if (!setBounds(xmin, ymin, xmax, ymax))
            return fail(QStringLiteral("Failed to determine the extent of the current view."));
        return box();
    }
    if (index == 1) {
        // Without the project's record the area is as unknown as a deleted view.
        const ZProject* project =
            g_AppData ? g_AppData->m_DBProject.getProject(TableFetch::currentProjectID()) : nullptr;
        if (!project)
            return fail(QStringLiteral("Failed to determine the extent of the selected view."));
        setBounds(project->m_XMin, project->m_YMin, project->m_XMax, project->m_YMax);
        return box();
    }
    const ZViewData* view = SiteSelectionArea::savedView(m_areaKeys, index);
    if (!view)
        return fail(QStringLiteral("Failed to determine the extent of the selected view."));
    // A saved view keeps its own outline as the polygon, while the bounds come from its extent
    // clamped to ±WebMercatorLimit. The extent's top is its largest y, so a top of 5000 and a
    // height of 2000 give y from 3000 to 5000.
    result = SiteSelectionArea::outlineInDegrees(*view);
    const double limit = GAppData::WebMercatorLimit;
    const QRectF& extent = view->m_Extent;
    setBounds(qMax(extent.left(), -limit), qMax(extent.top() - extent.height(), -limit), qMin(extent.right(), limit),
              qMin(extent.top(), limit));
    return result;
}

void LandsatDialog::getParameters(ZNDVI* data) const
{
    data->m_ImageTypeID = m_imageTypeID;
    data->m_DisplayType = m_displayType;
    data->m_MinLongitude = m_minLongitude;
    data->m_MaxLongitude = m_maxLongitude;
    data->m_MinLatitude = m_minLatitude;
    data->m_MaxLatitude = m_maxLatitude;
    data->m_AreaPolygon = m_areaPolygon;
    data->m_AreaIndex = m_areaIndex;
    data->m_ReferenceSceneID = m_referenceSceneID;
    data->m_ReferenceDate = m_referenceDate;
    // Path and row are read live from the spin boxes; the other values come from members stored on
    // acceptance or by setParameters.
    data->m_Path = sbPath->value();
    data->m_Row = sbRow->value();
    // The spans cover whole days: the start at 00:00 and the end at 23:59:59.999, so scenes on the
    // last day fall inside.
    data->m_SpanStart = QDateTime(m_startDate, QTime(0, 0));
    data->m_SpanEnd = QDateTime(m_endDate, QTime(23, 59, 59, 999));
    data->m_PeriodStart = QDateTime(m_periodStart, QTime(0, 0));
    data->m_PeriodEnd = QDateTime(m_periodEnd, QTime(23, 59, 59, 999));
    data->m_SceneIDs = m_sceneIDs;
    data->m_SceneDates = m_sceneDates;
    data->m_MatchSceneID = m_matchSceneID;
    data->m_SceneIDPattern = m_sceneIDPattern;
}

void LandsatDialog::setParameters(ZNDVI* data)
{
    // The path and row boxes are detached and a pending query stopped, so setting both values here
    // starts no query.
    connectPathAndRow(false);
    m_filterTimer.stop();
    m_imageTypeID = data->m_ImageTypeID;
    const int type = cbImageType->findData(m_imageTypeID);
    // An image type not in the combo leaves the combo as it was, while m_imageTypeID keeps the
    // data's value.
    if (type >= 0)
        cbImageType->setCurrentIndex(type);
    m_displayType = data->m_DisplayType;
    m_minLongitude = data->m_MinLongitude;
    m_maxLongitude = data->m_MaxLongitude;
    m_minLatitude = data->m_MinLatitude;
    m_maxLatitude = data->m_MaxLatitude;
    m_areaPolygon = data->m_AreaPolygon;
    m_areaIndex = data->m_AreaIndex;
    cbArea->setCurrentIndex(m_areaIndex);
    // The reference is taken from the data as given and not recomputed from the rebuilt table.
    m_referenceSceneID = data->m_ReferenceSceneID;
    m_referenceDate = data->m_ReferenceDate;
    sbPath->setValue(data->m_Path);
    sbRow->setValue(data->m_Row);
    m_startDate = data->m_SpanStart.date();
    m_endDate = data->m_SpanEnd.date();
    deStartDate->setDate(m_startDate);
    deEndDate->setDate(m_endDate);
    m_periodStart = data->m_PeriodStart.date();
    m_periodEnd = data->m_PeriodEnd.date();
    m_sceneIDs = data->m_SceneIDs;
    m_sceneDates = data->m_SceneDates;
    table_Use->setSortingEnabled(false);
    // The Use table is rebuilt from the stored lists. A date list shorter than the scene list
    // gives empty date cells.
    table_Use->setRowCount(m_sceneIDs.size());
    for (int i = 0; i < m_sceneIDs.size(); ++i) {
        table_Use->setItem(i, 0, landsatCell(m_sceneDates.value(i)));
        table_Use->setItem(i, 1, landsatCell(m_sceneIDs.at(i)));
    }
    table_Use->setSortingEnabled(true);
    pbRemoveAll->setEnabled(table_Use->rowCount() > 0);
    m_matchSceneID = data->m_MatchSceneID;
    m_sceneIDPattern = data->m_SceneIDPattern;
    cbSceneID->setChecked(m_matchSceneID);
    leSceneIDPattern->setText(m_sceneIDPattern);
    // Reconnecting only after initialize avoids a second connection, because initialize connects
    // the boxes itself.
    if (m_initialized)
        connectPathAndRow(true);
}

void LandsatDialog::saveSettings()
{
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    settings.beginGroup(XDialogSettings::versionGroup(QLatin1String(kLandsatSettingsGroup)));
    // Header states are written together with version 1, and readSettings restores them only under
    // that version.
    settings.setValue(QStringLiteral("TableStateVersion"), 1);
    settings.setValue(QStringLiteral("TableAvailableState"), table_Available->horizontalHeader()->saveState());
    settings.setValue(QStringLiteral("TableUseState"), table_Use->horizontalHeader()->saveState());
    settings.setValue(QStringLiteral("x"), x());
    settings.setValue(QStringLiteral("y"), y());
    settings.setValue(QStringLiteral("width"), width());
    settings.setValue(QStringLiteral("height"), height());
    // Three splitter sizes are always written; a pane the splitter lacks is saved as 0.
    const QList<int> sizes = splitter->sizes();
    for (int i = 0; i < 3; ++i)
        settings.setValue(QStringLiteral("spv%1").arg(i), sizes.value(i));
}

void LandsatDialog::readSettings()
{
    QSettings settings(XDialogSettings::fileName(), QSettings::IniFormat);
    settings.beginGroup(XDialogSettings::versionGroup(QLatin1String(kLandsatSettingsGroup)));
    const int version = settings.value(QStringLiteral("TableStateVersion"), 0).toInt();
    const auto restoreHeader = [&](const QString& key, QTableWidget* table) {
        const QByteArray state = settings.value(key).toByteArray();
        // A missing key, a different version or an empty state leaves the header at its form
        // defaults.
        if (settings.contains(key) && version == 1 && !state.isEmpty())
            table->horizontalHeader()->restoreState(state);
    };
    restoreHeader(QStringLiteral("TableAvailableState"), table_Available);
    restoreHeader(QStringLiteral("TableUseState"), table_Use);
    // The stored position and size are used only when all four keys exist. Otherwise the dialog
    // opens at 800 x 600, centred on the primary screen.
    const bool placed = settings.contains(QStringLiteral("x")) && settings.contains(QStringLiteral("y"))
        && settings.contains(QStringLiteral("width")) && settings.contains(QStringLiteral("height"));
    QList<int> defaults;
    if (placed) {
        const QRect present = geometry();
        move(settings.value(QStringLiteral("x"), present.x()).toInt(),
             settings.value(QStringLiteral("y"), present.y()).toInt());
        resize(settings.value(QStringLiteral("width"), present.width()).toInt(),
               settings.value(QStringLiteral("height"), present.height()).toInt());
        // The group boxes' current widths serve only as defaults for any splitter size not stored.
        defaults = { gbFilters->width(), gbAvailable->width(), gbUse->width() };
    } else {
        resize(800, 600);
        if (QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->geometry().center() - rect().center());
        defaults = { 300, 220, 220 };
    }
    QList<int> sizes;
    for (int i = 0; i < 3; ++i)
        sizes.append(settings.value(QStringLiteral("spv%1").arg(i), defaults.at(i)).toInt());
    splitter->setSizes(sizes);
    settings.endGroup();
    // Runs after the move and resize, so it sees the final geometry.
    ensureWidgetOnScreen(this);
}
