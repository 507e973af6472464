#include "dialogs/CombineListsDlg.h"

#include "dialogs/GeneratorDialogSetup.h"

#include "DataExchange.h"
#include "MessageBox.h"
#include "PlatformProfile.h"

#include "core/MemoryBudget.h"

#include <QComboBox>
#include <QRadioButton>

#include <new>

namespace {

constexpr int kParts = CombineListsSettings::kMaxParts;
constexpr int kPartRowTop = 17;
constexpr int kPartRowStep = 14;

std::vector<ControlTemplate> CombineListsControls() {
    std::vector<ControlTemplate> c;
    c.push_back({IDC_STATIC, CtlKind::GroupBox, QStringLiteral("Combine These Lists, In This Order"), 7, 4, 286, 106});
    for (int i = 0; i < kParts; ++i) {
        const int y = kPartRowTop + i * kPartRowStep;
        c.push_back({IDC_STATIC, CtlKind::Static, QStringLiteral("Part %1:").arg(i + 1), 15, y + 2, 28, 8});
        c.push_back({IDC_COMBINE_PART1 + i, CtlKind::ComboDropList, {}, 45, y, 72, 120, CF_GROUP});
        c.push_back({IDC_COMBINE_PART1_HIGHLIGHTED + i, CtlKind::CheckBox, QStringLiteral("Highlighted entries only"),
                     127, y + 1, 150, 10});
    }
    c.push_back({IDC_STATIC, CtlKind::GroupBox, QStringLiteral("Join The Parts With"), 7, 114, 286, 28});
    c.push_back({IDC_COMBINE_SEP_BLANK, CtlKind::RadioButton, QStringLiteral("A blank"), 15, 126, 48, 10, CF_GROUP});
    c.push_back({IDC_COMBINE_SEP_NONE, CtlKind::RadioButton, QStringLiteral("Nothing"), 66, 126, 48, 10});
    c.push_back({IDC_COMBINE_SEP_HYPHEN, CtlKind::RadioButton, QStringLiteral("A hyphen"), 117, 126, 50, 10});
    c.push_back({IDC_COMBINE_SEP_TYPED, CtlKind::RadioButton, QStringLiteral("This text:"), 170, 126, 50, 10});
    c.push_back({IDC_COMBINE_SEP_TEXT, CtlKind::Edit, {}, 222, 125, 63, 12, CF_GROUP});
    c.push_back({IDC_COMBINE_ALL_ORDERS, CtlKind::CheckBox,
                 QStringLiteral("Also every order of the parts (a list chosen twice is not swapped with itself)"), 7,
                 148, 286, 10, CF_GROUP});
    c.push_back({IDC_COMBINE_SKIP_REPEATS, CtlKind::CheckBox, QStringLiteral("Skip combinations that repeat a word"), 7,
                 161, 286, 10, CF_GROUP});
    c.push_back({IDC_STATIC, CtlKind::GroupBox, QStringLiteral("Add Created Phrases To"), 7, 176, 286, 30});
    c.push_back({IDC_COMBINE_LISTS_TARGET, CtlKind::ComboDropList, {}, 15, 188, 90, 80, CF_GROUP});
    c.push_back({IDC_COMBINE_CLEAR_TARGET, CtlKind::CheckBox, QStringLiteral("Clear this list first"), 115, 189, 170,
                 10, CF_GROUP});
    c.push_back({IDC_COMBINE_COUNT, CtlKind::Static, {}, 7, 213, 286, 18});
    c.push_back({IDC_COMBINE_MEMORY, CtlKind::Static, {}, 7, 232, 286, 10});
    c.push_back({IDOK, CtlKind::DefPushButton, QStringLiteral("OK"), 183, 250, 52, 14, CF_GROUP});
    c.push_back({IDCANCEL, CtlKind::PushButton, QStringLiteral("Cancel"), 241, 250, 52, 14});
    return c;
}

CString ToCString(const std::string& ascii) { return CString(ascii.begin(), ascii.end()); }

// "about 850 MB"; a saturated size is only known to be huge.
CString AboutBytes(std::uint64_t bytes) {
    const CString size = ToCString(FormatByteSize(bytes));
    return (bytes == std::numeric_limits<std::uint64_t>::max() ? u"more than " : u"about ") + size;
}

} // namespace

const DialogTemplate& CombineListsDialogTemplate() {
    static const DialogTemplate tpl{
        IDD_COMBINE_LISTS, QStringLiteral("Combine Lists"), 300, 271, QStringLiteral("MS Shell Dlg"), 8, false,
        CombineListsControls(),
    };
    return tpl;
}

CCombineListsDlg::CCombineListsDlg(IProgress& progress, QWidget* parent)
    : CDialog(CombineListsDialogTemplate(), parent), m_progress(progress) {
    m_settings.Load(AppProfile());
}

void CCombineListsDlg::DoDataExchange(CDataExchange& dx) {
    CDialog::DoDataExchange(dx);
    for (int i = 0; i < kParts; ++i) {
        // Parts 3-6 start with "(not used)", so their indices are one higher.
        const int shift = i < 2 ? 0 : 1;
        int index = m_settings.m_nParts[i] + shift;
        DDX_CBIndex(dx, IDC_COMBINE_PART1 + i, index);
        if (dx.m_bSaveAndValidate) m_settings.m_nParts[i] = index - shift;
        DDX_Check(dx, IDC_COMBINE_PART1_HIGHLIGHTED + i, m_settings.m_bHighlightedOnly[i]);
    }
    DDX_Radio(dx, IDC_COMBINE_SEP_BLANK, m_settings.m_nSeparator);
    DDX_Text(dx, IDC_COMBINE_SEP_TEXT, m_settings.m_strSeparatorText);
    DDX_Check(dx, IDC_COMBINE_ALL_ORDERS, m_settings.m_bAllOrders);
    DDX_Check(dx, IDC_COMBINE_SKIP_REPEATS, m_settings.m_bSkipRepeatedWords);
    DDX_CBIndex(dx, IDC_COMBINE_LISTS_TARGET, m_settings.m_nOutputList);
    DDX_Check(dx, IDC_COMBINE_CLEAR_TARGET, m_settings.m_bClearOutput);
}

bool CCombineListsDlg::OnInitDialog() {
    // The boxes are filled before the first exchange selects the stored choices.
    for (int i = 0; i < kParts; ++i) {
        auto* combo = Item<QComboBox>(IDC_COMBINE_PART1 + i);
        if (i >= 2) combo->addItem(QStringLiteral("(not used)"));
        for (int list = 0; list < kListCount; ++list) combo->addItem(QString::fromStdU16String(ListLetterName(list)));
    }
    auto* target = Item<QComboBox>(IDC_COMBINE_LISTS_TARGET);
    for (int list = 0; list < kListCount; ++list) target->addItem(QString::fromStdU16String(ListLetterName(list)));
    CDialog::OnInitDialog();
    UpdateCountText();
    return true;
}

void CCombineListsDlg::OnControlChanged(int id) {
    // Typing a separator means using it.
    if (id == IDC_COMBINE_SEP_TEXT) {
        if (auto* typed = Item<QRadioButton>(IDC_COMBINE_SEP_TYPED)) typed->setChecked(true);
    }
    if (UpdateData(true)) UpdateCountText();
}

std::vector<CombinePart> CCombineListsDlg::CurrentParts() const {
    std::vector<CombinePart> parts;
    for (int i = 0; i < kParts; ++i) {
        const int list = m_settings.m_nParts[i];
        if (list < 0 || list >= kListCount || !m_lists[std::size_t(list)]) continue;
        parts.push_back(MakeCombinePart(*m_lists[std::size_t(list)], m_settings.m_bHighlightedOnly[i] != 0));
    }
    return parts;
}

CombineOptions CCombineListsDlg::CurrentOptions() const {
    CombineOptions options;
    options.m_strSeparator = m_settings.SeparatorText();
    options.m_bAllOrders = m_settings.m_bAllOrders != 0;
    options.m_bSkipRepeatedWords = m_settings.m_bSkipRepeatedWords != 0;
    return options;
}

std::uint64_t CCombineListsDlg::NeededBytes(const CombineCount& count) const {
    std::uint64_t bytes = count.EstimatedBytes();
    const int target = m_settings.m_nOutputList;
    if (!m_settings.m_bClearOutput && target >= 0 && target < kListCount && m_lists[std::size_t(target)] && count.m_nPhrases) {
        // Added to what the list holds, its array is made anew for both.
        const std::uint64_t rows = SaturatingAdd(m_lists[std::size_t(target)]->PhraseCount(), *count.m_nPhrases);
        bytes = SaturatingAdd(bytes, SaturatingMul(rows, sizeof(CString)));
    }
    return count.m_nPhrases ? bytes : std::numeric_limits<std::uint64_t>::max();
}

void CCombineListsDlg::UpdateCountText() {
    const CombineCount count = CountCombinations(CurrentParts(), CurrentOptions());
    SetDlgItemText(IDC_COMBINE_COUNT, FormatCombineCount(count));
    CString memory;
    if (!count.m_nPhrases) {
        memory = u"More than any memory can hold.";
    } else if (*count.m_nPhrases > 0) {
        const std::uint64_t needed = NeededBytes(count);
        memory = u"Needs " + AboutBytes(needed) + u" of memory";
        if (!m_budget.Fits(needed))
            memory += u", more than the " + ToCString(FormatByteSize(m_budget.AvailableBytes())) + u" available";
        memory += u".";
    }
    SetDlgItemText(IDC_COMBINE_MEMORY, memory);
}

void CCombineListsDlg::OnOK() {
    if (!UpdateData(true)) return;
    if (m_settings.m_nOutputList < 0 || m_settings.m_nOutputList >= kListCount) return;

    const std::vector<CombinePart> parts = CurrentParts();
    const CombineOptions options = CurrentOptions();
    const CombineCount count = CountCombinations(parts, options);
    const CString phrases = count.m_nPhrases ? FormatThousands(*count.m_nPhrases) : CString();
    const std::uint64_t needed = NeededBytes(count);

    // Refused before anything is made; the dialog stays open for other choices.
    if (!count.m_nPhrases) {
        ShowMessageBox(u"Combining these lists would make more than " +
                           FormatThousands(std::numeric_limits<std::uint64_t>::max()) +
                           u" phrases, more than any memory can hold.\n\nNo list was changed.",
                       MB_OK | MB_ICONWARNING);
        return;
    }
    if (!m_budget.Fits(needed)) {
        ShowMessageBox(u"Combining these lists would make " + phrases + u" phrases, which need " +
                           AboutBytes(needed) + u" of memory; only " +
                           ToCString(FormatByteSize(m_budget.AvailableBytes())) +
                           u" are available.\n\nNo list was changed.",
                       MB_OK | MB_ICONWARNING);
        return;
    }
    if (*count.m_nPhrases > std::uint64_t(std::max(m_settings.m_nAskAbove, 0))) {
        const int answer = ShowMessageBox(u"Combining these lists will make " + phrases + u" phrases, which need " +
                                              AboutBytes(needed) + u" of memory.\n\nDo you want to make them?",
                                          MB_YESNO | MB_ICONQUESTION);
        if (answer != IDYES) return;
    }

    m_settings.Save(AppProfile());
    try {
        m_bCompleted = CombineParts(parts, options, m_arResult, m_progress);
    } catch (const std::bad_alloc&) {
        m_arResult.Clear();
        ShowMessageBox(u"Not enough memory to combine these lists.\n\nNo list was changed.", MB_OK | MB_ICONWARNING);
        EndDialog(IDCANCEL);
        return;
    }
    EndDialog(IDOK);
}
