// The gridded map's creation dialog: the choices it offers from the project's grid types and the
// service's grid dates, and how OK turns the chosen area into the map's box and outline.
#include "layers/grids/RasterMapDialog.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "charts/SiteSelectionArea.h"
#include "charts/XEnum.h"
#include "charts/ZViewData.h"
#include "layers/grids/GridAvailableRange.h"
#include "layers/grids/ZRM.h"
#include "service/ZTimePeriod.h"

namespace {

const char* const RasterMapDialogGroup = "RasterMapDialogGeometry";
// The grid family drawn from its own corners (a rectilinear model grid), and the projection of
// grids whose area is given as an outline: both take the area box as a four-vertex polygon.
constexpr int RectilinearGridDataType = 607;
constexpr int OutlinedGridProjection = 5;

// The interval entries, in the order the combo box lists them.
const struct
{
    int code;
    const char* text;
} RasterIntervals[] = {
    { XEnum::Annual, "Annual Data" },
    { XEnum::Monthly, "Monthly Data" },
    { XEnum::Daily, "Daily Data" },
    { XEnum::Six_Hourly, "Six Hourly Data" },
    { XEnum::Hourly, "Hourly Data" },
};

constexpr int SubMonthlyIntervals = XEnum::Daily | XEnum::Six_Hourly | XEnum::Hourly;

QDate lastOfMonth(const QDate& date)
{
    return QDate(date.year(), date.month(), date.daysInMonth());
}

} // namespace

RasterMapDialog::RasterMapDialog(QWidget* parent, Qt::WindowFlags flags)
    : MapCreationDialog(RasterMapDialogGroup, parent, flags)
{
    setupUi(this);
    setWindowTitle(QStringLiteral("Raster Map"));
}

RasterMapDialog::~RasterMapDialog() = default;

void RasterMapDialog::languageChange()
{
    // The form's texts, the title among them; the area list keeps only its two fixed entries.
    retranslateUi(this);
}

void RasterMapDialog::initialize()
{
    const DBGridTypeTable* grids = g_AppData ? &g_AppData->m_DBGridTypeTable : nullptr;
    if (grids) {
        for (auto it = grids->m_DataTypeNameByID.cbegin(); it != grids->m_DataTypeNameByID.cend(); ++it)
            cbDataType->addItem(it.value(), it.key());
    }
    m_AreaKeys = SiteSelectionArea::addSavedViews(cbArea);

    // The first span: the month in which the current time period starts (without one, the current
    // month). A grid type with dates replaces it.
    const ZTimePeriod* period =
        g_AppData ? g_AppData->m_DBTimePeriod.getTimePeriod(g_AppData->m_TimePeriodID) : nullptr;
    const QDate start = period ? period->m_StartDateTime.date() : QDate::currentDate();
    m_StartDate = period ? start : QDate(start.year(), start.month(), 1);
    m_EndDate = lastOfMonth(m_StartDate);
    deStartDate->setDate(m_StartDate);
    deEndDate->setDate(m_EndDate);

    if (cbDataType->count() > 0)
        DataTypeChanged(0);
    restorePlace();
    connect(cbDataType, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &RasterMapDialog::DataTypeChanged,
        Qt::UniqueConnection);
    connectGridType();
}

void RasterMapDialog::connectGridType()
{
    connect(cbGridType, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &RasterMapDialog::GridTypeChanged,
        Qt::UniqueConnection);
}

void RasterMapDialog::DataTypeChanged(int)
{
    disconnect(cbGridType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &RasterMapDialog::GridTypeChanged);
    m_DataTypeID = cbDataType->currentData().toInt();
    cbGridType->clear();
    if (g_AppData) {
        const DBGridTypeTable& grids = g_AppData->m_DBGridTypeTable;
        for (auto it = grids.m_IDByName.cbegin(); it != grids.m_IDByName.cend(); ++it) {
            if (grids.m_GridTypeByID.value(it.value()).DataTypeID.toInt() == m_DataTypeID)
                cbGridType->addItem(it.key(), it.value());
        }
    }
    if (cbGridType->count() > 0)
        GridTypeChanged(0);
    connectGridType();
}

void RasterMapDialog::GridTypeChanged(int)
{
    const int id = cbGridType->currentData().toInt();
    const int available = GridAvailableRange::availableData(id);

    cbInterval->clear();
    for (const auto& interval : RasterIntervals) {
        if (available & interval.code)
            cbInterval->addItem(QString::fromLatin1(interval.text), interval.code);
    }
    cbInterval->setEnabled(cbInterval->count() > 1);

    // Later rules override earlier ones.
    if (available & XEnum::Annual)
        deEndDate->setDisplayFormat(QStringLiteral("yyyy"));
    if (available & XEnum::Monthly) {
        deStartDate->setDisplayFormat(QStringLiteral("M/yyyy"));
        deEndDate->setDisplayFormat(QStringLiteral("M/yyyy"));
    }
    if (available & SubMonthlyIntervals) {
        deStartDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        deEndDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    }

    // Without dates of the grid type the editors keep their range, dates and tool tips.
    if (!GridAvailableRange::dates(id, available, m_FirstDate, m_LastDate))
        return;
    const QString tip = QStringLiteral("The earliest date of the avaiable data is %1.\nThe latest date of the avaiable "
                                       "data is %2")
                            .arg(m_FirstDate.toString(QStringLiteral("MM/dd/yyyy")),
                                m_LastDate.toString(QStringLiteral("MM/dd/yyyy")));
    for (QDateEdit* editor : { deStartDate, deEndDate }) {
        editor->setDateRange(m_FirstDate, m_LastDate);
        editor->setToolTip(tip);
    }

    // The proposed span: the last year, the last month or the last day with data.
    if (available & XEnum::Annual) {
        m_StartDate = QDate(m_LastDate.year(), 1, 1);
        m_EndDate = QDate(m_LastDate.year(), 12, 31);
    } else if (available & XEnum::Monthly) {
        m_StartDate = QDate(m_LastDate.year(), m_LastDate.month(), 1);
        m_EndDate = lastOfMonth(m_LastDate);
    } else if (available & SubMonthlyIntervals) {
        m_StartDate = m_LastDate;
        m_EndDate = m_LastDate;
    }
    deStartDate->setDate(m_StartDate);
    deEndDate->setDate(m_EndDate);
}

void RasterMapDialog::accept()
{
    if (deStartDate->date() > deEndDate->date()) {
        XPrompt::warning(this, GAppData::applicationName(),
            QStringLiteral("Start Date may not be later than End Date."), QMessageBox::Ok);
        deStartDate->setFocus();
        return;
    }
    m_DisplayType = ZRM::SpanAverage;
    m_DataTypeID = cbDataType->currentData().toInt();
    m_GridTypeID = g_AppData ? g_AppData->m_DBGridTypeTable.m_NameByID.key(cbGridType->currentText()).toInt() : 0;
    m_Interval = cbInterval->count() > 0 ? cbInterval->currentData().toInt() : 0;
    m_AreaType = cbArea->currentIndex();
    m_StartDate = deStartDate->date();
    m_EndDate = deEndDate->date();
    m_AreaPolygon = ZPolygon2D();
    if (!collectArea())
        return;
    acceptChoices();
}

bool RasterMapDialog::collectArea()
{
    if (!SiteSelectionArea::bounds(this, m_AreaKeys, m_AreaType, m_AreaXMin, m_AreaYMin, m_AreaXMax, m_AreaYMax))
        return false;
    if (const ZViewData* view = SiteSelectionArea::savedView(m_AreaKeys, m_AreaType)) {
        m_AreaPolygon = SiteSelectionArea::outlineInDegrees(*view);
    } else if (m_DataTypeID == RectilinearGridDataType || projectionID() == OutlinedGridProjection) {
        // From the north-west corner counter-clockwise; the ring is not closed.
        m_AreaPolygon.m_Points = { ZPoint2D(m_AreaXMin, m_AreaYMax), ZPoint2D(m_AreaXMin, m_AreaYMin),
            ZPoint2D(m_AreaXMax, m_AreaYMin), ZPoint2D(m_AreaXMax, m_AreaYMax) };
        m_AreaPolygon.m_PartStarts = { 0 };
    }
    return true;
}

int RasterMapDialog::projectionID() const
{
    return XUtility::getScalar(QStringLiteral("select ProjectionID from CoordinateSystem as cs, GridType as gt where "
                                              "cs.CoordinateSystemID = gt.CoordinateSystemID and gt.GridTypeID = ")
        + QString::number(m_GridTypeID))
        .toInt();
}

void RasterMapDialog::fillDataObject(ZRM* data) const
{
    data->m_GridTypeID = m_GridTypeID;
    data->m_DisplayType = m_DisplayType;
    data->m_AreaType = m_AreaType;
    data->m_Interval = m_Interval;
    data->m_AreaXMin = m_AreaXMin;
    data->m_AreaXMax = m_AreaXMax;
    data->m_AreaYMin = m_AreaYMin;
    data->m_AreaYMax = m_AreaYMax;
    data->m_AreaPolygon = m_AreaPolygon;
    const QTime endOfDay(23, 59, 59, 999);
    data->m_ObservationStart = QDateTime(m_StartDate, QTime(0, 0));
    data->m_ObservationEnd = QDateTime(m_EndDate, endOfDay);
    data->m_AvailableFrom = QDateTime(m_FirstDate, QTime(0, 0));
    data->m_AvailableTo = QDateTime(m_LastDate, endOfDay);
}
