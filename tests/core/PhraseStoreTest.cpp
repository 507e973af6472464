#include "KeywordListModel.h"
#include "PhraseStore.h"
#include "PhraseView.h"

#include <gtest/gtest.h>

#include <random>

namespace {

CStringArray Strings(const CPhraseStore& s) { return CPhraseView(s).ToArray(); }

} // namespace

// Every way a row gets its text keeps exactly that text: short and empty
// phrases, one longer than a whole block, one too long for the length field,
// and a phrase set to a part of itself.
TEST(PhraseStore, KeepsEveryTextExactly) {
    const CString block(std::size_t(1) << 20, u'b');
    const CString beyondField((std::size_t(1) << 24) + 3, u'L');
    CPhraseStore store{u"red shoes", u"", u"\U0001F642 smile"};
    store.Append(block);
    store.Append(beyondField);
    store.Append(u"after the long ones");
    CStringArray expected = {u"red shoes", u"", u"\U0001F642 smile", block, beyondField, u"after the long ones"};
    EXPECT_EQ(Strings(store), expected);

    // Shorter (written where it lies), longer (written anew), emptied, and a
    // part of the row's own text.
    store.Set(0, u"red");
    store.Set(1, u"now not empty");
    store.Set(2, u"");
    store.Set(5, store[5].substr(10));
    store.Set(3, store[3].substr(1, 5));
    expected[0] = u"red";
    expected[1] = u"now not empty";
    expected[2] = u"";
    expected[5] = u"long ones";
    expected[3] = u"bbbbb";
    EXPECT_EQ(Strings(store), expected);

    const CPhraseStore copy(store);
    EXPECT_EQ(Strings(copy), expected);
    EXPECT_LT(copy.UsedUnits(), store.UsedUnits()) << "a copy holds only the live text";
    store.Compact();
    EXPECT_EQ(Strings(store), expected);
    EXPECT_EQ(store.DeadUnits(), 0u);

    store.Truncate(2);
    EXPECT_EQ(Strings(store), (CStringArray{u"red", u"now not empty"}));
    store.Truncate(0);
    EXPECT_TRUE(store.empty());
    EXPECT_EQ(store.UsedUnits(), 0u) << "a store without rows frees its text";
}

TEST(PhraseStore, ViewsSliceAndIterateLikeArrays) {
    const CStringArray arr = {u"a", u"bb", u"ccc", u"dddd", u"eeeee"};
    const CPhraseStore store(arr);
    for (const CPhraseView view : {CPhraseView(arr), CPhraseView(store)}) {
        EXPECT_TRUE(view == arr);
        const CPhraseView middle = view.Slice(1, 3);
        EXPECT_TRUE(middle == (CStringArray{u"bb", u"ccc", u"dddd"}));
        EXPECT_TRUE(view.Slice(4, 10) == CStringArray{u"eeeee"});
        EXPECT_TRUE(view.Slice(9, 1).empty());
        EXPECT_EQ(view.First(2).back(), u"bb");
        auto it = middle.begin();
        EXPECT_EQ(it[2], u"dddd");
        EXPECT_EQ(middle.end() - it, 3);
        EXPECT_EQ(*(it + 1), u"ccc");
    }
}

// A list whose rows are removed and changed over and over keeps its phrases
// and flags through the compactions that a pass's thread makes.
TEST(PhraseStore, ListKeepsItsEntriesThroughCompaction) {
    std::mt19937 random(7);
    CStringArray mirror;
    // 16M characters, so that the text removed in a round is worth rewriting.
    for (int i = 0; i < 20000; ++i) mirror.push_back(u"phrase number " + CString(std::size_t(i % 1600), u'x'));
    CKeywordListModel list;
    list.FillUnrecorded(mirror);
    list.UpdateHighlight([](std::size_t r, bool) { return r % 3 == 0; });
    std::vector<std::uint8_t> flags(mirror.size());
    for (std::size_t r = 0; r < flags.size(); ++r) flags[r] = r % 3 == 0;
    list.SetOwnedByPass(true);
    for (int round = 0; round < 10; ++round) {
        // Every second row goes: half the text is dead afterwards.
        std::vector<std::uint8_t> remove(mirror.size());
        for (auto& m : remove) m = std::uint8_t(random() % 2);
        list.RemoveRows(remove);
        CStringArray keptPhrases;
        std::vector<std::uint8_t> keptFlags;
        for (std::size_t r = 0; r < mirror.size(); ++r) {
            if (remove[r]) continue;
            keptPhrases.push_back(mirror[r]);
            keptFlags.push_back(flags[r]);
        }
        mirror.swap(keptPhrases);
        flags.swap(keptFlags);
        const CStringArray again = mirror;
        list.AppendRows(again);
        mirror.insert(mirror.end(), again.begin(), again.end());
        flags.resize(mirror.size(), 0);
    }
    list.SetOwnedByPass(false);
    ASSERT_TRUE(list.Phrases() == mirror);
    EXPECT_EQ(list.HighlightFlags(), flags);
    // Without compaction each round would leave its removed half behind:
    // six times the live text by now.
    std::size_t live = 0;
    for (const CString& p : mirror) live += p.size() * sizeof(char16_t) + sizeof(PhraseRecord);
    EXPECT_LT(list.PhraseBytes(), 3 * live);
}
