// The data map's creation dialog: the data types, the analyte lists of the groundwater and surface-
// water samples merged by id, the measurement methods, and how OK hands the choices to the data map.
#include "layers/grids/DataMappingDialog.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "charts/SiteSelectionArea.h"
#include "layers/grids/ZDM.h"
#include "service/DBGetMappedList.h"

#include <QMultiMap>

#include <algorithm>

namespace {

const char* const DataMappingDialogGroup = "DataMappingDialogGeometry";

// The analytes of the groundwater samples (soil and soil gas are matrices of the same samples) and
// of the surface-water samples, of the matrix put in for %1.
const char* const GroundwaterAnalytesSql =
    "select a.AnalyteId, a.Name from SampleResult as sr, Sample as s, analyte as a where s.SampleID= sr.SampleId and "
    "sr.AnalyteId = a.AnalyteId and s.MatrixID = %1 group by a.AnalyteId, a.Name order by a.Name";
const char* const SurfaceWaterAnalytesSql =
    "select a.AnalyteId, a.Name from Analyte as a where AnalyteId in (select distinct sr.AnalyteId from "
    "SWSampleResult as sr, SWSample as s where sr.SWSampleId = s.ID and s.MatrixID = %1) order by a.Name";
const char* const SurfaceWaterJoinedAnalytesSql =
    "select a.AnalyteId, a.Name from SWSampleResult as sr, SWSample as s, analyte as a where s.ID= sr.SWSampleId and "
    "sr.AnalyteId = a.AnalyteId and s.MatrixID = %1 group by a.AnalyteId, a.Name order by a.Name";

const struct
{
    const char* text;
    int code;
} DataMapTypes[] = {
    { "GW Quality/Subsurface Parameter", ZDM::GWQuality },
    { "Surface Water Parameter", ZDM::SWQuality },
    { "GGW Quality/SW Quality/Subsurface Parameter", ZDM::GWSWQuality },
    { "Groundwater Production", ZDM::Production },
    { "Groundwater Level Elevation", ZDM::LevelElevation },
    { "Depth from RP to Groundwater Level", ZDM::LevelDepth },
    { "Element Concentrations in Soil", ZDM::SoilConcentration },
    { "Element Concentrations in Soil-gas", ZDM::SoilGasConcentration },
};

// Sets a list up to run: its cache key (the database's name, "_" and the list's name) and its SQL.
void prepareAnalyteList(DBGetMappedList& list, const char* name, const char* sql, int matrix)
{
    const QString database = g_AppData ? QString::fromStdString(g_AppData->m_DatabaseName) : QString();
    list.m_CacheKey = database + QLatin1Char('_') + QLatin1String(name);
    list.m_SQL = QString::fromLatin1(sql).arg(matrix);
}

} // namespace

DataMappingDialog::DataMappingDialog(QWidget* parent, Qt::WindowFlags flags)
    : MapCreationDialog(DataMappingDialogGroup, parent, flags)
{
    setupUi(this);
    fillDataTypes(0);
}

DataMappingDialog::~DataMappingDialog() = default;

void DataMappingDialog::fillDataTypes(int current)
{
    cbDataType->clear();
    for (const auto& type : DataMapTypes)
        cbDataType->addItem(QString::fromLatin1(type.text), type.code);
    cbDataType->setCurrentIndex(std::max(current, 0));
}

void DataMappingDialog::languageChange()
{
    // The form's translation puts its own uncoded data types back; the coded ones replace them, the
    // chosen one staying current.
    const int current = cbDataType->currentIndex();
    retranslateUi(this);
    fillDataTypes(current);
}

void DataMappingDialog::initialize()
{
    if (m_Data)
        cbDataType->setCurrentIndex(std::max(cbDataType->findData(m_Data->m_DataType), 0));
    PopulateAnalytes();

    labelMeasurementMethod->show();
    cbMeasurementMethod->show();
    cbMeasurementMethod->clear();
    if (g_AppData) {
        const QMap<QString, QString> methods = g_AppData->m_MeasurementMethodList.m_IDToName;
        for (auto it = methods.cbegin(); it != methods.cend(); ++it)
            cbMeasurementMethod->addItem(it.value(), it.key());
    }
    if (m_Data)
        cbDataField->setCurrentIndex(std::max(cbDataField->findData(m_Data->m_AnalyteID), 0));

    m_AreaKeys = SiteSelectionArea::addSavedViews(cbArea);
    if (m_Data) {
        deStartDate->setDate(m_Data->m_SpanStart.date());
        deEndDate->setDate(m_Data->m_SpanEnd.date());
    }
    restorePlace();
    connect(cbDataType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &DataMappingDialog::PopulateAnalytes, Qt::UniqueConnection);
}

void DataMappingDialog::PopulateAnalytes()
{
    DBGetMappedList groundwater;
    DBGetMappedList surfaceWater;
    groundwater.m_Tables = QStringList { "Analyte", "SampleResult", "Sample" };
    surfaceWater.m_Tables = QStringList { "Analyte", "SWSampleResult", "SWSample" };
    groundwater.m_CacheStore = surfaceWater.m_CacheStore = g_AppData ? g_AppData->m_Cache : nullptr;

    for (QWidget* widget : { static_cast<QWidget*>(labelData), static_cast<QWidget*>(cbDataField),
             static_cast<QWidget*>(labelMeasurementMethod), static_cast<QWidget*>(cbMeasurementMethod) })
        widget->setEnabled(true);
    switch (cbDataType->currentData().toInt()) {
    case ZDM::GWQuality:
        prepareAnalyteList(groundwater, "AnalyteListGWQ", GroundwaterAnalytesSql, 1);
        break;
    case ZDM::SWQuality:
        prepareAnalyteList(surfaceWater, "AnalyteListSWQ", SurfaceWaterAnalytesSql, 1);
        break;
    case ZDM::GWSWQuality:
        prepareAnalyteList(groundwater, "AnalyteListGWQ", GroundwaterAnalytesSql, 1);
        prepareAnalyteList(surfaceWater, "AnalyteListSWQ", SurfaceWaterJoinedAnalytesSql, 1);
        break;
    case ZDM::SoilConcentration:
        prepareAnalyteList(groundwater, "AnalyteListSoil", GroundwaterAnalytesSql, 3);
        break;
    case ZDM::SoilGasConcentration:
        prepareAnalyteList(groundwater, "AnalyteListSoilgas", GroundwaterAnalytesSql, 4);
        break;
    case ZDM::Production:
    case ZDM::LevelElevation:
    case ZDM::LevelDepth:
        // Nothing to choose: the rows are disabled and the list keeps its items.
        for (QWidget* widget : { static_cast<QWidget*>(labelData), static_cast<QWidget*>(cbDataField),
                 static_cast<QWidget*>(labelMeasurementMethod), static_cast<QWidget*>(cbMeasurementMethod) })
            widget->setEnabled(false);
        return;
    default:
        break;
    }

    bool waiting = XUtility::setWaitCursor();
    QMultiMap<QString, QString> merged;     // name -> id, duplicate names kept
    for (DBGetMappedList* list : { &groundwater, &surfaceWater }) {
        if (list->m_SQL.isEmpty())
            continue;
        list->execute(true);
        for (auto it = list->m_NameToID.cbegin(); it != list->m_NameToID.cend(); ++it)
            merged.insert(it.key(), it.value());
    }
    // In name order, so that the name sorting first wins for an id listed under two.
    cbDataField->clear();
    for (auto it = merged.cbegin(); it != merged.cend(); ++it) {
        const int id = it.value().toInt();
        if (cbDataField->findData(id) < 0)
            cbDataField->addItem(it.key(), id);
    }
    cbDataField->model()->sort(0, Qt::AscendingOrder);
    XUtility::restoreCursor(waiting);
}

void DataMappingDialog::accept()
{
    if (!m_Data)
        return;
    const int area = cbArea->currentIndex();
    if (!SiteSelectionArea::applyArea(this, m_AreaKeys, area, m_Data->m_AreaPolygon,
            m_Data->m_MinLongitude, m_Data->m_MinLatitude, m_Data->m_MaxLongitude, m_Data->m_MaxLatitude))
        return;

    // The analyte and the method go over for every data type, also when their rows are disabled;
    // the dates are not checked against each other.
    const int type = cbDataType->currentData().toInt();
    m_Data->m_AreaType = area;
    m_Data->m_DataType = type;
    m_Data->m_AnalyteID = cbDataField->count() > 0 ? cbDataField->currentData().toInt() : 0;
    m_Data->m_MeasurementMethod = cbMeasurementMethod->currentData().toInt();
    m_Data->m_SpanStart = QDateTime(deStartDate->date(), m_Data->m_SpanStart.time());
    m_Data->m_SpanEnd = QDateTime(deEndDate->date(), m_Data->m_SpanEnd.time());
    m_Data->m_SubKind = QStringLiteral("DataType_%1").arg(type);
    m_Data->m_DisplayType = type == ZDM::Production ? ZDM::SpanSum : ZDM::SpanAverage;
    acceptChoices();
}
