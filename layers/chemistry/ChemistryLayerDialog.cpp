// The creation dialog shared by the Piper layer and the Stiff pattern map, and
// how it turns the chosen area into the layer's query rectangle and outline.
#include "layers/chemistry/ChemistryLayerDialog.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "app/ZPolygon2D.h"
#include "charts/ZViewData.h"
#include "framework/XFolder.h"
#include "framework/XObjectItem.h"
#include "service/TableFetch.h"
#include "service/ZProject.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The clamp for each side of a saved view's extent in accept: left and bottom are raised to at
// least its negative, and right and top are lowered to at most it, before the corners are
// converted.
const double ChemistryWorldLimit = 20037508.0;
} // namespace

// The form decides the object name, height, label placement and how many data types are offered;
// the combo items and every caption come from languageChange at the end.
ChemistryLayerDialog::ChemistryLayerDialog(QWidget* parent, Qt::WindowFlags flags, const ChemistryDialogForm& form)
    : MapCreationDialog(form.settingsGroup, parent, flags)
    , groupBox_2(new QGroupBox)
    , textLabelType(new QLabel)
    , cbDataType(new QComboBox)
    , groupBox(new QGroupBox)
    , textLabelArea(new QLabel)
    , cbArea(new QComboBox)
    , groupBox_3(new QGroupBox)
    , textLabelStart(new QLabel)
    , deStartDate(new QDateEdit)
    , textLabelEnd(new QLabel)
    , deEndDate(new QDateEdit)
    , pbOK(new QPushButton)
    , pbCancel(new QPushButton)
    , m_Form(form)
{
    setObjectName(QLatin1String(form.objectName));
    setFont(QFont(QStringLiteral("Segoe UI"), 9));
    resize(445, form.height);
    groupBox_2->setObjectName(QStringLiteral("groupBox_2"));
    cbDataType->setObjectName(QStringLiteral("cbDataType"));
    groupBox->setObjectName(QStringLiteral("groupBox"));
    cbArea->setObjectName(QStringLiteral("cbArea"));
    cbArea->setMaxVisibleItems(20);
    groupBox_3->setObjectName(QStringLiteral("groupBox_3"));
    deStartDate->setObjectName(QStringLiteral("deStartDate"));
    deEndDate->setObjectName(QStringLiteral("deEndDate"));
    deStartDate->setCalendarPopup(true);
    deEndDate->setCalendarPopup(true);
    pbOK->setObjectName(QStringLiteral("pbOK"));
    pbCancel->setObjectName(QStringLiteral("pbCancel"));

    // With typeLabelAbove the label sits over the combo in a grid; otherwise they share one row
    // and the combo takes the spare width through its stretch of 1.
    if (form.typeLabelAbove) {
        auto* typeGrid = new QGridLayout(groupBox_2);
        typeGrid->addWidget(textLabelType, 0, 0);
        typeGrid->addWidget(cbDataType, 1, 0);
    } else {
        auto* typeRow = new QHBoxLayout(groupBox_2);
        typeRow->addWidget(textLabelType);
        typeRow->addWidget(cbDataType, 1);
    }
    auto* areaColumn = new QVBoxLayout(groupBox);
    areaColumn->addWidget(textLabelArea);
    areaColumn->addWidget(cbArea);
    auto* spanRow = new QGridLayout(groupBox_3);
    spanRow->addWidget(textLabelStart, 0, 0);
    spanRow->addWidget(deStartDate, 0, 1);
    spanRow->addWidget(textLabelEnd, 0, 2);
    spanRow->addWidget(deEndDate, 0, 3);
    // The stretch in the empty fifth column keeps both date pairs packed to the left as the dialog
    // widens.
    spanRow->setColumnStretch(4, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(pbOK);
    buttons->addWidget(pbCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(groupBox_2);
    layout->addWidget(groupBox);
    layout->addWidget(groupBox_3);
    layout->addStretch();
    layout->addLayout(buttons);
    setTabOrder(cbDataType, cbArea);
    setTabOrder(cbArea, deStartDate);
    setTabOrder(deStartDate, deEndDate);
    setTabOrder(deEndDate, pbOK);
    setTabOrder(pbOK, pbCancel);
    // Runs after the layouts are built so that cbDataType already has its items when initialize
    // later sets an index.
    languageChange();

    connect(pbOK, &QPushButton::clicked, this, &ChemistryLayerDialog::accept);
    connect(pbCancel, &QPushButton::clicked, this, &ChemistryLayerDialog::reject);
}

void ChemistryLayerDialog::languageChange()
{
    setWindowTitle(tr(m_Form.title));
    groupBox_2->setTitle(tr("Data"));
    textLabelType->setText(tr(m_Form.typeLabel));
    // The selection survives re-translation: the index read before clear is set again after the
    // refill, and the -1 of the first, empty call becomes 0. For example, a typeCount of 2 offers
    // only Groundwater and Surface Water.
    const int type = cbDataType->currentIndex();
    cbDataType->clear();
    const QStringList types = { tr("Groundwater"), tr("Surface Water"), tr("Groundwater and Surface Water ") };
    cbDataType->addItems(types.mid(0, m_Form.typeCount));
    cbDataType->setCurrentIndex(std::max(type, 0));
    groupBox->setTitle(tr("Area"));
    textLabelArea->setText(tr("Display data  in the following area:"));
    groupBox_3->setTitle(tr("Time Span"));
    textLabelStart->setText(tr("Start Date:"));
    textLabelEnd->setText(tr("   End Date:"));
    pbOK->setText(tr("&OK"));
    pbCancel->setText(tr("&Cancel"));
}

void ChemistryLayerDialog::initialize()
{
    const ChemistryLayerChoice fields = choice();
    if (fields.dataType)
        cbDataType->setCurrentIndex(*fields.dataType);
    // cbArea and m_AreaKeys are filled in step, with display names in the combo and data names as
    // keys, so that index i of one matches index i of the other.
    cbArea->clear();
    m_AreaKeys.clear();
    if (g_AppData && g_AppData->m_ViewFolder) {
        cbArea->addItems(g_AppData->m_ViewFolder->childNames(false));
        m_AreaKeys = g_AppData->m_ViewFolder->childDataNames(false);
    }
    // Both fixed entries are prepended after the saved views, giving index 0 for the current view,
    // 1 for the project area and 2 onward for saved views, which accept relies on; without a view
    // folder only these two exist.
    cbArea->insertItem(0, tr("Project Area"));
    cbArea->insertItem(0, tr("Current View"));
    m_AreaKeys.prepend(QStringLiteral("Project Area"));
    m_AreaKeys.prepend(QStringLiteral("Current View"));
    cbArea->setCurrentIndex(0);
    // choice gives either every field or none, so testing startDate also covers endDate.
    if (fields.startDate) {
        deStartDate->setDate(fields.startDate->date());
        deEndDate->setDate(fields.endDate->date());
    }
    restorePlace();
}

// The upper-right corner becomes the north pair and the lower-left the south pair; element 0 is
// written as latitude and element 1 as longitude. Success needs both conversions to return 0.
bool ChemistryLayerDialog::setBounds(const ChemistryLayerChoice& fields, double xmin, double ymin, double xmax,
    double ymax, bool keepFailed)
{
    const QString wge = QStringLiteral("WGE");
    double north[2] = { 0.0, 0.0 }, south[2] = { 0.0, 0.0 };
    const bool converted = XUtility::mercatorToGeodetic(xmax, ymax, wge, &north[0], &north[1], wge) == 0
        && XUtility::mercatorToGeodetic(xmin, ymin, wge, &south[0], &south[1], wge) == 0;
    if (!converted && !keepFailed)
        return false;
    *fields.maxLatitude = north[0];
    *fields.maxLongitude = north[1];
    *fields.minLatitude = south[0];
    *fields.minLongitude = south[1];
    return converted;
}

// With no data object it returns without closing. Only a current view that cannot be converted and
// a saved view without view data keep the dialog open; a project-area conversion failure goes on.
void ChemistryLayerDialog::accept()
{
    const ChemistryLayerChoice fields = choice();
    if (!fields.dataType)
        return;
    const QString title = g_AppData ? g_AppData->m_ApplicationName : QString();
    const int area = cbArea->currentIndex();
    ZPolygon2D outline;
    // For the current view keepFailed is false, so a failed conversion writes no bounds and the
    // dialog stays open.
    if (area == 0) {
        double xmin = 0.0, ymin = 0.0, xmax = 0.0, ymax = 0.0;
        const bool known = g_AppData && g_AppData->GetViewExtent(&xmin, &ymin, &xmax, &ymax, true);
        if (!known || !setBounds(fields, xmin, ymin, xmax, ymax, false)) {
            XPrompt::critical(this, title, tr("Failed to determine the extent of the current view."), QMessageBox::Ok);
            return;
        }
    } else if (area == 1) {
        // Without a project record the bounds stay as they are, as after a
        // failed conversion.
        const ZProject* project = g_AppData ? g_AppData->m_DBProject.getProject(TableFetch::currentProjectID()) : nullptr;
        if (project)
            setBounds(fields, project->m_XMin, project->m_YMin, project->m_XMax, project->m_YMax, true);
    } else {
        // The bound check keeps a stale index from reading past m_AreaKeys; a key with no matching
        // item ends in the same message.
        XObjectItem* view = g_AppData && g_AppData->m_ViewFolder && area < m_AreaKeys.size()
            ? g_AppData->m_ViewFolder->findItemByDataName(m_AreaKeys.at(area))
            : nullptr;
        auto* viewData = view ? dynamic_cast<ZViewData*>(view->m_Data) : nullptr;
        if (!viewData) {
            XPrompt::critical(this, title, tr("Failed to determine the extent of the selected view."),
                QMessageBox::Ok);
            return;
        }
        // Only a saved view supplies an outline; the other two choices write an empty ZPolygon2D
        // over any earlier one.
        outline = viewData->m_Polygon;
        const QRectF& extent = viewData->m_Extent;
        // The extent's top is its upper edge and top minus height its lower one. Example: left
        // -100, top 500, width 300, height 200 gives xmin -100, ymin 300, xmax 200, ymax 500.
        setBounds(fields, std::max(extent.left(), -ChemistryWorldLimit),
            std::max(extent.top() - extent.height(), -ChemistryWorldLimit),
            std::min(extent.left() + extent.width(), ChemistryWorldLimit), std::min(extent.top(), ChemistryWorldLimit),
            true);
    }
    *fields.area = outline;
    *fields.areaChoice = area;
    *fields.dataType = cbDataType->currentIndex();
    *fields.startDate = QDateTime(deStartDate->date(), fields.startDate->time());
    *fields.endDate = QDateTime(deEndDate->date(), fields.endDate->time());
    // Reached only once every field is written; the two dates take the chosen days but keep the
    // times of day they already held.
    acceptChoices();
}
