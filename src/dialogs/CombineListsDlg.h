#pragma once
// "Combine Lists": every combination of the entries of 2 to 6 lists, part by
// part, into a chosen list. The dialog shows how many phrases the choices
// make while they change; OK asks first above the stored limit, refuses what
// memory cannot hold (the dialog stays open, no list changes) and builds the
// phrases under the progress dialog before it closes.
#include "Dialog.h"

#include "core/KeywordListModel.h"
#include "core/Progress.h"
#include "core/StringTypes.h"
#include "core/operations/CombineListsOperations.h"

#include <array>

enum : int {
    IDD_COMBINE_LISTS = 170,
    IDC_COMBINE_PART1 = 1701, // parts 1-6: 1701-1706
    IDC_COMBINE_PART1_HIGHLIGHTED = 1711, // 1711-1716
    IDC_COMBINE_SEP_BLANK = 1720,
    IDC_COMBINE_SEP_NONE = 1721,
    IDC_COMBINE_SEP_HYPHEN = 1722,
    IDC_COMBINE_SEP_TYPED = 1723,
    IDC_COMBINE_SEP_TEXT = 1724,
    IDC_COMBINE_ALL_ORDERS = 1725,
    IDC_COMBINE_SKIP_REPEATS = 1726,
    IDC_COMBINE_LISTS_TARGET = 1727,
    IDC_COMBINE_CLEAR_TARGET = 1728,
    IDC_COMBINE_COUNT = 1729,
    IDC_COMBINE_MEMORY = 1730,
};

const DialogTemplate& CombineListsDialogTemplate();

class CCombineListsDlg : public CDialog {
    Q_OBJECT
public:
    static constexpr int kListCount = 6;

    // Reads the stored choices. `progress` shows the combining run.
    explicit CCombineListsDlg(IProgress& progress, QWidget* parent = nullptr);

    // Set by the caller before DoModal: the six lists.
    std::array<const CKeywordListModel*, kListCount> m_lists{};
    // What memory allows; taken when the dialog is made (tests set a small one).
    CMemoryBudget m_budget = CMemoryBudget::ForThisProcess();

    // The choices; read by the caller after OK.
    CombineListsSettings m_settings;
    // Filled by OK: the phrases made, and false when the run was cancelled
    // (what was made until then is kept).
    CPhraseStore m_arResult;
    bool m_bCompleted = false;

    // The parts and options the controls stand for now.
    std::vector<CombinePart> CurrentParts() const;
    CombineOptions CurrentOptions() const;
    // Memory the run needs: the phrases, and the target's larger array when
    // they are added to what it holds.
    std::uint64_t NeededBytes(const CombineCount& count) const;

    bool OnInitDialog() override;
    void OnOK() override;
    void OnControlChanged(int id) override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    void UpdateCountText();

    IProgress& m_progress;
};
