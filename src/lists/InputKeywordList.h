#pragma once
// A keyword list: its phrases with their highlight (the core model) and the
// virtual report view that shows them in two columns, "#" and "Keywords".
//
// Operations work on the model (`Model()`): it holds the phrases and their
// row state, and every change goes through its recorded edits.
//
// In a tab page: list.SetRegistrySection("List-A"); list.CreateList(tab);
// tab->addTab(&list, icon, "List-A"). The list can be a member by value of
// the window that owns the tab control.
#include "controls/ListCtrlEx.h"

#include "KeywordListModel.h"

#include <functional>

class CInputKeywordList : public CXTListCtrlEx {
    Q_OBJECT
public:
    CInputKeywordList();
    ~CInputKeywordList() override;

    // Creates the view in `parent` with its columns and header set-up.
    bool CreateList(QWidget* parent);

    // Item count := size of the phrase array; the view repaints.
    void RefreshItemCount() override;
    // Column 0 sorts by word count, any other column by text ignoring the
    // case of A-Z. Each highlight moves with its entry.
    void SortByColumn(int column, bool ascending) override;
    // Who runs the sort after the arrow moved (the window runs it as a
    // command, off the GUI thread); without one the list sorts itself.
    void SetSortRunner(std::function<void(int column, bool ascending)> runner) { m_sortRunner = std::move(runner); }

    CKeywordListModel& Model() { return m_model; }
    CPhraseView Phrases() const { return m_model.Phrases(); }
    const CKeywordListModel& Model() const { return m_model; }

private:
    CKeywordListModel m_model;
    std::function<void(int, bool)> m_sortRunner;
};
