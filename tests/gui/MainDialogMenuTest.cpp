// The operation buttons of the main window: which popup each shows, what it
// greys for the state of the current list, and where the commands go.
#include "MainDialogFixture.h"

#include "app/CommandRouting.h"
#include "core/IdentityStrings.h"

#include "QtStrings.h"

#include <QLabel>

#include <QTabWidget>

namespace {

// Sets make every expectation below order-free: the test compares which commands a popup holds and
// greys, not where they sit.
std::set<int> Ids(std::initializer_list<int> ids) { return ids; }

// The full set of commands each popup must hold; a case checks the union of greyed and enabled
// items against it, so a missing or extra item fails.
const std::set<int> kCleanup = Ids({32771, 32772, 32773, 32778, 32774});
const std::set<int> kDelete = Ids({32779, 32780, 32775, 32776, 32823, 32824, 32825, 32797, 32798, 32804});
const std::set<int> kModify = Ids({32900, 32901, 32781, 32782, 32793, 32828, 32911, 32783, 32784, 32785, 32794, 32795, 32796,
                                   32800, 32801, 32802, 32803});
const std::set<int> kMultiply = Ids({32786, 32787, 32788, 32789, 32790, 32791, 32792, 32912, 32920});
const std::set<int> kExport = Ids({32805, 32806, 32809, 32826, 32913, 32807, 32808, 32810, 32827, 32914});
const std::set<int> kHighlight = Ids({32811, 32812, 32813, 32814, 32815, 32816, 32817, 32818, 32819, 32921, 32910});
const std::set<int> kConfig = Ids({32821, 32822, 32930});
const std::set<int> kAdd = Ids({32829, 32830});

// One row per button and list state: the button id clicked, the popup title expected, its full
// command set, how many entries List-C gets, how many of those are highlighted from row 0 on, and
// the commands expected greyed.
struct GreyingCase {
    const char* name;
    int button;
    QString title;
    const std::set<int>* items;
    int entries;
    int highlighted;
    std::set<int> greyed;
};

} // namespace

TEST_F(MainDialogTest, EachButtonShowsItsPopupGreyedByTheStateOfTheCurrentList) {
    // Empty lists grey whole popups except Config and Add, and Multiply keeps three items enabled;
    // with three entries the highlight count decides, e.g. nothing highlighted greys one Delete
    // item and five of the ten Export items, while all highlighted greys one Highlight item.
    const std::vector<GreyingCase> cases = {
        {"clean empty", 1005, "Cleanup Menu", &kCleanup, 0, 0, kCleanup},
        {"clean entries", 1005, "Cleanup Menu", &kCleanup, 3, 0, {}},
        {"delete empty", 1021, "Delete Menu", &kDelete, 0, 0, kDelete},
        {"delete none highlighted", 1021, "Delete Menu", &kDelete, 3, 0, {32780}},
        {"delete some highlighted", 1021, "Delete Menu", &kDelete, 3, 1, {}},
        {"modify empty (sort too)", 1007, "Modify", &kModify, 0, 0, kModify},
        {"modify entries, nothing to undo", 1007, "Modify", &kModify, 3, 0, {32900, 32901}},
        {"multiply empty keeps the generators", 1006, "Multiply", &kMultiply, 0, 0,
         {32787, 32789, 32790, 32791, 32792, 32912}},
        {"multiply entries", 1006, "Multiply", &kMultiply, 3, 0, {}},
        {"export empty", 1011, "Export", &kExport, 0, 0, kExport},
        {"export none highlighted", 1011, "Export", &kExport, 3, 0, {32807, 32808, 32810, 32827, 32914}},
        {"export all highlighted", 1011, "Export", &kExport, 3, 3, {}},
        {"highlight empty (sub-popup too)", 1016, "Highlight", &kHighlight, 0, 0, kHighlight},
        {"highlight none highlighted", 1016, "Highlight", &kHighlight, 3, 0, {32817, 32819}},
        {"highlight some highlighted", 1016, "Highlight", &kHighlight, 3, 1, {}},
        {"highlight all highlighted", 1016, "Highlight", &kHighlight, 3, 3, {32818}},
        {"config empty", 1009, "Config", &kConfig, 0, 0, {}},
        {"config entries", 1009, "Config", &kConfig, 3, 3, {}},
        {"add empty", 1003, "Add", &kAdd, 0, 0, {}},
    };
    // The state of List-C decides while List-C is the current tab; List-A is
    // filled differently so that a wrong list would show.
    dlg->TabControl()->setCurrentIndex(2);
    // List-A gets two entries with one highlighted while List-C is in front, so a popup that read
    // List-A instead would grey differently.
    Fill(0, {u"other", u"list"}, 1);
    for (const GreyingCase& c : cases) {
        SCOPED_TRACE(c.name);
        CStringArray phrases;
        // Entries are "phrase a", "phrase b" and so on; no case asks for more than three.
        for (int i = 0; i < c.entries; ++i) phrases.push_back(u"phrase " + CString(1, char16_t(u'a' + i)));
        // Fill replaces List-C's content on every pass, so nothing carries over from the previous
        // case.
        Fill(2, phrases, c.highlighted);
        // Cleared so the single popup this click shows is popups[0]; nextMenuAnswer stays 0, so
        // the runner triggers nothing.
        popups.clear();
        Click(c.button);
        ASSERT_EQ(popups.size(), 1u);
        const CShownPopup& shown = popups[0];
        EXPECT_EQ(shown.title, c.title);
        // Greyed also holds items under a greyed sub-popup, because DescribeMenu passes the
        // parent's state down; that is how "highlight empty" greys the sub-popup's items too.
        std::set<int> all = shown.greyed;
        all.insert(shown.enabled.begin(), shown.enabled.end());
        EXPECT_EQ(all, *c.items);
        EXPECT_EQ(shown.greyed, c.greyed);
        // Under the button: its bottom-left corner.
        QWidget* button = dlg->GetDlgItem(c.button);
        EXPECT_EQ(shown.at, button->mapToGlobal(QPoint(0, button->height())));
    }
}

// No answer is set, so each click only records its popup; they come back in click order: Modify,
// Highlight, Config, Multiply, Export. In a layout, "-" is a separator, "name>" opens a sub-popup
// and "<" closes it.
TEST_F(MainDialogTest, PopupsKeepTheirSeparatorsSubPopupsAndTexts) {
    Fill(0, {u"a"});
    Click(1007);
    Click(1016);
    Click(1009);
    Click(1006);
    Click(1011);
    ASSERT_EQ(popups.size(), 5u);
    EXPECT_EQ(popups[0].layout.join(u'|'),
              "Undo|Redo|-|Google Phrase Match|Google Exact Match|Google Broad Match|Google Broad Match +|Negative Keywords|-|"
              "Add Words At Start...|Add Words At End...|-|Search && Replace...|-|Convert To Lowercase|"
              "Convert To Uppercase|First Letters To Uppercase|-|Sort>|Ascending|Descending|"
              "Ascending Word Count|Descending Word Count|<");
    EXPECT_EQ(popups[1].layout.join(u'|'),
              "Entries That Contain>|Word At Start...|Word At End...|Word Anywhere...|-|More Than 'N' Words...|"
              "Less Than 'N' Words...|Equal To 'N' Words...|<|-|Invert Selection|All Entries|Select None|-|"
              "Word Frequencies...|Check For Ad Platforms");
    EXPECT_EQ(popups[2].layout.join(u'|'), "Colors && Font...|-|Check For Updates...|-|Restore Lists At Start");
    EXPECT_EQ(popups[3].layout.join(u'|'),
              "Add Misspelled Words...|Replace Words and Duplicate...|Recombine Words...|-|Add Words At Start...|"
              "Add Words At End...|-|Google Phrase Match|Google Exact Match|Negative Keywords|-|Combine Lists...");
    EXPECT_EQ(popups[4].layout.join(u'|'),
              "All To Text File...|All To Another List...|All To Clipboard|All To Clipboard (Comma Separated)...|"
              "All To Ad Platform CSV...|-|Highlighted Words To Text File...|Highlighted Words To Another List...|"
              "Highlighted Words To Clipboard|Highlighted Words To Clipboard (Comma Separated)...|"
              "Highlighted To Ad Platform CSV...");
    // "&&" shows one ampersand (the plain text drops mnemonics and the ellipsis).
    QAction shown(QStringLiteral("Search && Replace..."));
    EXPECT_EQ(shown.iconText(), QStringLiteral("Search & Replace"));
}

TEST_F(MainDialogTest, AddShowsItsPopupOnlyForAnEmptyList) {
    // Empty: the Add popup; "Load Demo Keywords" fills the list.
    nextMenuAnswer = ID_ADD_DEMO_KEYWORDS;
    // The runner triggers the answer once and resets nextMenuAnswer to 0, so the second click
    // below cannot trigger it again; the demo load brings 2713 entries, in the view's count and in
    // the model alike.
    Click(1003);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].layout.join(u'|'), "Add Keywords...|Load Demo Keywords");
    EXPECT_EQ(dlg->KeywordList(0).GetItemCount(), 2713);
    EXPECT_EQ(dlg->KeywordList(0).Phrases().size(), 2713u);

    // With entries: no popup; "Add Keywords..." arrives after the click returns.
    dlg->commands.clear();
    Click(1003);
    EXPECT_EQ(popups.size(), 1u);
    // Only the button's own id is recorded while the click runs; ID_ADD_KEYWORDS follows once
    // pending events are processed, so it is posted rather than run inside the click.
    EXPECT_EQ(dlg->commands, std::vector<int>({1003}));
    QApplication::processEvents();
    EXPECT_EQ(dlg->commands, std::vector<int>({1003, ID_ADD_KEYWORDS}));
}

TEST_F(MainDialogTest, CommandsWorkOnTheListOfTheCurrentTab) {
    QTabWidget* tab = dlg->TabControl();
    // Six tabs named List-A to List-F, with List-A in front at start.
    ASSERT_EQ(tab->count(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(tab->tabText(i), QStringLiteral("List-%1").arg(QChar(u'A' + i)));
    EXPECT_EQ(tab->currentIndex(), 0);

    tab->setCurrentIndex(3);
    dlg->OnCommand(ID_ADD_DEMO_KEYWORDS);
    dlg->OnCommand(ID_ADD_DEMO_KEYWORDS);  // appends, never clears
    // Two demo loads on List-D give 2 × 2713 = 5426 entries; List-A stays empty.
    EXPECT_EQ(dlg->KeywordList(3).GetItemCount(), 2 * 2713);
    EXPECT_EQ(dlg->KeywordList(0).GetItemCount(), 0);

    // A page that is not one of the six lists: commands fall back to List-A.
    QWidget extra;
    // The extra page sits at index 6; it is removed again at the end so the tab widget holds only
    // the six lists when the local widget goes out of scope.
    tab->addTab(&extra, QStringLiteral("Other"));
    tab->setCurrentIndex(6);
    EXPECT_EQ(dlg->GetCurrentList(), &dlg->KeywordList(0));
    dlg->OnCommand(ID_ADD_DEMO_KEYWORDS);
    EXPECT_EQ(dlg->KeywordList(0).GetItemCount(), 2713);
    tab->removeTab(6);
}

TEST_F(MainDialogTest, SortCommandsSortOnlyTheCurrentList) {
    // Each command sorts List-B's previous result again. Ascending puts "A" before "a b c d", the
    // shorter string first once case is ignored; word counts run 1, 2, 3, 4 for "A", "c d", "b c
    // d", "a b c d".
    const CStringArray phrases = {u"b c d", u"A", u"c d", u"a b c d"};
    Fill(0, phrases);
    Fill(1, phrases);
    dlg->TabControl()->setCurrentIndex(1);
    struct Case {
        int command;
        CStringArray expected;
    };
    const std::vector<Case> cases = {
        {ID_SORT_ASCENDING, {u"A", u"a b c d", u"b c d", u"c d"}},
        {ID_SORT_DESCENDING, {u"c d", u"b c d", u"a b c d", u"A"}},
        {ID_SORT_WORDCOUNT_ASCENDING, {u"A", u"c d", u"b c d", u"a b c d"}},
        {ID_SORT_WORDCOUNT_DESCENDING, {u"a b c d", u"b c d", u"c d", u"A"}},
    };
    for (const Case& c : cases) {
        dlg->OnCommand(c.command);
        EXPECT_EQ(dlg->KeywordList(1).Phrases().ToArray(), c.expected) << c.command;
    }
    // List-A, filled with the same phrases, must keep its original order.
    EXPECT_EQ(dlg->KeywordList(0).Phrases().ToArray(), phrases);
}

TEST_F(MainDialogTest, WebsiteCommandsOpenTheirPages) {
    // Button 1057, the update command and a click on the website link each open one page, in that
    // order, and none shows a message.
    Click(1057);
    dlg->OnCommand(ID_CONFIG_CHECKUPDATES);
    dlg->WebsiteLink().Control()->linkActivated(QStringLiteral("#"));
    ASSERT_EQ(seam->OpenedUrls().size(), 3u);
    EXPECT_EQ(seam->OpenedUrls()[0], GetSitePageUrl(u"more"));
    EXPECT_EQ(seam->OpenedUrls()[1], GetSitePageUrl(u"update"));
    EXPECT_EQ(seam->OpenedUrls()[2], GetSitePageUrl(u"chome"));
    EXPECT_EQ(dlg->WebsiteLink().Control()->toolTip(), ToQString(GetWebsiteDisplayText()));
    EXPECT_TRUE(seam->ShownMessages().empty());
}

TEST_F(MainDialogTest, EveryMenuCommandIsRouted) {
    // Every command id of the main popups needs a handler; a nullptr from FindCommandHandler fails
    // with that id in the message.
    for (int id : MainPopupMenuCommandIds()) EXPECT_NE(FindCommandHandler(id), nullptr) << id;
}
