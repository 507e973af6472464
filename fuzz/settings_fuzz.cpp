// The settings readers on raw settings files: whatever a settings file holds,
// the remembered entries, the generators' choices and the runs they drive
// stay within their rules, and what a reader saves reads back the same.
#include "FuzzSupport.h"
#include "RawSettingsProfile.h"

#include "CharClass.h"
#include "KeywordListModel.h"
#include "PersistentEntries.h"
#include "operations/MisspellOperations.h"
#include "operations/RecombineOperations.h"

#include <algorithm>

namespace {

struct BoxSetup {
    const char* section;
    int limit;
    bool trim;
};
// The remembering boxes as the dialogs set them up, and limits no dialog uses.
constexpr BoxSetup kBoxes[] = {
    {"Word List", 50, false}, {"Find Combo", 50, false}, {"Replace Combo", 50, false},
    {"Word List", 3, true},   {"Find Combo", -5, false}, {"Replace Combo", 0, true},
};

void CheckEntries(const CPersistentEntries& box, const char* what) {
    const CStringArray& entries = box.Entries();
    FUZZ_CHECK(int(entries.size()) <= box.MaxLoadedEntries(), what);
    for (const CString& e : entries) {
        FUZZ_CHECK(!e.empty(), what);
        if (box.TrimInput()) FUZZ_CHECK(TrimWhiteSpace(e).size() == e.size(), what);
    }
}

void CheckRememberingBox(IProfile& profile, const BoxSetup& setup, const CString& typed) {
    CPersistentEntries box;
    box.Setup(setup.section, setup.limit, setup.trim);
    box.Load(profile);
    CheckEntries(box, "loaded entries");
    box.Add(typed);
    CheckEntries(box, "entries after adding");
    box.Save(profile, typed);
    CheckEntries(box, "entries after saving");

    CPersistentEntries again;
    again.Setup(setup.section, setup.limit, setup.trim);
    again.Load(profile);
    FUZZ_CHECK(again.Entries() == box.Entries(), "saved entries read back the same");
    FUZZ_CHECK(again.Selection() == box.Selection(), "the saved selection reads back the same");
}

// A few phrases to run the stored choices on; short, so that any stored word
// limit is harmless.
CKeywordListModel SmallList() {
    CKeywordListModel list;
    list.FillUnrecorded({u"red shoes", u"blue suede shoes", u"x", u"running shoes for men"});
    list.RefreshItemCount();
    list.SetSelected(1, true);
    return list;
}

void CheckGenerators(IProfile& profile) {
    MisspellSettings misspell;
    misspell.Load(profile);
    misspell.Save(profile);
    MisspellSettings misspellAgain;
    misspellAgain.Load(profile);
    FUZZ_CHECK(misspellAgain.m_nSource == misspell.m_nSource && misspellAgain.m_nOutputList == misspell.m_nOutputList,
               "misspelling choices read back the same");

    CombineSettings combine;
    combine.Load(profile);
    combine.Save(profile);
    CombineSettings combineAgain;
    combineAgain.Load(profile);
    FUZZ_CHECK(combineAgain.m_nMaxWords == combine.m_nMaxWords && combineAgain.m_nSource == combine.m_nSource,
               "combination choices read back the same");

    // The stored choices drive a run: any source, flag or limit is taken
    // without harm, and a target outside the six lists receives nothing.
    CKeywordListModel source = SmallList();
    CKeywordListModel target;
    CKeywordListModel* lists[kGeneratorListCount] = {};
    lists[1] = &target;
    const auto targetOf = [&](int index) { return IsValidTargetListIndex(index) ? lists[index] : nullptr; };

    MisspellRequest request;
    request.m_nSource = misspell.m_nSource;
    request.m_pSourceList = &source;
    request.m_strTyped = u"typed words; more";
    request.m_flags = misspell.Flags();
    CScriptedProgress progress;
    AppendResultToTarget(MisspellRun(request, progress), targetOf(misspell.m_nOutputList));
    CheckProgressPairs(progress, "misspelling from stored choices");

    RecombineRequest recombine;
    recombine.m_nSource = combine.m_nSource;
    recombine.m_pSourceList = &source;
    recombine.m_strTyped = u"typed words";
    recombine.m_nMaxWords = combine.m_nMaxWords;
    StoreRecombineResult(RecombineRun(recombine, progress, [] { return int(kRecombineAnswerYes); }), combine.m_nSource,
                         targetOf(combine.m_nOutputList));
    CheckProgressPairs(progress, "recombining from stored choices");
    FUZZ_CHECK(target.GetItemCount() == int(target.Phrases().size()), "the target's rows follow its entries");
    FUZZ_CHECK(source.Phrases() == SmallList().Phrases().ToArray(), "a run into another list leaves the source alone");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    CRawSettingsProfile profile(file);
    const CString typed = CFuzzInput::Decode(file.substr(0, std::min<std::size_t>(file.size(), 12)));
    for (const BoxSetup& setup : kBoxes) CheckRememberingBox(profile, setup, typed);
    CheckGenerators(profile);
    return 0;
}
