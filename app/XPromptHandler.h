#pragma once

#include <QColor>
#include <QMap>
#include <QMessageBox>
#include <QString>
#include <QStringList>

// Answers the program's prompts in place of the user. Installed through
// XPrompt::setHandler by tests; while none is installed, real dialogs run.
class XPromptHandler
{
public:
    enum class MessageKind { Information, Warning, Critical, Question };
    enum class FileKind { Open, Save, Directory };

    struct Message {
        MessageKind kind;
        QString title;
        QString text;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton defaultButton;
        // Texts that replace the standard texts of some buttons; empty for most boxes.
        QMap<QMessageBox::StandardButton, QString> buttonTexts = {};
    };
    struct FileRequest {
        FileKind kind;
        QString caption;
        QString directory;
        QString filter;
    };
    struct ColorRequest {
        QColor initial;
        QString title;
    };
    struct ItemRequest {
        QString title;
        QString label;
        QStringList items;
        int current;
        bool editable;
    };

    virtual ~XPromptHandler() = default;
    virtual QMessageBox::StandardButton message(const Message& message) = 0;
    // Returns the chosen path, or an empty text for a cancelled dialog;
    // selectedFilter may be changed to the filter the answer chose.
    virtual QString fileName(const FileRequest& request, QString* selectedFilter) = 0;
    // Returns the chosen colour, or an invalid colour for a cancelled dialog.
    virtual QColor color(const ColorRequest& request)
    {
        Q_UNUSED(request);
        return QColor();
    }
    // Returns the chosen item with *ok true, or *ok false for a cancelled dialog.
    virtual QString item(const ItemRequest& request, bool* ok)
    {
        Q_UNUSED(request);
        *ok = false;
        return QString();
    }
};
