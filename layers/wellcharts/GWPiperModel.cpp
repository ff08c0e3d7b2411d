// The Piper sample table: the major ions of the samples of the current time period, in the
// diagram's column order.
#include "layers/wellcharts/GWPiperModel.h"

#include "app/GAppData.h"
#include "service/DBPiperDiagramData.h"

GWPiperModel::GWPiperModel(QObject* parent)
    : RecordTableModel(parent)
{
    initColumns();
}

void GWPiperModel::populate(const DBPiperDiagramData* data)
{
    const ZTimePeriod* period = g_AppData ? g_AppData->m_DBTimePeriod.getTimePeriod(g_AppData->m_TimePeriodID) : nullptr;

    beginResetModel();
    m_Cells.clear();
    if (data && period) {
        const double start = period->m_StartMilliseconds / 1000.0;
        const double end = period->m_EndMilliseconds / 1000.0;
        for (const SampleResultForPiperDiagram& sample : data->m_Records) {
            const double seconds = sample.SampleDateTime / 1000.0;
            if (seconds < start || seconds > end)
                continue;
            // The record keeps CACO3, SO4, Cl, Ca, Mg, Na, K, CO3, HCO3; the columns put the anions of
            // the alkalinity first.
            m_Cells << 0 << sample.SampleID << sample.SampleDateTime << sample.CACO3 << sample.CO3 << sample.HCO3
                    << sample.SO4 << sample.Cl << sample.Ca << sample.Mg << sample.Na << sample.K << sample.Comments;
        }
    }
    endResetModel();
}

void GWPiperModel::initColumns()
{
    if (!m_Initialized) {
        setHeaderTexts({QStringLiteral("Sample ID"), QStringLiteral("Date/Time"), QStringLiteral("CACO3"),
                        QStringLiteral("CO3"), QStringLiteral("HCO3"), QStringLiteral("SO4"), QStringLiteral("Cl"),
                        QStringLiteral("Ca"), QStringLiteral("Mg"), QStringLiteral("Na"), QStringLiteral("K"),
                        QStringLiteral("Comments")});
        setColumns({100, 120, 60, 60, 60, 60, 60, 60, 60, 60, 60, 140});
    }
    m_Initialized = true;
}

bool GWPiperModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    Q_UNUSED(index);
    Q_UNUSED(value);
    Q_UNUSED(role);
    return false;
}

QString GWPiperModel::cellText(int row, int column, const QVariant& cell) const
{
    Q_UNUSED(row);
    if (column == DateTimeColumn)
        return dateTimeText(cell);
    // A negative concentration is no measurement; the others in up to 6 significant digits, unrounded.
    if (column >= CaCO3Column && column <= KColumn)
        return cell.toDouble() < 0.0 ? QString() : QString::number(cell.toDouble(), 'g', 6);
    return cell.toString();
}
