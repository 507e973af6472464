#pragma once
// One user action as one undo step per list it changes. While a scope is
// alive, every edit of its lists is recorded; when it ends, each list that
// changed gets one step with the scope's name in its history, and a list
// that did not change gets none. A list already recorded by an outer scope
// is left to that scope, so a command's own helpers may open scopes freely.
#include "KeywordListModel.h"
#include "StringTypes.h"
#include "undo/UndoHistory.h"

#include <initializer_list>
#include <span>
#include <vector>

class CEditScope {
public:
    CEditScope(std::span<CKeywordListModel* const> lists, std::u16string_view name,
               CUndoStep::Merge merge = CUndoStep::Merge::Never);
    CEditScope(CKeywordListModel& list, std::u16string_view name, CUndoStep::Merge merge = CUndoStep::Merge::Never)
        : CEditScope(std::span<CKeywordListModel* const>(&m_single, 1), name, merge, &list) {}
    ~CEditScope();
    CEditScope(const CEditScope&) = delete;
    CEditScope& operator=(const CEditScope&) = delete;

private:
    CEditScope(std::span<CKeywordListModel* const> lists, std::u16string_view name, CUndoStep::Merge merge,
               CKeywordListModel* single);

    struct Open {
        CKeywordListModel* list;
        CUndoStep step;
    };
    CKeywordListModel* m_single = nullptr;
    std::vector<Open> m_open;
};
