/*
 * Edits a minimum and a maximum in two line edits. setup writes the caller's numbers into the
 * edits, each text change re-checks whether a log scale is allowed, and accept writes the numbers
 * back only when the minimum does not exceed the maximum.
 */
#include "charts/XRangeDialog.h"

#include "app/GAppData.h"
#include "app/XPrompt.h"

namespace {
QString rangeText(double value)
{
    // Six significant digits, so 1234567 shows as 1.23457e+06 and 0.5 as 0.5.
    return QString::number(value, 'g', 6);
}
} // namespace

XRangeDialog::XRangeDialog(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    setupUi(this);
    connect(buttonOk, &QPushButton::clicked, this, &XRangeDialog::accept);
    connect(buttonCancel, &QPushButton::clicked, this, &XRangeDialog::reject);
    connect(pb_Default, &QPushButton::clicked, this, &XRangeDialog::defaultClicked);
    connect(leMin, &QLineEdit::textChanged, this, &XRangeDialog::MinMaxChanged);
    connect(leMax, &QLineEdit::textChanged, this, &XRangeDialog::MinMaxChanged);
}

void XRangeDialog::setup()
{
    leMin->setText(rangeText(m_Min));
    leMax->setText(rangeText(m_Max));
    // This runs after both texts are set, so a non-positive value in either edit disables the
    // switch even when the later edit's own check enabled it.
    if (m_Min <= 0.0 || m_Max <= 0.0)
        useLogScale->setEnabled(false);
}

void XRangeDialog::defaultClicked()
{
    // Setting the texts fires textChanged whenever they change, so the log switch is re-checked
    // against the defaults.
    leMin->setText(rangeText(m_DefaultMin));
    leMax->setText(rangeText(m_DefaultMax));
}

void XRangeDialog::MinMaxChanged(const QString& value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    useLogScale->setEnabled(ok && number > 0.0);
}

void XRangeDialog::languageChange()
{
    retranslateUi(this);
}

void XRangeDialog::accept()
{
    // A text that is not a number counts as 0.
    const double minimum = leMin->text().toDouble();
    const double maximum = leMax->text().toDouble();
    // Equal values pass; a refused range leaves m_Min and m_Max unchanged.
    if (minimum > maximum) {
        XPrompt::warning(GAppData::dialogParent(), g_AppData->m_ApplicationName, tr("Min must be <= Max.\n\n"),
            QMessageBox::Ok);
        return;
    }
    m_Min = minimum;
    m_Max = maximum;
    QDialog::accept();
}
