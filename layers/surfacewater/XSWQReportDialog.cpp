// The quality export of a station collection: the period, the method, the
// analytes chosen one by one or as a group, and the workbook of results.
#include "layers/surfacewater/XSWQReportDialog.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "charts/ExportWorkbook.h"
#include "layers/surfacewater/SWQualitySheet.h"
#include "layers/surfacewater/SWStationExportBook.h"
#include "layers/surfacewater/XSWStationItem.h"
#include "layers/surfacewater/ZSWStationData.h"
#include "platform/SpreadsheetBook.h"
#include "shell/SelectAnalytesDialog.h"

namespace {

QString swqReportDescription()
{
    return XSWQReportDialog::tr("Customized list of analytes.");
}

QDate swqReportDate(double seconds)
{
    return XUtility::secondsToDateTime(seconds).date();
}

double swqReportSeconds(const QDate& date)
{
    return XUtility::dateTimeToSeconds(QDateTime(date, QTime(0, 0)));
}

} // namespace

XSWQReportDialog::XSWQReportDialog(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    setupUi(this);
    connect(buttonCancel, &QPushButton::clicked, this, &XSWQReportDialog::Cancel_Clicked);
    connect(buttonSaveReport, &QPushButton::clicked, this, &XSWQReportDialog::CreateReportClicked);
    // activated: the user's choices only, never the dialog's own changes of the current entry.
    connect(cbAnalyteGroup, &QComboBox::textActivated, this, &XSWQReportDialog::analyteGroupChanged);
    connect(cbShowSelectedAnalytesOnly, &QCheckBox::clicked, this,
            &XSWQReportDialog::cbShowSelectedAnalytesOnlyClicked);
    connect(pbSelectAll, &QPushButton::clicked, this, &XSWQReportDialog::selectAllClicked);
    connect(pbClear, &QPushButton::clicked, this, &XSWQReportDialog::clearClicked);

    if (g_AppData) {
        const QMap<QString, QString>& methods = g_AppData->m_MeasurementMethodList.m_IDToName;
        for (auto it = methods.cbegin(); it != methods.cend(); ++it)
            cbMeasurementMethod->addItem(it.value(), it.key());
    }
}

ZSWStationData* XSWQReportDialog::stationData() const
{
    return m_StationItem ? m_StationItem->m_CollectionData : nullptr;
}

void XSWQReportDialog::initialize()
{
    const ZSWStationData* data = stationData();
    if (!data)
        return;
    const SurfaceWaterReportData& saved = data->m_SWQReportData;
    initialize(saved.m_OpenExportedFile, saved.m_SelectedAnalytesOnly, QStringList(),
               data->m_WaterParameterChartOptions.m_ParameterID, saved.m_AnalyteGroupGUID);
}

void XSWQReportDialog::initialize(int DisplayResult, int ShowSelectedAnalyteOnly,
                                                 QStringList selectedAnalyteIDs, QString MeasurementMethodID,
                                                 QString GUIDofAnalyteGroup)
{
    const ZSWStationData* data = stationData();
    if (!data || !g_AppData)
        return;
    const int method = cbMeasurementMethod->findData(MeasurementMethodID);
    cbMeasurementMethod->setCurrentIndex(method >= 0 ? method : 0);
    cbDisplayResult->setChecked(DisplayResult != 0);
    cbShowSelectedAnalytesOnly->setChecked(ShowSelectedAnalyteOnly != 0);
    m_GUIDofAnalyteGroup = GUIDofAnalyteGroup;

    const SurfaceWaterReportData& saved = data->m_SWQReportData;
    if (saved.m_Initialized == 0) {
        dateEdit1->setDate(swqReportDate(data->m_WaterParameterChartOptions.m_X0));
        dateEdit2->setDate(swqReportDate(data->m_WaterParameterChartOptions.m_X1));
    } else {
        dateEdit1->setDate(swqReportDate(saved.m_StartTime));
        dateEdit2->setDate(swqReportDate(saved.m_EndTime));
    }

    if (selectedAnalyteIDs.isEmpty()) {
        for (const QString& name : saved.m_SelectedAnalyteIDs)
            selectedAnalyteIDs.append(g_AppData->m_DBAnalyteList.m_NameToID.value(name));
    }

    setUpTable();

    const DBAnalyteGroup& groups = g_AppData->m_DBAnalyteGroup;
    QStringList names = groups.m_Names;
    names.sort(Qt::CaseSensitive);
    if (names.isEmpty()) {
        groupBox_2->hide();
        populateTable(selectedAnalyteIDs);
        groupDescrption->setText(swqReportDescription());
        return;
    }
    groupBox_2->show();
    cbAnalyteGroup->clear();
    cbAnalyteGroup->addItem(tr("Custom"));
    cbAnalyteGroup->addItems(names);
    if (GUIDofAnalyteGroup == QLatin1String("-1") || !groups.m_Groups.contains(GUIDofAnalyteGroup)) {
        cbAnalyteGroup->setCurrentIndex(0);
        populateTable(selectedAnalyteIDs);
        groupDescrption->setText(swqReportDescription());
        return;
    }
    const AnalyteGroup group = groups.m_Groups.value(GUIDofAnalyteGroup);
    groupDescrption->setText(group.comments);
    cbAnalyteGroup->setCurrentIndex(XUtility::findComboText(cbAnalyteGroup, group.Name));
    populateTable(SelectAnalytesDialog::groupMembers(GUIDofAnalyteGroup));
}

void XSWQReportDialog::setUpTable()
{
    disconnectCells();
    pTableWidget->clear();
    pTableWidget->setRowCount(0);
    SelectAnalytesDialog::setUpAnalyteTable(pTableWidget);
    connectCells();
}

void XSWQReportDialog::populateTable(const QStringList& analyteIDList)
{
    disconnectCells();
    pTableWidget->clearContents();
    SelectAnalytesDialog::fillAnalyteTable(pTableWidget, analyteIDList, cbShowSelectedAnalytesOnly->isChecked());
    connectCells();
    Analytes_SelectionChanged();
}

void XSWQReportDialog::analyteGroupChanged(const QString& groupName)
{
    if (groupName == tr("Custom")) {
        groupDescrption->setText(swqReportDescription());
        m_GUIDofAnalyteGroup = QStringLiteral("-1");
        return;
    }
    if (cbAnalyteGroup->currentIndex() <= 0 || !g_AppData)
        return;
    const DBAnalyteGroup& groups = g_AppData->m_DBAnalyteGroup;
    m_GUIDofAnalyteGroup = groups.m_GUIDByName.value(groupName);
    populateTable(SelectAnalytesDialog::groupMembers(m_GUIDofAnalyteGroup));
    groupDescrption->setText(groups.m_Groups.value(m_GUIDofAnalyteGroup).comments);
}

void XSWQReportDialog::selectAllClicked()
{
    disconnectCells();
    SelectAnalytesDialog::setAllChecks(pTableWidget, 1);
    showCustomList();
    buttonSaveReport->setEnabled(true);
    connectCells();
}

void XSWQReportDialog::clearClicked()
{
    disconnectCells();
    SelectAnalytesDialog::setAllChecks(pTableWidget, 0);
    showCustomList();
    buttonSaveReport->setEnabled(false);
    connectCells();
}

void XSWQReportDialog::cbShowSelectedAnalytesOnlyClicked()
{
    populateTable(SelectAnalytesDialog::checkedAnalyteIDs(pTableWidget, 1));
}

void XSWQReportDialog::Cancel_Clicked()
{
    reject();
}

void XSWQReportDialog::Date1Changed(const QDate& date)
{
    dateEdit2->setMinimumDate(date);
}

void XSWQReportDialog::Date2Changed(const QDate& date)
{
    dateEdit1->setMaximumDate(date);
}

void XSWQReportDialog::ValueChanged(int row, int col)
{
    Q_UNUSED(row);
    Q_UNUSED(col);
    if (g_AppData)
        g_AppData->m_Modified = true;
    if (!groupBox_2->isHidden())
        showCustomList();
    Analytes_SelectionChanged();
}

void XSWQReportDialog::showCustomList()
{
    // The list no longer is the group's: it is kept as the analytes themselves, not as the group.
    cbAnalyteGroup->setCurrentIndex(0);
    m_GUIDofAnalyteGroup = QStringLiteral("-1");
}

void XSWQReportDialog::Analytes_SelectionChanged()
{
    buttonSaveReport->setEnabled(!SelectAnalytesDialog::checkedAnalyteIDs(pTableWidget, 1).isEmpty());
}

void XSWQReportDialog::languageChange()
{
    retranslateUi(this);
}

void XSWQReportDialog::CreateReportClicked()
{
    const QVariant method = cbMeasurementMethod->currentData();
    const QString methodID = method.isValid() ? method.toString() : QStringLiteral("0");
    const QStringList names = SelectAnalytesDialog::checkedAnalyteNames(pTableWidget, 1);
    const QStringList ids = SelectAnalytesDialog::checkedAnalyteIDs(pTableWidget, 1);
    if (names.size() > MaxAnalytes) {
        XPrompt::warning(this, g_AppData ? g_AppData->m_ApplicationName : QString(),
                         tr("The number of selected analytes may not exceed 200."), QMessageBox::Ok);
        return;
    }
    const QString fileName = ExportWorkbook::askFileName(this);
    if (!fileName.isEmpty() && !exportWorkbook(fileName, names, ids, methodID))
        return;
    storeChoices(names);
    accept();
}

bool XSWQReportDialog::exportWorkbook(QString fileName, const QStringList& names, const QStringList& ids,
                                      const QString& methodID)
{
    ZSWStationData* data = stationData();
    std::unique_ptr<SpreadsheetBook> book = XUtility::createExcelBook(fileName);
    if (!book || !data)
        return false;
    bool cursorSet = XUtility::setWaitCursor();
    const QStringList stationIDs = SWStationExportBook::exportedStationIDs(*data);
    // One step for the "Stations" sheet and one per exported station, the picked one included.
    ExportWorkbook::showProgress(stationIDs.size() + 1);
    const ExportWorkbook::Formats formats = ExportWorkbook::createFormats(*book);
    SWStationExportBook::writeStationsSheet(*book, *data, stationIDs, formats);
    ExportWorkbook::stepProgress();

    SWQualitySheet::Choice choice;
    choice.analyteNames = names;
    choice.analyteIDs = ids;
    choice.methodID = methodID;
    choice.methodName = cbMeasurementMethod->currentText();
    choice.start = dateEdit1->date();
    choice.end = dateEdit2->date();
    for (const QString& id : stationIDs) {
        if (SpreadsheetSheet* sheet = book->addSheet(id))
            SWQualitySheet::write(sheet, *data, id, choice, formats);
        ExportWorkbook::stepProgress();
    }

    const bool saved = ExportWorkbook::saveWorkbook(*book, fileName);
    XUtility::restoreCursor(cursorSet);
    ExportWorkbook::reportSave(saved, *book, fileName, cbDisplayResult->isChecked(), this);
    return true;
}

void XSWQReportDialog::storeChoices(const QStringList& names)
{
    ZSWStationData* data = stationData();
    if (!data)
        return;
    SurfaceWaterReportData& saved = data->m_SWQReportData;
    saved.m_SelectedAnalyteIDs = names;
    saved.m_AnalyteGroupGUID = m_GUIDofAnalyteGroup;
    saved.m_StartTime = swqReportSeconds(dateEdit1->date());
    saved.m_EndTime = swqReportSeconds(dateEdit2->date());
    saved.m_OpenExportedFile = cbDisplayResult->isChecked() ? 1 : 0;
    saved.m_Initialized = 1;
    saved.m_SelectedAnalytesOnly = cbShowSelectedAnalytesOnly->isChecked() ? 1 : 0;
}

void XSWQReportDialog::connectCells()
{
    connect(pTableWidget, &QTableWidget::cellChanged, this, &XSWQReportDialog::ValueChanged,
            Qt::UniqueConnection);
}

void XSWQReportDialog::disconnectCells()
{
    disconnect(pTableWidget, &QTableWidget::cellChanged, this, &XSWQReportDialog::ValueChanged);
}
