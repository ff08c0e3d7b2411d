#pragma once

#include "app/UnitFactor.h"
#include "framework/XBaseTableModel.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

class DBGetMappedList;

// What the record tables of the well viewers and the Piper dialogs share: one row per record in the
// base's flat cells (each row led by its state cell), texts made per column for the display role, a
// flag shown by its check box alone, and no row-state icons. A check of a flag column is written to
// the data service at once, only for a user who holds the flag's role; once the service changed the
// record, the cell, the row's edited bit and the record of the model's series follow it, and
// TimeSeriesDataChanged tells the charts which well to redraw.
class RecordTableModel : public XBaseTableModel
{
    Q_OBJECT
public:
    // The roles that show and write the dubious and the EDD flags.
    enum : int { DubiousRole = 14, EddRole = 15 };

    explicit RecordTableModel(QObject* parent = nullptr);

    // The rows come from the models' populate; there is nothing else to fill. True.
    bool refresh() override;
    // Only checks change cells, and every check is a valid value. True.
    bool validate(const QModelIndex& index, const QVariant& value) override;
    // Display role: a check column (kind 0) shows " " for a set flag and nothing for "0" or "false",
    // kinds above 6 show nothing, other columns the model's cellText. Other roles as the base.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // The write-back of a check: false for an invalid index or another role; true, with nothing sent,
    // for a column that is no flag; false, with nothing sent, when the user lacks the flag's role.
    // Otherwise "update <table> set <flag> = '1' (or '0') where <id> = <record id>" goes to the
    // service; when it changes no record the service's failure has been shown and nothing changes.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // Nothing before the columns exist; horizontal headers as the base; vertical headers nothing.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // XUtility::updateRecord on the model's server table, with failures shown; the base's answer
    // (true, nothing sent) for a model without a table.
    bool updateRecord(QString column, QString value, QString condition) override;

    // Whether the signed-in user holds the role.
    static bool userHoldsRole(int role);
    // Whether the signed-in user's unit system is the metric one (2).
    static bool metricUser();

protected:
    // A column whose check is written back: the server column and the role that may write it.
    struct FlagColumn
    {
        QString serverColumn;
        int role = 0;
    };

    // The text of a cell of a shown column (kinds 1 to 6) in the row.
    virtual QString cellText(int row, int column, const QVariant& cell) const = 0;
    // After a write-back: the records of the model's series with the id take the flag, and the
    // series is cached again. Answers the series' well id. Only models with flag columns are asked;
    // the base answers -1.
    virtual int flagWritten(int recordID, const QString& serverColumn, int flag);

    // Both header lists hold the texts; their number is the column count.
    void setHeaderTexts(const QStringList& texts);
    // Kind 5 and the width of each column, in column order.
    void setColumns(const QList<int>& widths);
    QVariant cellAt(int row, int column) const;

    // "MM/dd/yyyy hh:mm:ss" of a time in milliseconds since 1900-01-01 00:00.
    static QString dateTimeText(const QVariant& milliseconds);
    // The value rounded to the decimals, then in general format with up to digits significant
    // digits; nothing for an empty cell (a value without a unit factor).
    static QString numberText(const QVariant& value, int decimals, int digits);
    // "Yes" for a set flag, nothing for "0" or "false".
    static QString flagText(const QVariant& cell);
    // The name of the id in the lookup list; empty for an id it does not hold.
    static QString listName(const DBGetMappedList& list, const QVariant& id);
    // The same for a data provider: empty for -1, no provider.
    static QString providerName(const QVariant& id);
    // The stored value in the user's unit (UnitFactor::convert): the no-data mark as stored, an
    // empty cell without a factor.
    static QVariant converted(double value, std::optional<double> factor, double noData = UnitFactor::NoData);

    QMap<int, FlagColumn> m_FlagColumns;    // column -> flag written from it
    int m_IdColumn = -1;                    // the column of the record id
    QString m_ServerTable;                  // the table the flags are written to
    QString m_IdCondition;                  // " where <id column> = ", the id follows
    bool m_Initialized = false;             // the columns exist
};
