// The cross-section options dialog: fills its form from a collection's
// record, writes it back, and keeps the paper size, orientation and range
// fields consistent while the user edits.
#include "layers/crosssection/XSectionOptionDialog.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"
#include "layers/wells/CrossSectionOption.h"

#include <QDoubleValidator>
#include <QFrame>

#include <utility>

XSectionOptionDialog::XSectionOptionDialog(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    setupUi(this);
    setWindowTitle(tr("Cross Section Options"));
    // Both range fields accept decimals from -10000 to 50000 with up to five places; standard
    // notation rejects exponent forms such as 1e3.
    auto* validator = new QDoubleValidator(-10000.0, 50000.0, 5, this);
    validator->setNotation(QDoubleValidator::StandardNotation);
    leY0->setValidator(validator);
    leY1->setValidator(validator);
    // The log-type list comes from the application data; without it the combo box stays empty, and
    // setOptions can select no type.
    if (g_AppData)
        cbGeophysicalLogType->addItems(g_AppData->m_DBGeophysicalLogTypeList.m_Names);

    connect(buttonWellScreenColor, &QPushButton::released, this, &XSectionOptionDialog::WellScreenColorButtonReleased);
    connect(buttonGeophysicalLogColor, &QPushButton::released, this,
        &XSectionOptionDialog::GeophysicalLogColorButtonReleased);
    connect(buttonGridlineColor, &QPushButton::released, this, &XSectionOptionDialog::GridlineColorButtonReleased);
    connect(radioYRangeAuto, &QRadioButton::clicked, this, &XSectionOptionDialog::YAxisModeChanged);
    connect(radioYRangeDefined, &QRadioButton::clicked, this, &XSectionOptionDialog::YAxisModeChanged);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(cbOutputSize, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &XSectionOptionDialog::OutputSizeChanged);
    connect(cbOrientation, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &XSectionOptionDialog::OrientationChanged);
    // Applies the paper size of whatever index the generated form left selected, because setting
    // that index before the connect above fired no slot.
    OutputSizeChanged(cbOutputSize->currentIndex());
}

// Fills every control from the record; a range mode other than 0 or 1 leaves both radio buttons as
// they were.
void XSectionOptionDialog::setOptions(const CrossSectionOption& o)
{
    cbCaption->setChecked(o.m_ShowCaption);
    leXTitle->setText(o.m_XTitle);
    leYTitle->setText(o.m_YTitle);
    cbLabel->setChecked(o.m_ShowLabel);
    if (o.m_YRangeMode == 0)
        radioYRangeAuto->setChecked(true);
    else if (o.m_YRangeMode == 1)
        radioYRangeDefined->setChecked(true);
    // Six significant digits: a stored 1234.5678 shows as 1234.57, and getOptions reads that value
    // back in Defined mode.
    leY0->setText(QString::number(o.m_YRangeMin, 'g', 6));
    leY1->setText(QString::number(o.m_YRangeMax, 'g', 6));
    cbGetGSElevation->setChecked(o.m_GetGSElevation);
    cbWaterLevel->setChecked(o.m_ShowWaterLevel);
    cbLegend->setChecked(o.m_ShowLegend);
    cbGridline->setChecked(o.m_ShowGridlines);
    cbWellScreen->setChecked(o.m_ShowWellScreen);
    cbWellScreenWidth->setCurrentIndex(o.m_WellScreenWidth);
    cbLithologyLog->setChecked(o.m_ShowLithologyLog);
    cbGeophysicalLog->setChecked(o.m_ShowGeophysicalLog);
    cbGridlineWidth->setCurrentIndex(o.m_GridlineWidth);
    cbLithologicalLogWidth->setCurrentIndex(o.m_LithologyLogWidth);
    cbGeophysicalLogWidth->setCurrentIndex(o.m_GeophysicalLogWidth);
    // The stored log type counts from 1 and the combo box from 0, so type 1 selects the first
    // entry; getOptions adds the 1 back.
    cbGeophysicalLogType->setCurrentIndex(o.m_GeophysicalLogType - 1);
    cbResolution->setCurrentIndex(o.m_Resolution);
    // The two combo boxes fire their slots; the stored size set afterwards
    // is what the dialog shows.
    cbOrientation->setCurrentIndex(o.m_Orientation);
    cbOutputSize->setCurrentIndex(o.m_OutputSize);
    sbWidth->setValue(o.m_OutputWidth);
    sbHeight->setValue(o.m_OutputHeight);
    setSwatchColor(frameWellScreenColor, o.m_WellScreenColor);
    setSwatchColor(frameGeophysicalLogColor, o.m_GeophysicalLogColor);
    setSwatchColor(frameGridlineColor, o.m_GridlineColor);
    // setChecked emits no clicked signal, so the enabled state of the range fields is applied here
    // by hand.
    YAxisModeChanged();
}

// Copies every control back into the record; the colours come from the swatch frames, which are
// the only place the chosen colours are kept.
void XSectionOptionDialog::getOptions(CrossSectionOption& o) const
{
    o.m_ShowCaption = cbCaption->isChecked();
    o.m_ShowLabel = cbLabel->isChecked();
    o.m_ShowWaterLevel = cbWaterLevel->isChecked();
    o.m_ShowLegend = cbLegend->isChecked();
    o.m_GetGSElevation = cbGetGSElevation->isChecked();
    o.m_ShowGridlines = cbGridline->isChecked();
    o.m_ShowWellScreen = cbWellScreen->isChecked();
    o.m_ShowLithologyLog = cbLithologyLog->isChecked();
    o.m_ShowGeophysicalLog = cbGeophysicalLog->isChecked();
    o.m_XTitle = leXTitle->text();
    o.m_YTitle = leYTitle->text();
    o.m_GridlineWidth = cbGridlineWidth->currentIndex();
    o.m_WellScreenWidth = cbWellScreenWidth->currentIndex();
    o.m_LithologyLogWidth = cbLithologicalLogWidth->currentIndex();
    o.m_GeophysicalLogWidth = cbGeophysicalLogWidth->currentIndex();
    o.m_GeophysicalLogType = cbGeophysicalLogType->currentIndex() + 1;
    o.m_WellScreenColor = swatchColor(frameWellScreenColor);
    o.m_GeophysicalLogColor = swatchColor(frameGeophysicalLogColor);
    o.m_GridlineColor = swatchColor(frameGridlineColor);
    o.m_Resolution = cbResolution->currentIndex();
    o.m_Orientation = cbOrientation->currentIndex();
    o.m_OutputSize = cbOutputSize->currentIndex();
    o.m_OutputWidth = sbWidth->value();
    o.m_OutputHeight = sbHeight->value();
    // Auto keeps the stored range for a later switch back.
    if (radioYRangeAuto->isChecked()) {
        o.m_YRangeMode = 0;
    } else {
        o.m_YRangeMode = 1;
        o.m_YRangeMin = leY0->text().toFloat();
        o.m_YRangeMax = leY1->text().toFloat();
    }
}

// A swatch keeps its colour as the Window role of its own palette; setSwatchColor writes that role
// and this reads it back.
QColor XSectionOptionDialog::swatchColor(const QFrame* swatch)
{
    return swatch->palette().color(QPalette::Window);
}

void XSectionOptionDialog::setSwatchColor(QFrame* swatch, const QColor& color)
{
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, color);
    swatch->setPalette(palette);
}

void XSectionOptionDialog::chooseSwatchColor(QFrame* swatch)
{
    const QColor color = XPrompt::getColor(swatchColor(swatch), nullptr);
    if (color.isValid())
        setSwatchColor(swatch, color);
}

void XSectionOptionDialog::WellScreenColorButtonReleased()
{
    chooseSwatchColor(frameWellScreenColor);
}

void XSectionOptionDialog::GeophysicalLogColorButtonReleased()
{
    chooseSwatchColor(frameGeophysicalLogColor);
}

void XSectionOptionDialog::GridlineColorButtonReleased()
{
    chooseSwatchColor(frameGridlineColor);
}

// Called by both radio buttons and at the end of setOptions; the labels are disabled along with
// their fields, so the whole range row greys out.
void XSectionOptionDialog::YAxisModeChanged()
{
    const bool defined = radioYRangeDefined->isChecked();
    for (QWidget* field : { static_cast<QWidget*>(labelY0), static_cast<QWidget*>(leY0),
             static_cast<QWidget*>(labelY1), static_cast<QWidget*>(leY1) })
        field->setEnabled(defined);
}

// The index is not used: any orientation change swaps the current values, so 8.5 x 11 becomes 11 x
// 8.5 and switching back swaps again. Custom sizes the user typed are swapped too.
void XSectionOptionDialog::OrientationChanged(int index)
{
    Q_UNUSED(index);
    const double width = sbWidth->value();
    sbWidth->setValue(sbHeight->value());
    sbHeight->setValue(width);
}

// Index 0 (Custom) starts at 11 x 8.5 inches and is the only size left editable; every other size
// disables both boxes. An index outside 0 to 6, such as -1 from an empty combo box, keeps the
// previous suffix and maximum and puts 11 x 8.5 into disabled boxes.
void XSectionOptionDialog::OutputSizeChanged(int index)
{
    // Paper sizes, portrait: inches for the first four, millimetres after.
    static const double portraitSizes[7][2] = { { 11.0, 8.5 }, { 8.5, 11.0 }, { 8.5, 14.0 }, { 11.0, 17.0 },
        { 210.0, 297.0 }, { 297.0, 420.0 }, { 250.0, 353.0 } };
    sbWidth->setEnabled(false);
    sbHeight->setEnabled(false);
    double width = 11.0;
    double height = 8.5;
    if (index >= 0 && index < 7) {
        width = portraitSizes[index][0];
        height = portraitSizes[index][1];
        // Indices 0 to 3 are inch sizes limited to 99.99; indices 4 to 6 are millimetre sizes
        // limited to 10000.
        const bool inches = index <= 3;
        for (QDoubleSpinBox* box : { sbWidth, sbHeight }) {
            box->setSuffix(inches ? QStringLiteral("\"") : QStringLiteral(" mm"));
            box->setMaximum(inches ? 99.99 : 10000.0);
        }
    }
    if (index == 0) {
        sbWidth->setEnabled(true);
        sbHeight->setEnabled(true);
    }
    // Landscape turns the portrait pair: index 4 with orientation 1 gives width 297 and height
    // 210. Custom is never turned here.
    if (cbOrientation->currentIndex() == 1 && index != 0)
        std::swap(width, height);
    sbWidth->setValue(width);
    sbHeight->setValue(height);
}
