/*
 * Arms a handler for the next RadiusDialog while scope lives, which either types a radius, keeps
 * the one shown, or cancels.
 */
#include "support/RadiusAnswer.h"

#include "support/ModalAnswer.h"

#include "canvas/RadiusDialog.h"

#include <QComboBox>
#include <QLineEdit>

void RadiusAnswer::metres(QObject* scope, double metres)
{
    answerModal<RadiusDialog>(scope, [metres](RadiusDialog* dialog) {
        dialog->m_UnitCombo->setCurrentIndex(0);
        // Unit index 0 is taken as metres; 17 significant digits carry the double through the text
        // unchanged.
        dialog->m_RadiusEdit->setText(QString::number(metres, 'g', 17));
        dialog->OKClicked();
    });
}

void RadiusAnswer::shown(QObject* scope)
{
    answerModal<RadiusDialog>(scope, [](RadiusDialog* dialog) { dialog->OKClicked(); });
}

void RadiusAnswer::cancel(QObject* scope)
{
    answerModal<RadiusDialog>(scope, [](RadiusDialog* dialog) { dialog->reject(); });
}
