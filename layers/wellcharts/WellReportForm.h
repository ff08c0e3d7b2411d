#pragma once

#include "layers/wellcharts/XWellReportDialog.h"

// A well series export on its form: Form is the designer form of the kind, with its period
// edits (dateEdit1, dateEdit2) and the "view the file" box (cbDisplayResult).
template <class Form>
class WellReportForm : public XWellReportDialog, public Form
{
public:
    WellReportForm(QWidget* parent, Qt::WindowFlags flags, const Kind& kind)
        : XWellReportDialog(parent, flags, kind)
    {
        this->setupUi(this);
        setFormWidgets(this->dateEdit1, this->dateEdit2, this->cbDisplayResult);
    }

    void languageChange() override
    {
        this->retranslateUi(this);
    }
};
