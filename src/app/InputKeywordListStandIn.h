#pragma once
// Temporary keyword list view until the real list control is in the tree:
// the same calls the main window uses, over the core model.
#include "core/KeywordListModel.h"

#include <QAbstractTableModel>
#include <QTableView>

#include <string>

class CInputKeywordList : public QTableView {
public:
    CInputKeywordList() = default;
    bool CreateList(QWidget* parent) {
        setParent(parent);
        setModel(&m_table);
        m_table.rows = &m_model;
        return true;
    }
    void SetRegistrySection(const std::string& section) { m_section = section; }
    std::string GetRegistrySection() const { return m_section; }
    void RefreshItemCount() {
        m_table.beginResetModel();
        m_model.RefreshItemCount();
        m_table.endResetModel();
    }
    void SortByColumn(int column, bool ascending) {
        if (column == 0)
            SortPhrasesByWordCount(m_model.m_arKeywords, ascending);
        else
            SortPhrases(m_model.m_arKeywords, ascending, false);
        RefreshItemCount();
    }
    int GetItemCount() const { return m_model.GetItemCount(); }
    int GetSelectedCount() const { return m_model.GetSelectedCount(); }
    void ShowColorsAndFontDialog() {}
    CKeywordListModel& Model() { return m_model; }

private:
    struct Table : QAbstractTableModel {
        CKeywordListModel* rows = nullptr;
        int rowCount(const QModelIndex&) const override { return rows ? rows->GetItemCount() : 0; }
        int columnCount(const QModelIndex&) const override { return 2; }
        QVariant data(const QModelIndex& index, int role) const override {
            if (role != Qt::DisplayRole || !rows) return {};
            const CString text = rows->GetRowText(index.row(), index.column());
            return QString(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size()));
        }
        using QAbstractTableModel::beginResetModel;
        using QAbstractTableModel::endResetModel;
    };
    CKeywordListModel m_model;
    Table m_table;
    std::string m_section = "List Ctrls";

public:
    CStringArray& m_arKeywords = m_model.m_arKeywords;
};
