/*
 * Implements the chart options dialog over a chartOptions record. The constructor sets up the form
 * and connects the range-mode radios, the right-axis choice and its title editor to slots. SetData
 * copies the record into the widgets and stores the data extents, period and right-axis titles in
 * members, which the range slots read to refill automatic and synchronised ranges. GetData copies
 * the widgets back, taking the right-axis titles from those members rather than from the title
 * editor.
 */
#include "charts/HydrographOptionDialog.h"

#include "app/XUtility.h"
#include "charts/LineStyleSamples.h"
#include "charts/chartOptions.h"

#include <cmath>

namespace {

// Six significant digits in the shortest form: 1234567 shows as 1.23457e+06, 2.5 as 2.5.
QString numberText(double value)
{
    return QString::number(value, 'g', 6);
}

// Enables the range editors only for a defined range; an automatic range
// shows the data extent with a tenth of its span rounded up to a multiple of 5.
void applyValueRangeMode(bool automatic, bool defined, QLineEdit* from, QLineEdit* to, QLineEdit* step,
                         double dataMin, double dataMax)
{
    from->setEnabled(defined);
    to->setEnabled(defined);
    step->setEnabled(defined);
    // A mode that is not automatic leaves the texts as they are, so a defined range keeps what was
    // typed.
    if (!automatic)
        return;
    from->setText(numberText(dataMin));
    to->setText(numberText(dataMax));
    // Example: an extent of 0 to 130 gives 130 / 10 = 13, 13 / 5 = 2.6, rounded up to 3, so a step
    // of 15; an empty span gives 0.
    step->setText(numberText(std::ceil((dataMax - dataMin) / 10.0 / 5.0) * 5.0));
}

} // namespace

HydrographOptionDialog::HydrographOptionDialog(QWidget* parent, const QString& kind, Qt::WindowFlags flags)
    : QDialog(parent, flags)
    , m_Kind(kind)
{
    setupUi(this);
    // The line-style lists are filled before SetData selects in them by index.
    LineStyleSamples::fill(comboMajorLineStyle);
    LineStyleSamples::fill(comboMinorLineStyle);
    // init runs before the connections, so nothing it changes reaches the slots.
    init();

    connect(buttonOk, &QPushButton::clicked, this, &HydrographOptionDialog::OKClicked);
    for (QRadioButton* radio : { radioXRangeSync, radioXRangeAuto, radioXRangeDefined })
        connect(radio, &QRadioButton::clicked, this, &HydrographOptionDialog::XRangeModeChanged);
    for (QRadioButton* radio : { radioYRangeAuto, radioYRangeDefined })
        connect(radio, &QRadioButton::clicked, this, &HydrographOptionDialog::YRangeModeChanged);
    for (QRadioButton* radio : { radioYRightRangeAuto, radioYRightRangeDefined })
        connect(radio, &QRadioButton::clicked, this, &HydrographOptionDialog::YRightRangeModeChanged);
    // A change of the right-axis choice, whether by the user or by SetData, refreshes the title
    // editor.
    connect(cbAuxCurve, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &HydrographOptionDialog::YRightAxisChanged);
    connect(leTitleYRight, &QLineEdit::editingFinished, this, &HydrographOptionDialog::PlotTitleYRightChanged);
}

void HydrographOptionDialog::OKClicked()
{
    accept();
}

void HydrographOptionDialog::init()
{
    // simplified trims and collapses the blanks, so " GW " counts as GW; any other kind hides the
    // switch.
    if (m_Kind.simplified() != QLatin1String("GW"))
        cbDisplayWellProfile->hide();
    cpBackgroundColor->setStandardColors();
    cpMajorColor->setStandardColors();
    cpMinorColor->setStandardColors();
}

void HydrographOptionDialog::SetData(chartOptions* pData)
{
    leTitle->setText(pData->m_Title);
    leTitleX->setText(pData->m_TitleX);
    leTitleY->setText(pData->m_TitleY);
    comboSymbolSize->setCurrentIndex(pData->m_SymbolSize);
    dtX0->setDateTime(XUtility::secondsToDateTime(pData->m_X0));
    dtX1->setDateTime(XUtility::secondsToDateTime(pData->m_X1));
    leY0->setText(numberText(pData->m_Y0));
    leY1->setText(numberText(pData->m_Y1));
    leStepX->setText(numberText(pData->m_StepX));
    leStepY->setText(numberText(pData->m_StepY));
    cbMajorVertical->setChecked(pData->m_MajorVertical);
    cbMajorHorizontal->setChecked(pData->m_MajorHorizontal);
    cbMinorVertical->setChecked(pData->m_MinorVertical);
    cbMinorHorizontal->setChecked(pData->m_MinorHorizontal);
    // Stored line styles count from 1 and the list from 0: style 1 selects the first entry.
    comboMajorLineStyle->setCurrentIndex(pData->m_MajorLineStyle - 1);
    comboMinorLineStyle->setCurrentIndex(pData->m_MinorLineStyle - 1);
    cpBackgroundColor->setCurrentColor(pData->m_BackgroundColor);
    cpMajorColor->setCurrentColor(pData->m_MajorColor);
    cpMinorColor->setCurrentColor(pData->m_MinorColor);

    // Setting the index emits currentIndexChanged, which runs YRightAxisChanged with the titles
    // still held from before; the call at the end corrects them.
    cbAuxCurve->setCurrentIndex(pData->m_AuxCurve);
    // Choices 0 and 1 show the first title and 2 the second; other values leave the editor as it
    // was.
    if (pData->m_AuxCurve >= 0 && pData->m_AuxCurve <= 2)
        leTitleYRight->setText(pData->m_AuxCurve == 2 ? pData->m_TitleYRight2 : pData->m_TitleYRight1);
    leYRight0->setText(numberText(pData->m_YRight0));
    leYRight1->setText(numberText(pData->m_YRight1));
    leStepYRight->setText(numberText(pData->m_StepYRight));
    // Values other than 0 and 1 leave the radios as they were.
    if (pData->m_YRightRangeMode == 0)
        radioYRightRangeAuto->setChecked(true);
    else if (pData->m_YRightRangeMode == 1)
        radioYRightRangeDefined->setChecked(true);

    // The extents and period are stored before the mode slots run at the end, which read them.
    m_DataXMin = pData->m_DataX0;
    m_DataXMax = pData->m_DataX1;
    m_DataYMin = pData->m_DataY0;
    m_DataYMax = pData->m_DataY1;
    m_DataYRightMin = pData->m_DataYRight0;
    m_DataYRightMax = pData->m_DataYRight1;
    m_PeriodStart = pData->m_PeriodX0;
    m_PeriodEnd = pData->m_PeriodX1;
    m_YRightTitle1 = pData->m_TitleYRight1;
    m_YRightTitle2 = pData->m_TitleYRight2;

    // setChecked does not emit clicked, so the mode slots are called explicitly below.
    if (pData->m_XRangeMode == 0)
        radioXRangeSync->setChecked(true);
    else if (pData->m_XRangeMode == 1)
        radioXRangeAuto->setChecked(true);
    else if (pData->m_XRangeMode == 2)
        radioXRangeDefined->setChecked(true);
    if (pData->m_YRangeMode == 0)
        radioYRangeAuto->setChecked(true);
    else if (pData->m_YRangeMode == 1)
        radioYRangeDefined->setChecked(true);
    cbDisplayWellProfile->setChecked(pData->m_DisplayWellProfile);

    // For automatic or synchronised modes these overwrite the values just loaded with the extents
    // or the period.
    XRangeModeChanged();
    YRangeModeChanged();
    YRightRangeModeChanged();
    YRightAxisChanged();
}

void HydrographOptionDialog::GetData(chartOptions* pData)
{
    pData->m_Title = leTitle->text();
    pData->m_TitleX = leTitleX->text();
    pData->m_TitleY = leTitleY->text();
    pData->m_SymbolSize = comboSymbolSize->currentIndex();
    pData->m_X0 = XUtility::dateTimeToSeconds(dtX0->dateTime());
    pData->m_X1 = XUtility::dateTimeToSeconds(dtX1->dateTime());
    pData->m_Y0 = leY0->text().toDouble();
    pData->m_Y1 = leY1->text().toDouble();
    pData->m_MajorVertical = cbMajorVertical->isChecked();
    pData->m_MajorHorizontal = cbMajorHorizontal->isChecked();
    pData->m_MinorVertical = cbMinorVertical->isChecked();
    pData->m_MinorHorizontal = cbMinorHorizontal->isChecked();
    pData->m_StepX = leStepX->text().toDouble();
    pData->m_StepY = leStepY->text().toDouble();
    // The combo index is shifted back to the 1-based style.
    pData->m_MajorLineStyle = comboMajorLineStyle->currentIndex() + 1;
    pData->m_MinorLineStyle = comboMinorLineStyle->currentIndex() + 1;
    pData->m_BackgroundColor = cpBackgroundColor->currentColor();
    pData->m_MajorColor = cpMajorColor->currentColor();
    pData->m_MinorColor = cpMinorColor->currentColor();
    pData->m_DisplayWellProfile = cbDisplayWellProfile->isChecked();
    pData->m_AuxCurve = cbAuxCurve->currentIndex();
    // The titles come from the members, so a typed title reaches the record only once
    // PlotTitleYRightChanged has stored it.
    pData->m_TitleYRight1 = m_YRightTitle1;
    pData->m_TitleYRight2 = m_YRightTitle2;
    pData->m_YRight0 = leYRight0->text().toDouble();
    pData->m_YRight1 = leYRight1->text().toDouble();
    pData->m_StepYRight = leStepYRight->text().toDouble();
    if (radioYRightRangeAuto->isChecked())
        pData->m_YRightRangeMode = 0;
    else if (radioYRightRangeDefined->isChecked())
        pData->m_YRightRangeMode = 1;
    // With neither automatic nor synchronised checked, the x mode becomes 2, defined.
    if (radioXRangeAuto->isChecked())
        pData->m_XRangeMode = 1;
    else if (radioXRangeSync->isChecked())
        pData->m_XRangeMode = 0;
    else
        pData->m_XRangeMode = 2;
    // If neither y radio is checked, the record's y mode stays as it was.
    if (radioYRangeAuto->isChecked())
        pData->m_YRangeMode = 0;
    else if (radioYRangeDefined->isChecked())
        pData->m_YRangeMode = 1;
}

void HydrographOptionDialog::XRangeModeChanged()
{
    // Only a defined range can be edited; the return below leaves its dates and step untouched.
    const bool defined = radioXRangeDefined->isChecked();
    dtX0->setEnabled(defined);
    dtX1->setEnabled(defined);
    leStepX->setEnabled(defined);

    double from = 0.0;
    double to = 0.0;
    if (radioXRangeAuto->isChecked()) {
        from = m_DataXMin;
        to = m_DataXMax;
    } else if (radioXRangeSync->isChecked()) {
        from = m_PeriodStart;
        to = m_PeriodEnd;
    } else {
        return;
    }
    dtX0->setDateTime(XUtility::secondsToDateTime(from));
    dtX1->setDateTime(XUtility::secondsToDateTime(to));
    // A tenth of the span in whole days, rounded up.
    leStepX->setText(numberText(std::ceil((to - from) / 10.0 / 86400.0)));
}

void HydrographOptionDialog::YRangeModeChanged()
{
    applyValueRangeMode(radioYRangeAuto->isChecked(), radioYRangeDefined->isChecked(), leY0, leY1, leStepY,
                        m_DataYMin, m_DataYMax);
}

void HydrographOptionDialog::YRightRangeModeChanged()
{
    applyValueRangeMode(radioYRightRangeAuto->isChecked(), radioYRightRangeDefined->isChecked(), leYRight0,
                        leYRight1, leStepYRight, m_DataYRightMin, m_DataYRightMax);
}

void HydrographOptionDialog::YRightAxisChanged()
{
    const int choice = cbAuxCurve->currentIndex();
    // Choice 0 disables the right-axis settings and leaves the title editor's text in place.
    groupBoxYRight->setEnabled(choice >= 1);
    if (choice == 1)
        leTitleYRight->setText(m_YRightTitle1);
    else if (choice == 2)
        leTitleYRight->setText(m_YRightTitle2);
}

void HydrographOptionDialog::PlotTitleYRightChanged()
{
    const int choice = cbAuxCurve->currentIndex();
    // With choice 0 the typed title is not kept.
    if (choice == 1)
        m_YRightTitle1 = leTitleYRight->text();
    else if (choice == 2)
        m_YRightTitle2 = leTitleYRight->text();
}

void HydrographOptionDialog::languageChange()
{
    retranslateUi(this);
}
