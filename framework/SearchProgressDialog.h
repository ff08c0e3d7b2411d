#pragma once

#include <QProgressDialog>

// The window-modal progress of a site search sent as many requests: it shows
// once the search has run a second, "Stop" cancels it, and the search counts
// its answered requests and hides the window itself when it ends (no
// automatic reset or close).
class SearchProgressDialog : public QProgressDialog
{
    Q_OBJECT
public:
    explicit SearchProgressDialog(QWidget* parent);
};
