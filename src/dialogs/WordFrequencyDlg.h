#pragma once
// "Word Frequencies": which words (or pairs, or triples of words) a list is
// made of and how many entries contain each, most frequent first; a click on
// a column header sorts by it (again: the other way). Typing in the filter
// box narrows the table at once; the selected rows can highlight the entries
// that contain them, go to another list, and the table can be saved as CSV
// (UTF-8 with a byte-order mark). Counting and highlighting run as passes
// with progress and Cancel, so the window never freezes on a big list.
// Resizable; its size and place are kept between runs.
#include "platform/ResizeDialog.h"

#include "core/KeywordListModel.h"
#include "core/Progress.h"
#include "core/operations/NgramOperations.h"

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

class CNgramTableModel;
class QTreeView;

enum : int {
    IDD_WORD_FREQUENCIES = 171,
    IDC_FREQ_WORDS = 1740,
    IDC_FREQ_HIDE_COMMON = 1741,
    IDC_FREQ_FILTER = 1742,
    IDC_FREQ_TABLE = 1743,
    IDC_FREQ_SUMMARY = 1744,
    IDC_FREQ_HIGHLIGHT = 1745,
    IDC_FREQ_COPY = 1746,
    IDC_FREQ_EXPORT = 1747,
};

inline constexpr char kWordFrequencySection[] = "Word Frequencies";

const DialogTemplate& WordFrequencyDialogTemplate();

class CWordFrequencyDlg : public CResizeDialog {
    Q_OBJECT
public:
    static constexpr int kListCount = 6;

    // Reads the stored choices. `progress` shows each count and highlight;
    // when it is the program's progress window the work runs on a worker
    // thread, otherwise (a scripted progress) right here.
    explicit CWordFrequencyDlg(IProgress& progress, QWidget* parent = nullptr);
    ~CWordFrequencyDlg() override;

    // Set by the caller before DoModal: the six lists and the one counted.
    std::array<CKeywordListModel*, kListCount> m_lists{};
    int m_nList = 0;

    // Index in the "Count" box: 0 single words, 1 pairs, 2 triples.
    int m_nWords = 0;
    int m_bHideCommon = 0;
    CString m_strFilter;
    // Whether counting and highlighting run on a worker thread (set from the
    // progress object; a measurement may turn it off to see the old way).
    bool m_bPassesOffThread = false;

    QTreeView* Table() const { return m_table; }
    CNgramTableModel& Model() const { return *m_model; }
    // The texts of the selected rows, in table order.
    CStringArray SelectedNgrams() const;

protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;
    void OnControlChanged(int id) override;
    void DoDataExchange(CDataExchange& dx) override;
    void done(int result) override;

private:
    CKeywordListModel* List() const;
    // Runs `work` as a pass (see common/WorkerPass.h); false when cancelled.
    bool RunDialogPass(std::initializer_list<CKeywordListModel*> lists, const std::function<void(IProgress&)>& work);
    // Counts n-grams of `words` + 1 words unless already counted; false when cancelled.
    bool EnsureCounted(int words);
    void ShowCounts();
    void ApplyFilter();
    void UpdateButtons();
    void SetSummary(const CString& extra = {});
    void HighlightSelected();
    void CopySelected();
    void ExportTable();

    IProgress& m_progress;
    std::array<std::optional<CNgramCounts>, kNgramMaxWords> m_counts;
    // NgramTextOrder of each count, made in its pass.
    std::array<std::vector<std::uint32_t>, kNgramMaxWords> m_textOrders;
    CCommonWords m_common;
    CNgramTableModel* m_model = nullptr; // owned by the dialog
    QTreeView* m_table = nullptr;        // owned by the dialog
    int m_nShownWords = 0;
};
