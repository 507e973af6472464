#pragma once
// The popup menu of the main window: the popups that its operation buttons
// show, as plain data, and the rules that grey their items. Kept free of
// windows so that the rules can be checked by table, and below both the
// command handlers and the main window, which share its command ids.
#include "core/StringTypes.h"

#include <set>
#include <vector>

// The menu's resource number, kept for whoever reads the resource tables.
inline constexpr int kMainPopupMenuResourceId = 143;

// Command ids carried by the main popup menu and the main window's buttons.
enum : int {
    ID_CLEANUP_UNWANTEDCHARS = 32771,
    ID_CLEANUP_UNWANTEDTERMS = 32772,
    ID_CLEANUP_REPEATEDSPACES = 32773,
    ID_CLEANUP_TRAILINGLEADING = 32774,
    ID_DELETE_DUPLICATES = 32775,
    ID_DELETE_TERMSANYWHERE = 32776,
    ID_CLEANUP_REPEATEDCHARS = 32778,
    ID_DELETE_ALL = 32779,
    ID_DELETE_HIGHLIGHTED = 32780,
    ID_MODIFY_PHRASEMATCH = 32781,
    ID_MODIFY_EXACTMATCH = 32782,
    ID_MODIFY_ADDATSTART = 32783,
    ID_MODIFY_ADDATEND = 32784,
    ID_MODIFY_SEARCHREPLACE = 32785,
    ID_MULTIPLY_MISSPELL = 32786,
    ID_MULTIPLY_REPLACEDUPLICATE = 32787,
    ID_MULTIPLY_RECOMBINE = 32788,
    ID_MULTIPLY_ADDATSTART = 32789,
    ID_MULTIPLY_ADDATEND = 32790,
    ID_MULTIPLY_PHRASEMATCH = 32791,
    ID_MULTIPLY_EXACTMATCH = 32792,
    ID_MODIFY_BROADMATCH = 32793,
    ID_MODIFY_LOWERCASE = 32794,
    ID_MODIFY_UPPERCASE = 32795,
    ID_MODIFY_FIRSTUPPER = 32796,
    ID_DELETE_MORETHANN = 32797,
    ID_DELETE_LESSTHANN = 32798,
    ID_SORT_ASCENDING = 32800,
    ID_SORT_DESCENDING = 32801,
    ID_SORT_WORDCOUNT_ASCENDING = 32802,
    ID_SORT_WORDCOUNT_DESCENDING = 32803,
    ID_DELETE_EXACTLYN = 32804,
    ID_EXPORT_ALL_FILE = 32805,
    ID_EXPORT_ALL_LIST = 32806,
    ID_EXPORT_HIGHLIGHTED_FILE = 32807,
    ID_EXPORT_HIGHLIGHTED_LIST = 32808,
    ID_EXPORT_ALL_CLIPBOARD = 32809,
    ID_EXPORT_HIGHLIGHTED_CLIPBOARD = 32810,
    ID_HIGHLIGHT_WORDATSTART = 32811,
    ID_HIGHLIGHT_WORDATEND = 32812,
    ID_HIGHLIGHT_WORDANYWHERE = 32813,
    ID_HIGHLIGHT_MORETHANN = 32814,
    ID_HIGHLIGHT_LESSTHANN = 32815,
    ID_HIGHLIGHT_EQUALN = 32816,
    ID_HIGHLIGHT_INVERT = 32817,
    ID_HIGHLIGHT_ALL = 32818,
    ID_HIGHLIGHT_NONE = 32819,
    ID_CONFIG_COLORSFONT = 32821,
    ID_CONFIG_CHECKUPDATES = 32822,
    ID_DELETE_TERMSATSTART = 32823,
    ID_DELETE_TERMSATEND = 32824,
    ID_DELETE_TERMSATMIDDLE = 32825,
    ID_EXPORT_ALL_CLIPBOARD_COMMA = 32826,
    ID_EXPORT_HIGHLIGHTED_CLIPBOARD_COMMA = 32827,
    ID_MODIFY_BROADMATCHPLUS = 32828,
    ID_ADD_KEYWORDS = 32829,
    ID_ADD_DEMO_KEYWORDS = 32830,
    // Undo and redo of the current tab's list.
    ID_EDIT_UNDO = 32900,
    ID_EDIT_REDO = 32901,
    // The hand-off to the ad platforms.
    ID_HIGHLIGHT_ADPLATFORMCHECK = 32910,
    ID_MODIFY_NEGATIVE = 32911,
    ID_MULTIPLY_NEGATIVE = 32912,
    ID_EXPORT_ALL_ADPLATFORMCSV = 32913,
    ID_EXPORT_HIGHLIGHTED_ADPLATFORMCSV = 32914,
    // Kept lists.
    ID_CONFIG_RESTORELISTS = 32930,
    // List combination and word frequencies.
    ID_MULTIPLY_COMBINELISTS = 32920,
    ID_HIGHLIGHT_WORDFREQUENCIES = 32921,
    // Desktop integration: keys of the list in front (no menu entry).
    ID_LIST_COPY = 32940, // Ctrl+C
    ID_LIST_PASTE = 32941, // Ctrl+V
};

// One entry of a popup: a command, a separator or a sub-popup.
struct CMenuItem {
    enum class Kind { Command, Separator, Popup };
    Kind kind = Kind::Command;
    int id = 0;          // commands only
    CString text;        // resource text: "&&" stands for one "&"
    std::vector<CMenuItem> items; // sub-popups only
    bool checkable = false;       // a setting shown with a check mark
};

// A popup of the main popup menu by its position.
enum class MenuPopup : int { Cleanup = 0, Delete, Modify, Multiply, Export, Highlight, Config, Add };
inline constexpr int kMainPopupMenuPopupCount = 8;

// The eight popups of the main popup menu, in order; each is a Kind::Popup item.
const std::vector<CMenuItem>& MainPopupMenu();
const CMenuItem& MainPopupMenuPopup(MenuPopup popup);

// Every command id of the main popup menu in menu order (depth first).
std::vector<int> MainPopupMenuCommandIds();

// Which items of a popup are grey for a list with `itemCount` entries of
// which `highlightedCount` are highlighted and whose history can or cannot
// take a step back or forward. `wholePopup` greys every top-level item by
// position, sub-popups included, except Undo and Redo, which follow the
// history alone (an emptied list can still be brought back); `ids` greys
// single commands wherever they sit.
struct CMenuGreying {
    bool wholePopup = false;
    std::set<int> ids;
    bool operator==(const CMenuGreying&) const = default;
};
CMenuGreying GreyedMenuItems(MenuPopup popup, int itemCount, int highlightedCount, bool canUndo = false,
                             bool canRedo = false);
// Undo and Redo: never greyed by position.
inline bool IsHistoryCommand(int id) { return id == ID_EDIT_UNDO || id == ID_EDIT_REDO; }

// Command ids of `popup` (at any depth) that a user cannot choose under `greying`.
std::set<int> GreyedCommandIds(MenuPopup popup, const CMenuGreying& greying);
