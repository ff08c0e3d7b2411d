#pragma once

#include "support/PromptRecorder.h"

#include "app/ZPoint2D.h"
#include "app/ZPolygon2D.h"

#include <QMap>
#include <QMessageBox>
#include <QStringList>
#include <QTest>

// What the map selection tests of a site collection (wells, surface-water stations) do alike on the
// collection's records: made-up sites added on one spot, the selected ids read back, a rectangle as
// a polygon; and the checks they share: a selection refused over the limit, a removal question.
//
// Family describes what differs, with these members:
//   Data, Record                      the collection and one site's record
//   sites(data), order(data)          the records by id, the ids in list order
//   place(record, id, x, y)           the record takes the id and the map position
template <typename Family>
class SiteSelectionBed
{
public:
    using Data = typename Family::Data;
    using Record = typename Family::Record;

    SiteSelectionBed() = delete;

    // Adds count made-up sites at (x, y), displayed copies of model with the given flag, their ids
    // 90000000 + first and on.
    static QStringList addMadeUpSites(Data& data, const Record& model, int count, double x, double y, bool selected,
        int first = 0)
    {
        QStringList ids;
        for (int i = 0; i < count; ++i) {
            Record site = model;
            const int id = 90000000 + first + i;
            Family::place(site, id, x, y);
            site.Displayed = true;
            site.Selected = selected;
            Family::sites(data).insert(QString::number(id), site);
            Family::order(data) << QString::number(id);
            ids << QString::number(id);
        }
        return ids;
    }

    // The ids of the selected sites, in id order.
    static QStringList selectedIDs(Data& data)
    {
        QStringList ids;
        const QMap<QString, Record>& sites = Family::sites(data);
        for (auto site = sites.constBegin(); site != sites.constEnd(); ++site) {
            if (site->Selected)
                ids << site.key();
        }
        return ids;
    }

    // The rectangle (x0, y0) to (x1, y1) as one closed ring.
    static ZPolygon2D rectangle(double x0, double y0, double x1, double y1)
    {
        ZPolygon2D polygon;
        polygon.m_Points = { ZPoint2D(x0, y0), ZPoint2D(x1, y0), ZPoint2D(x1, y1), ZPoint2D(x0, y1) };
        polygon.m_PartStarts = { 0 };
        return polygon;
    }

    // A selection refused over the limit: the one warning, under the program's title, and the
    // selection as it was.
    static void verifyRefused(const PromptRecorder& prompts, const QString& message, const QString& title,
        Data& data, const QStringList& before)
    {
        QCOMPARE(prompts.texts(), QStringList { message });
        QCOMPARE(prompts.messages.first().kind, XPromptHandler::MessageKind::Warning);
        QCOMPARE(prompts.messages.first().title, title);
        QCOMPARE(selectedIDs(data), before);
    }

    // A removal asks the one question, Yes or No with No the default.
    static void verifyRemovalQuestion(const PromptRecorder& prompts, const QString& question)
    {
        QCOMPARE(prompts.texts(), QStringList { question });
        const XPromptHandler::Message& box = prompts.messages.first();
        QCOMPARE(box.kind, XPromptHandler::MessageKind::Question);
        QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(box.defaultButton, QMessageBox::No);
        QCOMPARE(box.buttonTexts.value(QMessageBox::Yes), QStringLiteral("&Yes"));
        QCOMPARE(box.buttonTexts.value(QMessageBox::No), QStringLiteral("&No"));
    }
};
