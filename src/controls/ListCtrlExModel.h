#pragma once
// Presents a keyword list model to Qt's item views without copying it: the
// row count is the model's item count, the text of a cell is asked for when
// it is painted, and highlight changes become dataChanged over their range.
// The highlight itself stays in the keyword list model.
#include <QAbstractTableModel>
#include <QFont>
#include <QString>

#include "KeywordListModel.h"

#include <vector>

class CListCtrlExModel final : public QAbstractTableModel, public IRowStateListener {
    Q_OBJECT
public:
    explicit CListCtrlExModel(QObject* parent = nullptr);
    ~CListCtrlExModel() override;

    // The rows shown; nullptr shows none. The adapter registers itself as
    // the model's listener.
    void SetSource(CKeywordListModel* rows);
    CKeywordListModel* Source() const { return m_rows; }

    // Columns are the header's: text and alignment.
    void InsertColumn(int index, const QString& text, Qt::Alignment alignment);
    int ColumnCount() const { return int(m_columns.size()); }
    QString ColumnText(int column) const;
    Qt::Alignment ColumnAlignment(int column) const;
    void SetHeaderFont(const QFont& font);

    // Text of a cell as the list shows it; empty beyond the phrase array.
    QString CellText(int row, int column) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // IRowStateListener
    void OnItemCountChanged(int count) override;
    void OnHighlightChanged(int firstRow, int lastRow) override;
    void OnRowsChanged() override;
    void OnRowsSorted(int column, bool ascending) override;
    void OnOwnedByPass(bool owned) override;

signals:
    // A pass on another thread takes the rows (they may still be read
    // during this signal) or hands them back.
    void ownedByPass(bool owned);
    // A pass sorted the rows by `column`.
    void rowsSorted(int column, bool ascending);
    // The phrases of the rows changed (with or without a change of count).
    void phrasesChanged();
    // The rows may no longer be in the order a sort left them: they were
    // rewritten (a change, an undo) or rows came in. Removing rows keeps the order.
    void orderLost();
    // Highlight flags of rows [firstRow, lastRow] changed.
    void highlightChanged(int firstRow, int lastRow);

private:
    struct Column {
        QString text;
        Qt::Alignment alignment;
    };
    void EmitAllRowsChanged();

    CKeywordListModel* m_rows = nullptr;
    int m_rowCount = 0; // the count Qt has been told about
    std::vector<Column> m_columns;
    QFont m_headerFont;
    bool m_hasHeaderFont = false;
};
