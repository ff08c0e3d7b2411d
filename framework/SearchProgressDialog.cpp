// The progress window of the public-site searches.
#include "framework/SearchProgressDialog.h"

SearchProgressDialog::SearchProgressDialog(QWidget* parent)
    : QProgressDialog(parent, Qt::Dialog | Qt::WindowTitleHint)
{
    setWindowModality(Qt::WindowModal);
    setCancelButtonText(QStringLiteral("Stop"));
    // Shown only if the search is still running after 1000 ms, so short searches never flash a
    // window.
    setMinimumDuration(1000);
    setAutoReset(false);
    setAutoClose(false);
    reset();
}
