/*
 * The dialog copies a PiperOptions record into its widgets and back, and keeps no state of its own
 * between the two calls. The constructor builds the form, fills both grid line-style lists with
 * samples, gives the six colour pickers their standard colours and makes OK accept the dialog. A
 * caller calls SetData before showing it and GetData after it is accepted. The frame width and
 * both grid styles are stored one higher than their list index; symbol size, symbol style and
 * highlight width are stored as the index itself.
 */
#include "charts/swPiperDiagramOptions.h"

#include "charts/LineStyleSamples.h"
#include "charts/PiperOptions.h"

#include <QIcon>

swPiperDiagramOptions::swPiperDiagramOptions(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    setupUi(this);
    LineStyleSamples::fill(comboMajorLineStyle);
    LineStyleSamples::fill(comboMinorLineStyle);
    // Runs after setupUi, since init works on the colour pickers the form creates.
    init();
    connect(buttonOk, &QPushButton::clicked, this, &swPiperDiagramOptions::OKClicked);
}

void swPiperDiagramOptions::OKClicked()
{
    accept();
}

void swPiperDiagramOptions::init()
{
    for (QtColorPicker* picker : { cpBackgroundColor, cpTextColor, cpFrameColor, cpHighlightLineColor,
                                   cpMajorColor, cpMinorColor })
        picker->setStandardColors();
}

void swPiperDiagramOptions::SetData(PiperOptions* pData)
{
    cpBackgroundColor->setCurrentColor(pData->m_BackgroundColor);
    cpTextColor->setCurrentColor(pData->m_TextColor);
    cpFrameColor->setCurrentColor(pData->m_FrameColor);
    // The width list starts at width 1: width 1 selects index 0, width 3 selects index 2.
    comboFramePenWidth->setCurrentIndex(pData->m_FrameLineWidth - 1);
    comboSymbolSize->setCurrentIndex(pData->m_SymbolSize);
    comboSymbolStyle->setCurrentIndex(pData->m_SymbolStyle);
    cpHighlightLineColor->setCurrentColor(pData->m_HighlightOutlineColor);
    comboHighlightedPenWidth->setCurrentIndex(pData->m_HighlightOutlineWidth);
    cbShowHighlightedOnly->setChecked(pData->m_ShowHighlightedOnly);
    cbShowID->setChecked(pData->m_ShowSampleID);
    cbShowSampleDate->setChecked(pData->m_ShowSampleDate);
    cbShowComments->setChecked(pData->m_ShowComments);
    cbMajor->setChecked(pData->m_MajorGridVisible);
    cpMajorColor->setCurrentColor(pData->m_MajorGridColor);
    // Grid styles are shifted by one like the frame width, so style 1 is the first entry of the
    // list.
    comboMajorLineStyle->setCurrentIndex(pData->m_MajorGridStyle - 1);
    cbMinor->setChecked(pData->m_MinorGridVisible);
    cpMinorColor->setCurrentColor(pData->m_MinorGridColor);
    comboMinorLineStyle->setCurrentIndex(pData->m_MinorGridStyle - 1);
}

void swPiperDiagramOptions::GetData(PiperOptions* pData)
{
    pData->m_BackgroundColor = cpBackgroundColor->currentColor();
    pData->m_TextColor = cpTextColor->currentColor();
    pData->m_FrameColor = cpFrameColor->currentColor();
    // Reverses the shift in SetData: index 2 gives width 3.
    pData->m_FrameLineWidth = comboFramePenWidth->currentIndex() + 1;
    pData->m_SymbolSize = comboSymbolSize->currentIndex();
    pData->m_SymbolStyle = comboSymbolStyle->currentIndex();
    pData->m_HighlightOutlineColor = cpHighlightLineColor->currentColor();
    // Unlike the frame width, the highlight width is the list index with no shift.
    pData->m_HighlightOutlineWidth = comboHighlightedPenWidth->currentIndex();
    pData->m_ShowHighlightedOnly = cbShowHighlightedOnly->isChecked();
    pData->m_ShowSampleID = cbShowID->isChecked();
    pData->m_ShowSampleDate = cbShowSampleDate->isChecked();
    pData->m_ShowComments = cbShowComments->isChecked();
    pData->m_MajorGridVisible = cbMajor->isChecked();
    pData->m_MajorGridColor = cpMajorColor->currentColor();
    pData->m_MajorGridStyle = comboMajorLineStyle->currentIndex() + 1;
    pData->m_MinorGridVisible = cbMinor->isChecked();
    pData->m_MinorGridColor = cpMinorColor->currentColor();
    pData->m_MinorGridStyle = comboMinorLineStyle->currentIndex() + 1;
}

void swPiperDiagramOptions::languageChange()
{
    retranslateUi(this);
    // retranslateUi resets the item texts but not the icons that LineStyleSamples::fill set.
    // Clearing the icons leaves only the translated style names in both lists.
    for (QComboBox* combo : { comboMajorLineStyle, comboMinorLineStyle }) {
        for (int i = 0; i < combo->count(); ++i)
            combo->setItemIcon(i, QIcon());
    }
}
