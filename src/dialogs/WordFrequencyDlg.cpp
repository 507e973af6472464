#include "dialogs/WordFrequencyDlg.h"

#include "controls/NgramTableModel.h"
#include "dialogs/GeneratorDialogSetup.h"
#include "dialogs/SelectListDlg.h"

#include "common/FileName.h"
#include "common/ProgressDlg.h"
#include "common/WorkerPass.h"
#include "core/CharClass.h"
#include "core/TextFile.h"
#include "core/operations/CombineListsOperations.h"
#include "platform/DataExchange.h"
#include "platform/MessageBox.h"
#include "platform/PlatformProfile.h"

#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTreeView>

#include <algorithm>
#include <filesystem>
#include <new>

namespace {

constexpr char16_t kCsvFilter[] = u"CSV Files (*.csv)|*.csv|All Files (*.*)|*.*||";
constexpr char16_t kCsvExtension[] = u"csv";
constexpr const char* kCommonWordsResource = ":/res/text/common-words";

// What one count names, in the box and in the summary.
constexpr const char16_t* kWordChoices[kNgramMaxWords] = {u"Single words", u"Two-word phrases",
                                                          u"Three-word phrases"};
constexpr const char16_t* kWordUnits[kNgramMaxWords] = {u"words", u"two-word phrases", u"three-word phrases"};

CCommonWords LoadCommonWords() {
    QFile file(QString::fromLatin1(kCommonWordsResource));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return CCommonWords(FromUtf8(file.readAll().toStdString()));
}

} // namespace

const DialogTemplate& WordFrequencyDialogTemplate() {
    static const DialogTemplate tpl{
        IDD_WORD_FREQUENCIES,
        QStringLiteral("Word Frequencies"),
        320,
        259,
        QStringLiteral("MS Shell Dlg"),
        8,
        true,
        {
            {IDC_STATIC, CtlKind::Static, QStringLiteral("Count:"), 7, 9, 30, 8},
            {IDC_FREQ_WORDS, CtlKind::ComboDropList, {}, 40, 7, 90, 60, CF_GROUP},
            {IDC_FREQ_HIDE_COMMON, CtlKind::CheckBox, QStringLiteral("Hide common words (the, for, with, ...)"), 140,
             8, 173, 10, CF_GROUP},
            {IDC_STATIC, CtlKind::Static, QStringLiteral("Filter:"), 7, 26, 30, 8},
            {IDC_FREQ_FILTER, CtlKind::Edit, {}, 40, 24, 273, 12, CF_GROUP},
            {IDC_FREQ_TABLE, CtlKind::ListView, {}, 7, 41, 306, 169, CF_GROUP},
            {IDC_FREQ_SUMMARY, CtlKind::Static, {}, 7, 214, 306, 18},
            {IDC_FREQ_HIGHLIGHT, CtlKind::PushButton, QStringLiteral("Highlight Entries"), 7, 238, 70, 14, CF_GROUP},
            {IDC_FREQ_COPY, CtlKind::PushButton, QStringLiteral("Copy To List..."), 81, 238, 64, 14},
            {IDC_FREQ_EXPORT, CtlKind::PushButton, QStringLiteral("Export..."), 149, 238, 52, 14},
            {IDCANCEL, CtlKind::PushButton, QStringLiteral("Close"), 261, 238, 52, 14},
        },
    };
    return tpl;
}

CWordFrequencyDlg::CWordFrequencyDlg(IProgress& progress, QWidget* parent)
    : CResizeDialog(WordFrequencyDialogTemplate(), parent), m_progress(progress), m_common(LoadCommonWords()) {
    m_bPassesOffThread = dynamic_cast<CProgressDlg*>(&progress) != nullptr;
    m_nWords = AppProfile().GetProfileInt(kWordFrequencySection, "Words", 0);
    if (m_nWords < 0 || m_nWords >= kNgramMaxWords) m_nWords = 0;
    m_bHideCommon = AppProfile().GetProfileInt(kWordFrequencySection, "Hide Common Words", 0) == 1 ? 1 : 0;
}

CWordFrequencyDlg::~CWordFrequencyDlg() = default;

void CWordFrequencyDlg::DoDataExchange(CDataExchange& dx) {
    CResizeDialog::DoDataExchange(dx);
    DDX_CBIndex(dx, IDC_FREQ_WORDS, m_nWords);
    DDX_Check(dx, IDC_FREQ_HIDE_COMMON, m_bHideCommon);
    DDX_Text(dx, IDC_FREQ_FILTER, m_strFilter);
}

CKeywordListModel* CWordFrequencyDlg::List() const {
    return m_nList >= 0 && m_nList < kListCount ? m_lists[std::size_t(m_nList)] : nullptr;
}

bool CWordFrequencyDlg::OnInitDialog() {
    auto* words = Item<QComboBox>(IDC_FREQ_WORDS);
    for (const char16_t* choice : kWordChoices) words->addItem(QString::fromStdU16String(choice));
    CResizeDialog::OnInitDialog();
    SetWindowText(u"Word Frequencies - " + ListLetterName(m_nList));

    m_model = new CNgramTableModel(this);
    m_table = new QTreeView;
    m_table->setRootIsDecorated(false);
    m_table->setItemsExpandable(false);
    m_table->setUniformRowHeights(true); // a row height for all: hundreds of thousands of rows stay instant
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setAllColumnsShowFocus(true);
    m_table->setModel(m_model);
    ReplaceDlgItem(IDC_FREQ_TABLE, m_table);
    m_table->header()->setStretchLastSection(false);
    m_table->header()->setSectionResizeMode(CNgramTableModel::kText, QHeaderView::Stretch);
    m_table->setColumnWidth(CNgramTableModel::kCount, DluToPixelsX(50));
    m_table->setColumnWidth(CNgramTableModel::kShare, DluToPixelsX(44));
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { UpdateButtons(); });
    // Most frequent first, as counted; a header click sorts by that column.
    m_table->header()->setSortIndicator(CNgramTableModel::kCount, Qt::DescendingOrder);
    m_table->setSortingEnabled(true);

    // Enter in the filter box must not press a button that changes a list.
    for (int id : {IDC_FREQ_HIGHLIGHT, IDC_FREQ_COPY, IDC_FREQ_EXPORT})
        if (auto* button = Item<QPushButton>(id)) button->setAutoDefault(false);

    SetResize(IDC_FREQ_FILTER, 0, 0, 1, 0);
    SetResize(IDC_FREQ_TABLE, 0, 0, 1, 1);
    SetResize(IDC_FREQ_SUMMARY, 0, 1, 1, 1);
    for (int id : {IDC_FREQ_HIGHLIGHT, IDC_FREQ_COPY, IDC_FREQ_EXPORT}) SetResize(id, 0, 1, 0, 1);
    SetResize(IDCANCEL, 1, 1, 1, 1);
    LoadPlacement(kWordFrequencySection);

    // Nothing to show when the first count is cancelled.
    if (!EnsureCounted(m_nWords)) {
        EndDialog(IDCANCEL);
        return true;
    }
    ShowCounts();
    GetDlgItem(IDC_FREQ_FILTER)->setFocus();
    return true;
}

bool CWordFrequencyDlg::RunDialogPass(std::initializer_list<CKeywordListModel*> lists,
                                      const std::function<void(IProgress&)>& work) {
    return m_bPassesOffThread ? RunWorkerPass(m_progress, lists, work) : RunPassHere(m_progress, work);
}

bool CWordFrequencyDlg::EnsureCounted(int words) {
    if (words < 0 || words >= kNgramMaxWords) return false;
    if (m_counts[std::size_t(words)]) return true;
    const CKeywordListModel* list = List();
    if (!list) return false;
    CNgramCounts counts;
    std::vector<std::uint32_t> textOrder;
    bool counted = false;
    try {
        // Only read: the list stays the user's (no greyed view) while counted.
        const bool finished = RunDialogPass({}, [&](IProgress& progress) {
            if (!CountNgrams(list->Phrases(), words + 1, counts, progress)) return;
            textOrder = NgramTextOrder(counts);
            counted = true;
        });
        // A Cancel that came while the counts were being sorted still counts.
        if (!finished || !counted) return false;
    } catch (const std::exception&) {
        // bad_alloc, or texts past what the table can address.
        ShowMessageBox(u"Not enough memory to count the words of this list.", MB_OK | MB_ICONWARNING);
        return false;
    }
    m_counts[std::size_t(words)] = std::move(counts);
    m_textOrders[std::size_t(words)] = std::move(textOrder);
    return true;
}

void CWordFrequencyDlg::ShowCounts() {
    m_nShownWords = m_nWords;
    const CKeywordListModel* list = List();
    m_model->SetCounts(&*m_counts[std::size_t(m_nShownWords)], &m_textOrders[std::size_t(m_nShownWords)],
                       list ? list->PhraseCount() : 0, m_strFilter, m_bHideCommon ? &m_common : nullptr);
    UpdateButtons();
    SetSummary();
}

void CWordFrequencyDlg::ApplyFilter() {
    m_model->SetFilter(m_strFilter, m_bHideCommon ? &m_common : nullptr);
    UpdateButtons();
    SetSummary();
}

void CWordFrequencyDlg::OnControlChanged(int id) {
    if (!UpdateData(true)) return;
    if (id == IDC_FREQ_WORDS && m_nWords != m_nShownWords) {
        if (!EnsureCounted(m_nWords)) {
            // Cancelled: the table keeps what it showed.
            m_nWords = m_nShownWords;
            UpdateData(false);
            return;
        }
        ShowCounts();
        return;
    }
    if (id == IDC_FREQ_FILTER || id == IDC_FREQ_HIDE_COMMON) ApplyFilter();
}

void CWordFrequencyDlg::UpdateButtons() {
    const bool selected = m_table && m_table->selectionModel() && m_table->selectionModel()->hasSelection();
    GetDlgItem(IDC_FREQ_HIGHLIGHT)->setEnabled(selected);
    GetDlgItem(IDC_FREQ_COPY)->setEnabled(selected);
    GetDlgItem(IDC_FREQ_EXPORT)->setEnabled(m_model && m_model->rowCount() > 0);
}

void CWordFrequencyDlg::SetSummary(const CString& extra) {
    const CNgramCounts* counts = m_model->Counts();
    CString text = FormatThousands(counts ? counts->Size() : 0) + u" different " + kWordUnits[m_nShownWords] +
                   u" in " + FormatThousands(m_model->Entries()) + u" entries; " +
                   FormatThousands(std::uint64_t(m_model->rowCount())) + u" shown.";
    if (!extra.empty()) text += u"\n" + extra;
    SetDlgItemText(IDC_FREQ_SUMMARY, text);
}

CStringArray CWordFrequencyDlg::SelectedNgrams() const {
    std::vector<int> rows;
    for (const QModelIndex& index : m_table->selectionModel()->selectedRows()) rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    CStringArray texts;
    texts.reserve(rows.size());
    for (int row : rows) texts.emplace_back(m_model->RowText(row));
    return texts;
}

void CWordFrequencyDlg::OnCommand(int id) {
    switch (id) {
    case IDC_FREQ_HIGHLIGHT: HighlightSelected(); break;
    case IDC_FREQ_COPY: CopySelected(); break;
    case IDC_FREQ_EXPORT: ExportTable(); break;
    default: CResizeDialog::OnCommand(id); break;
    }
}

void CWordFrequencyDlg::HighlightSelected() {
    CKeywordListModel* list = List();
    const CStringArray ngrams = SelectedNgrams();
    if (!list || ngrams.empty()) return;
    int highlighted = -1;
    try {
        RunDialogPass({list},
                      [&](IProgress& progress) { highlighted = HighlightEntriesWithNgrams(*list, ngrams, &progress); });
    } catch (const std::bad_alloc&) {
        // Thrown while the rows were looked at: none of them changed.
        ShowMessageBox(u"Not enough memory to highlight the entries.", MB_OK | MB_ICONWARNING);
        return;
    }
    // Cancelled before any row changed: nothing to say.
    if (highlighted < 0) return;
    SetSummary(FormatThousands(std::uint64_t(highlighted)) + u" entries of " + ListLetterName(m_nList) +
               u" highlighted.");
}

void CWordFrequencyDlg::CopySelected() {
    CStringArray ngrams = SelectedNgrams();
    if (ngrams.empty()) return;
    CSelectListDlg select(this);
    select.m_nSourceList = m_nList;
    if (select.DoModal() != IDOK) return;
    const int targetIndex = select.m_nChosenList;
    CKeywordListModel* target =
        targetIndex >= 0 && targetIndex < kListCount ? m_lists[std::size_t(targetIndex)] : nullptr;
    // The counted list is not a place for its own words: the counts would no longer match it.
    if (!target || targetIndex == m_nList) return;
    const std::size_t copied = ngrams.size();
    try {
        // Recorded edits of the target, so that undo brings back what it held.
        if (select.m_bClearTarget)
            target->ReplaceRows(std::move(ngrams));
        else
            target->AppendRows(std::move(ngrams));
    } catch (const std::bad_alloc&) {
        ShowMessageBox(u"Not enough memory to copy the words to " + ListLetterName(targetIndex) + u".",
                       MB_OK | MB_ICONWARNING);
        return;
    }
    SetSummary(FormatThousands(copied) + u" copied to " + ListLetterName(targetIndex) + u".");
}

void CWordFrequencyDlg::ExportTable() {
    const CNgramCounts* counts = m_model->Counts();
    if (!counts || m_model->rowCount() == 0) return;
    CString path;
    if (!PromptForFileName(false, path, kCsvFilter, kCsvExtension, u"Export Word Frequencies")) return;
    const CString csv = NgramTableCsv(*counts, m_model->ShownRows(), m_model->Entries());
    // As the other CSV files the program writes: UTF-8 after its mark.
    const CFileResult written = WriteTextFileChecked(std::filesystem::path(path), csv, ETextFileEncoding::Utf8WithBom);
    if (!written) {
        // The file that was there before is left as it was.
        ShowMessageBox(u"The table could not be saved to\n" + path + u"\n\n" + FromUtf8(written.reason),
                       MB_OK | MB_ICONWARNING);
        return;
    }
    SetSummary(u"Saved to " + path);
}

void CWordFrequencyDlg::done(int result) {
    AppProfile().WriteProfileInt(kWordFrequencySection, "Words", m_nShownWords);
    AppProfile().WriteProfileInt(kWordFrequencySection, "Hide Common Words", m_bHideCommon);
    CResizeDialog::done(result);
}
