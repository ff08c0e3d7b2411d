/*
 * Shows a copy of the classification parameters in the form and writes the edited values back into
 * that copy only when OK is accepted. The class list offers 2 to 49 classes. The logarithmic
 * switch follows the minimum and maximum texts whenever an edit of either is finished.
 */
#include "framework/ClassificationDialog.h"

#include "app/XPrompt.h"

#include <QCoreApplication>
#include <QDoubleValidator>

namespace {
QString valueText(double value)
{
    // Uses six significant digits: 0.123456789 shows as "0.123457" and 1234567 as "1.23457e+06".
    return QString::number(value, 'g', 6);
}
} // namespace

ClassificationDialog::ClassificationDialog(const ClassificationParameters& parameters, QWidget* parent,
                                           Qt::WindowFlags flags)
    : XDialog(parent, flags)
    , m_Parameters(parameters)
{
    setupUi(this);
    connect(pushButton, &QPushButton::clicked, this, &ClassificationDialog::DefaultClicked);
    connect(pbOK, &QPushButton::clicked, this, &ClassificationDialog::accept);
    connect(pbCancel, &QPushButton::clicked, this, &ClassificationDialog::reject);
    connect(leMinValue, &QLineEdit::editingFinished, this, &ClassificationDialog::MinMaxChanged);
    connect(leMaxValue, &QLineEdit::editingFinished, this, &ClassificationDialog::MinMaxChanged);

    // One validator serves both fields and limits input to ±1e30.
    auto* validator = new QDoubleValidator(-1e30, 1e30, 100, this);
    leMinValue->setValidator(validator);
    leMaxValue->setValidator(validator);

    for (int count = 2; count <= 49; ++count)
        cbClasses->addItem(QString::number(count));
    // A count outside 2–49 finds no entry and leaves none chosen.
    selectClassCount(m_Parameters.m_ClassCount);

    leMinValue->setText(valueText(m_Parameters.m_MinValue));
    leMaxValue->setText(valueText(m_Parameters.m_MaxValue));
    cbUseLogScale->setChecked(m_Parameters.m_Logarithmic);
    // Sets the switch for the loaded values before the user edits anything.
    MinMaxChanged();
}

void ClassificationDialog::selectClassCount(int count)
{
    cbClasses->setCurrentIndex(cbClasses->findText(QString::number(count)));
}

void ClassificationDialog::languageChange()
{
    retranslateUi(this);
}

void ClassificationDialog::MinMaxChanged()
{
    // A text that is not a number reads as 0.
    cbUseLogScale->setEnabled(leMinValue->text().toDouble() > 0.0 && leMaxValue->text().toDouble() > 0.0);
}

void ClassificationDialog::DefaultClicked()
{
    selectClassCount(m_Parameters.m_DefaultClassCount);
    leMinValue->setText(valueText(m_Parameters.m_DefaultMinValue));
    leMaxValue->setText(valueText(m_Parameters.m_DefaultMaxValue));
    cbUseLogScale->setChecked(false);
}

void ClassificationDialog::accept()
{
    const double minimum = leMinValue->text().toDouble();
    const double maximum = leMaxValue->text().toDouble();
    // A minimum equal to the maximum is accepted.
    if (minimum > maximum) {
        XPrompt::warning(this, QCoreApplication::applicationName(),
            tr("Max. Value must be greater than Min. Value!"), QMessageBox::Ok);
        return;
    }
    // Values are written only after the check passes, so a refused OK leaves m_Parameters
    // unchanged.
    m_Parameters.m_MinValue = minimum;
    m_Parameters.m_MaxValue = maximum;
    m_Parameters.m_Logarithmic = cbUseLogScale->isChecked();
    // A count outside the list leaves no entry chosen; it is then kept as it
    // was rather than read as zero classes.
    if (cbClasses->currentIndex() >= 0)
        m_Parameters.m_ClassCount = cbClasses->currentText().toInt();
    XDialog::accept();
}
