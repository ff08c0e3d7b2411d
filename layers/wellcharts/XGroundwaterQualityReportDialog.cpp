#include "layers/wellcharts/XGroundwaterQualityReportDialog.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "layers/wellcharts/GroundwaterQualitySheet.h"
#include "layers/wellcharts/WellExportBook.h"
#include "layers/wells/XStationItem.h"
#include "layers/wells/ZStationData.h"
#include "platform/SpreadsheetBook.h"
#include "shell/SelectAnalytesDialog.h"


namespace {

QString customDescription()
{
    return XGroundwaterQualityReportDialog::tr("Customized list of analytes.");
}

QDate dateOfSeconds(double seconds)
{
    return XUtility::secondsToDateTime(seconds).date();
}

double secondsOfDate(const QDate& date)
{
    return XUtility::dateTimeToSeconds(QDateTime(date, QTime(0, 0)));
}

} // namespace

XGroundwaterQualityReportDialog::XGroundwaterQualityReportDialog(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    setupUi(this);
    connect(buttonCancel, &QPushButton::clicked, this, &XGroundwaterQualityReportDialog::Cancel_Clicked);
    connect(buttonSaveReport, &QPushButton::clicked, this, &XGroundwaterQualityReportDialog::CreateReportClicked);
    // activated: the user's choices only, never the dialog's own changes of the current entry.
    connect(cbAnalyteGroup, &QComboBox::textActivated, this, &XGroundwaterQualityReportDialog::analyteGroupChanged);
    connect(cbShowSelectedAnalytesOnly, &QCheckBox::clicked, this,
            &XGroundwaterQualityReportDialog::cbShowSelectedAnalytesOnlyClicked);
    connect(pbSelectAll, &QPushButton::clicked, this, &XGroundwaterQualityReportDialog::selectAllClicked);
    connect(pbClear, &QPushButton::clicked, this, &XGroundwaterQualityReportDialog::clearClicked);

    if (g_AppData) {
        const QMap<QString, QString>& methods = g_AppData->m_MeasurementMethodList.m_IDToName;
        for (auto it = methods.cbegin(); it != methods.cend(); ++it)
            cbMeasurementMethod->addItem(it.value(), it.key());
    }
}

ZStationData* XGroundwaterQualityReportDialog::stationData() const
{
    return m_StationItem ? m_StationItem->m_CollectionData : nullptr;
}

void XGroundwaterQualityReportDialog::initialize()
{
    const ZStationData* data = stationData();
    if (!data)
        return;
    const WellReportData& saved = data->m_QualityReportOptions;
    initialize(saved.m_ViewFile, saved.m_SelectedAnalytesOnly, QStringList(), data->m_QualityChartOptions.m_ParameterID,
               saved.m_AnalyteGroup);
}

void XGroundwaterQualityReportDialog::initialize(int DisplayResult, int ShowSelectedAnalyteOnly,
                                                 QStringList selectedAnalyteIDs, QString MeasurementMethodID,
                                                 QString GUIDofAnalyteGroup)
{
    const ZStationData* data = stationData();
    if (!data || !g_AppData)
        return;
    const int method = cbMeasurementMethod->findData(MeasurementMethodID);
    cbMeasurementMethod->setCurrentIndex(method >= 0 ? method : 0);
    cbDisplayResult->setChecked(DisplayResult != 0);
    cbShowSelectedAnalytesOnly->setChecked(ShowSelectedAnalyteOnly != 0);
    m_AnalyteGroupGUID = GUIDofAnalyteGroup;

    const WellReportData& saved = data->m_QualityReportOptions;
    if (saved.m_SetFlag == 0) {
        dateEdit1->setDate(dateOfSeconds(data->m_QualityChartOptions.m_X0));
        dateEdit2->setDate(dateOfSeconds(data->m_QualityChartOptions.m_X1));
    } else {
        dateEdit1->setDate(dateOfSeconds(saved.m_FromDate));
        dateEdit2->setDate(dateOfSeconds(saved.m_ToDate));
    }

    if (selectedAnalyteIDs.isEmpty()) {
        for (const QString& name : saved.m_AnalyteIDs)
            selectedAnalyteIDs.append(g_AppData->m_DBAnalyteList.m_NameToID.value(name));
    }

    setUpTable();

    const DBAnalyteGroup& groups = g_AppData->m_DBAnalyteGroup;
    QStringList names = groups.m_Names;
    names.sort(Qt::CaseSensitive);
    if (names.isEmpty()) {
        AnalyteGroupBox->hide();
        populateTable(selectedAnalyteIDs);
        groupDescrption->setText(customDescription());
        return;
    }
    AnalyteGroupBox->show();
    cbAnalyteGroup->clear();
    cbAnalyteGroup->addItem(tr("Custom"));
    cbAnalyteGroup->addItems(names);
    if (GUIDofAnalyteGroup == QLatin1String("-1") || !groups.m_Groups.contains(GUIDofAnalyteGroup)) {
        cbAnalyteGroup->setCurrentIndex(0);
        populateTable(selectedAnalyteIDs);
        groupDescrption->setText(customDescription());
        return;
    }
    const AnalyteGroup group = groups.m_Groups.value(GUIDofAnalyteGroup);
    groupDescrption->setText(group.comments);
    cbAnalyteGroup->setCurrentIndex(XUtility::findComboText(cbAnalyteGroup, group.Name));
    populateTable(SelectAnalytesDialog::groupMembers(GUIDofAnalyteGroup));
}

void XGroundwaterQualityReportDialog::setUpTable()
{
    disconnectCells();
    pTableWidget->clear();
    pTableWidget->setRowCount(0);
    SelectAnalytesDialog::setUpAnalyteTable(pTableWidget);
    connectCells();
}

void XGroundwaterQualityReportDialog::populateTable(const QStringList& analyteIDList)
{
    disconnectCells();
    pTableWidget->clearContents();
    SelectAnalytesDialog::fillAnalyteTable(pTableWidget, analyteIDList, cbShowSelectedAnalytesOnly->isChecked());
    connectCells();
    Analytes_SelectionChanged();
}

void XGroundwaterQualityReportDialog::analyteGroupChanged(const QString& groupName)
{
    if (groupName == tr("Custom")) {
        groupDescrption->setText(customDescription());
        m_AnalyteGroupGUID = QStringLiteral("-1");
        return;
    }
    if (cbAnalyteGroup->currentIndex() <= 0 || !g_AppData)
        return;
    const DBAnalyteGroup& groups = g_AppData->m_DBAnalyteGroup;
    m_AnalyteGroupGUID = groups.m_GUIDByName.value(groupName);
    populateTable(SelectAnalytesDialog::groupMembers(m_AnalyteGroupGUID));
    groupDescrption->setText(groups.m_Groups.value(m_AnalyteGroupGUID).comments);
}

void XGroundwaterQualityReportDialog::selectAllClicked()
{
    disconnectCells();
    SelectAnalytesDialog::setAllChecks(pTableWidget, 1);
    showCustomList();
    buttonSaveReport->setEnabled(true);
    connectCells();
}

void XGroundwaterQualityReportDialog::clearClicked()
{
    disconnectCells();
    SelectAnalytesDialog::setAllChecks(pTableWidget, 0);
    showCustomList();
    buttonSaveReport->setEnabled(false);
    connectCells();
}

void XGroundwaterQualityReportDialog::cbShowSelectedAnalytesOnlyClicked()
{
    populateTable(SelectAnalytesDialog::checkedAnalyteIDs(pTableWidget, 1));
}

void XGroundwaterQualityReportDialog::Cancel_Clicked()
{
    reject();
}

void XGroundwaterQualityReportDialog::Date1Changed(const QDate& date)
{
    dateEdit2->setMinimumDate(date);
}

void XGroundwaterQualityReportDialog::Date2Changed(const QDate& date)
{
    dateEdit1->setMaximumDate(date);
}

void XGroundwaterQualityReportDialog::ValueChanged(int row, int col)
{
    Q_UNUSED(row);
    Q_UNUSED(col);
    if (g_AppData)
        g_AppData->m_Modified = true;
    if (!AnalyteGroupBox->isHidden())
        showCustomList();
    Analytes_SelectionChanged();
}

void XGroundwaterQualityReportDialog::showCustomList()
{
    // The list no longer is the group's: it is kept as the analytes themselves, not as the group.
    cbAnalyteGroup->setCurrentIndex(0);
    m_AnalyteGroupGUID = QStringLiteral("-1");
}

void XGroundwaterQualityReportDialog::Analytes_SelectionChanged()
{
    buttonSaveReport->setEnabled(!SelectAnalytesDialog::checkedAnalyteIDs(pTableWidget, 1).isEmpty());
}

void XGroundwaterQualityReportDialog::languageChange()
{
    retranslateUi(this);
}

void XGroundwaterQualityReportDialog::CreateReportClicked()
{
    const QVariant method = cbMeasurementMethod->currentData();
    const QString methodID = method.isValid() ? method.toString() : QStringLiteral("0");
    const QStringList names = SelectAnalytesDialog::checkedAnalyteNames(pTableWidget, 1);
    const QStringList ids = SelectAnalytesDialog::checkedAnalyteIDs(pTableWidget, 1);
    if (names.size() > MaxAnalytes) {
        XPrompt::warning(this, g_AppData ? g_AppData->m_ApplicationName : QString(),
                         tr("The number of selected analytes may not exceed 1000."), QMessageBox::Ok);
        return;
    }
    const QString fileName = ExportWorkbook::askFileName(this);
    if (!fileName.isEmpty() && !exportWorkbook(fileName, names, ids, methodID))
        return;
    storeChoices(names);
    accept();
}

bool XGroundwaterQualityReportDialog::exportWorkbook(QString fileName, const QStringList& names,
                                                     const QStringList& ids, const QString& methodID)
{
    ZStationData* data = stationData();
    std::unique_ptr<SpreadsheetBook> book = XUtility::createExcelBook(fileName);
    if (!book || !data)
        return false;
    bool cursorSet = XUtility::setWaitCursor();
    ExportWorkbook::showProgress(data->SelectedSiteCount() + 1);
    const ExportWorkbook::Formats formats = ExportWorkbook::createFormats(*book);
    const QStringList wellIDs = WellExportBook::exportedWellIDs(*data);
    WellExportBook::writeWellsSheet(*book, *data, wellIDs, formats);
    ExportWorkbook::stepProgress();

    GroundwaterQualitySheet::Choice choice;
    choice.analyteNames = names;
    choice.analyteIDs = ids;
    choice.methodID = methodID;
    choice.methodName = cbMeasurementMethod->currentText();
    choice.start = dateEdit1->date();
    choice.end = dateEdit2->date();
    const QStringList sheetNames = WellExportBook::wellSheetNames(wellIDs);
    for (int i = 0; i < wellIDs.size(); ++i) {
        if (SpreadsheetSheet* sheet = WellExportBook::addWellSheet(*book, sheetNames.at(i)))
            GroundwaterQualitySheet::write(sheet, *data, wellIDs.at(i), choice, formats);
        ExportWorkbook::stepProgress();
    }

    const bool saved = ExportWorkbook::saveWorkbook(*book, fileName);
    XUtility::restoreCursor(cursorSet);
    ExportWorkbook::reportSave(saved, *book, fileName, cbDisplayResult->isChecked(), this);
    return true;
}

void XGroundwaterQualityReportDialog::storeChoices(const QStringList& names)
{
    ZStationData* data = stationData();
    if (!data)
        return;
    WellReportData& saved = data->m_QualityReportOptions;
    saved.m_AnalyteIDs = names;
    saved.m_AnalyteGroup = m_AnalyteGroupGUID;
    saved.m_FromDate = secondsOfDate(dateEdit1->date());
    saved.m_ToDate = secondsOfDate(dateEdit2->date());
    saved.m_ViewFile = cbDisplayResult->isChecked() ? 1 : 0;
    saved.m_SetFlag = 1;
    saved.m_SelectedAnalytesOnly = cbShowSelectedAnalytesOnly->isChecked() ? 1 : 0;
}

void XGroundwaterQualityReportDialog::connectCells()
{
    connect(pTableWidget, &QTableWidget::cellChanged, this, &XGroundwaterQualityReportDialog::ValueChanged,
            Qt::UniqueConnection);
}

void XGroundwaterQualityReportDialog::disconnectCells()
{
    disconnect(pTableWidget, &QTableWidget::cellChanged, this, &XGroundwaterQualityReportDialog::ValueChanged);
}
