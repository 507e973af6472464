#include "commands/MainPopupMenu.h"

namespace {

CMenuItem Cmd(int id, const char16_t* text) { return {CMenuItem::Kind::Command, id, text, {}}; }
CMenuItem Check(int id, const char16_t* text) { return {CMenuItem::Kind::Command, id, text, {}, true}; }
CMenuItem Sep() { return {CMenuItem::Kind::Separator, 0, {}, {}}; }
CMenuItem Popup(const char16_t* text, std::vector<CMenuItem> items) {
    return {CMenuItem::Kind::Popup, 0, text, std::move(items)};
}

std::vector<CMenuItem> BuildMainPopupMenu() {
    return {
        Popup(u"Cleanup Menu",
              {
                  Cmd(ID_CLEANUP_UNWANTEDCHARS, u"Unwanted Characters..."),
                  Cmd(ID_CLEANUP_UNWANTEDTERMS, u"Unwanted Terms..."),
                  Cmd(ID_CLEANUP_REPEATEDSPACES, u"Repeated Spaces"),
                  Cmd(ID_CLEANUP_REPEATEDCHARS, u"Repeated Characters"),
                  Cmd(ID_CLEANUP_TRAILINGLEADING, u"Trailing/Leading Chars..."),
              }),
        Popup(u"Delete Menu",
              {
                  Cmd(ID_DELETE_ALL, u"All Entries..."),
                  Cmd(ID_DELETE_HIGHLIGHTED, u"Only Highlighted Entries"),
                  Sep(),
                  Cmd(ID_DELETE_DUPLICATES, u"Duplicate Entries"),
                  Sep(),
                  Cmd(ID_DELETE_TERMSANYWHERE, u"Entries With Terms Anywhere..."),
                  Cmd(ID_DELETE_TERMSATSTART, u"Entries With Terms At Start..."),
                  Cmd(ID_DELETE_TERMSATEND, u"Entries With Terms At End..."),
                  Cmd(ID_DELETE_TERMSATMIDDLE, u"Entries With Terms At Middle..."),
                  Sep(),
                  Cmd(ID_DELETE_MORETHANN, u"Entries With More Than 'N' Words..."),
                  Cmd(ID_DELETE_LESSTHANN, u"Entries With Less Than 'N' Words..."),
                  Cmd(ID_DELETE_EXACTLYN, u"Entries With Exactly 'N' Words..."),
              }),
        Popup(u"Modify",
              {
                  // Named after the step when the menu opens.
                  Cmd(ID_EDIT_UNDO, u"Undo"),
                  Cmd(ID_EDIT_REDO, u"Redo"),
                  Sep(),
                  Cmd(ID_MODIFY_PHRASEMATCH, u"Google Phrase Match"),
                  Cmd(ID_MODIFY_EXACTMATCH, u"Google Exact Match"),
                  Cmd(ID_MODIFY_BROADMATCH, u"Google Broad Match"),
                  Cmd(ID_MODIFY_BROADMATCHPLUS, u"Google Broad Match +"),
                  Cmd(ID_MODIFY_NEGATIVE, u"Negative Keywords"),
                  Sep(),
                  Cmd(ID_MODIFY_ADDATSTART, u"Add Words At Start..."),
                  Cmd(ID_MODIFY_ADDATEND, u"Add Words At End..."),
                  Sep(),
                  Cmd(ID_MODIFY_SEARCHREPLACE, u"Search && Replace..."),
                  Sep(),
                  Cmd(ID_MODIFY_LOWERCASE, u"Convert To Lowercase"),
                  Cmd(ID_MODIFY_UPPERCASE, u"Convert To Uppercase"),
                  Cmd(ID_MODIFY_FIRSTUPPER, u"First Letters To Uppercase"),
                  Sep(),
                  Popup(u"Sort",
                        {
                            Cmd(ID_SORT_ASCENDING, u"Ascending"),
                            Cmd(ID_SORT_DESCENDING, u"Descending"),
                            Cmd(ID_SORT_WORDCOUNT_ASCENDING, u"Ascending Word Count"),
                            Cmd(ID_SORT_WORDCOUNT_DESCENDING, u"Descending Word Count"),
                        }),
              }),
        Popup(u"Multiply",
              {
                  Cmd(ID_MULTIPLY_MISSPELL, u"Add Misspelled Words..."),
                  Cmd(ID_MULTIPLY_REPLACEDUPLICATE, u"Replace Words and Duplicate..."),
                  Cmd(ID_MULTIPLY_RECOMBINE, u"Recombine Words..."),
                  Sep(),
                  Cmd(ID_MULTIPLY_ADDATSTART, u"Add Words At Start..."),
                  Cmd(ID_MULTIPLY_ADDATEND, u"Add Words At End..."),
                  Sep(),
                  Cmd(ID_MULTIPLY_PHRASEMATCH, u"Google Phrase Match"),
                  Cmd(ID_MULTIPLY_EXACTMATCH, u"Google Exact Match"),
                  Cmd(ID_MULTIPLY_NEGATIVE, u"Negative Keywords"),
                  Sep(),
                  Cmd(ID_MULTIPLY_COMBINELISTS, u"Combine Lists..."),
              }),
        Popup(u"Export",
              {
                  Cmd(ID_EXPORT_ALL_FILE, u"All To Text File..."),
                  Cmd(ID_EXPORT_ALL_LIST, u"All To Another List..."),
                  Cmd(ID_EXPORT_ALL_CLIPBOARD, u"All To Clipboard"),
                  Cmd(ID_EXPORT_ALL_CLIPBOARD_COMMA, u"All To Clipboard (Comma Separated)..."),
                  Cmd(ID_EXPORT_ALL_ADPLATFORMCSV, u"All To Ad Platform CSV..."),
                  Sep(),
                  Cmd(ID_EXPORT_HIGHLIGHTED_FILE, u"Highlighted Words To Text File..."),
                  Cmd(ID_EXPORT_HIGHLIGHTED_LIST, u"Highlighted Words To Another List..."),
                  Cmd(ID_EXPORT_HIGHLIGHTED_CLIPBOARD, u"Highlighted Words To Clipboard"),
                  Cmd(ID_EXPORT_HIGHLIGHTED_CLIPBOARD_COMMA, u"Highlighted Words To Clipboard (Comma Separated)..."),
                  Cmd(ID_EXPORT_HIGHLIGHTED_ADPLATFORMCSV, u"Highlighted To Ad Platform CSV..."),
              }),
        Popup(u"Highlight",
              {
                  Popup(u"Entries That Contain",
                        {
                            Cmd(ID_HIGHLIGHT_WORDATSTART, u"Word At Start..."),
                            Cmd(ID_HIGHLIGHT_WORDATEND, u"Word At End..."),
                            Cmd(ID_HIGHLIGHT_WORDANYWHERE, u"Word Anywhere..."),
                            Sep(),
                            Cmd(ID_HIGHLIGHT_MORETHANN, u"More Than 'N' Words..."),
                            Cmd(ID_HIGHLIGHT_LESSTHANN, u"Less Than 'N' Words..."),
                            Cmd(ID_HIGHLIGHT_EQUALN, u"Equal To 'N' Words..."),
                        }),
                  Sep(),
                  Cmd(ID_HIGHLIGHT_INVERT, u"Invert Selection"),
                  Cmd(ID_HIGHLIGHT_ALL, u"All Entries"),
                  Cmd(ID_HIGHLIGHT_NONE, u"Select None"),
                  Sep(),
                  Cmd(ID_HIGHLIGHT_WORDFREQUENCIES, u"Word Frequencies..."),
                  Cmd(ID_HIGHLIGHT_ADPLATFORMCHECK, u"Check For Ad Platforms"),
              }),
        Popup(u"Config",
              {
                  Cmd(ID_CONFIG_COLORSFONT, u"Colors && Font..."),
                  Sep(),
                  Cmd(ID_CONFIG_CHECKUPDATES, u"Check For Updates..."),
                  Sep(),
                  Check(ID_CONFIG_RESTORELISTS, u"Restore Lists At Start"),
              }),
        Popup(u"Add",
              {
                  Cmd(ID_ADD_KEYWORDS, u"Add Keywords..."),
                  Cmd(ID_ADD_DEMO_KEYWORDS, u"Load Demo Keywords"),
              }),
    };
}

void CollectIds(const CMenuItem& item, std::vector<int>& out) {
    if (item.kind == CMenuItem::Kind::Command) out.push_back(item.id);
    for (const CMenuItem& child : item.items) CollectIds(child, out);
}

} // namespace

const std::vector<CMenuItem>& MainPopupMenu() {
    static const std::vector<CMenuItem> menu = BuildMainPopupMenu();
    return menu;
}

const CMenuItem& MainPopupMenuPopup(MenuPopup popup) { return MainPopupMenu().at(std::size_t(popup)); }

std::vector<int> MainPopupMenuCommandIds() {
    std::vector<int> ids;
    for (const CMenuItem& popup : MainPopupMenu()) CollectIds(popup, ids);
    return ids;
}

CMenuGreying GreyedMenuItems(MenuPopup popup, int itemCount, int highlightedCount, bool canUndo, bool canRedo) {
    CMenuGreying g;
    const bool empty = itemCount <= 0;
    const bool noneHighlighted = highlightedCount <= 0;
    switch (popup) {
    case MenuPopup::Cleanup:
        g.wholePopup = empty;
        break;
    case MenuPopup::Modify:
        g.wholePopup = empty;
        if (!canUndo) g.ids.insert(ID_EDIT_UNDO);
        if (!canRedo) g.ids.insert(ID_EDIT_REDO);
        break;
    case MenuPopup::Delete:
        g.wholePopup = empty;
        if (noneHighlighted) g.ids = {ID_DELETE_HIGHLIGHTED};
        break;
    case MenuPopup::Multiply:
        // The generators that make entries from their own word lists stay
        // available for an empty list.
        if (empty)
            g.ids = {ID_MULTIPLY_REPLACEDUPLICATE, ID_MULTIPLY_ADDATSTART, ID_MULTIPLY_ADDATEND,
                     ID_MULTIPLY_PHRASEMATCH, ID_MULTIPLY_EXACTMATCH, ID_MULTIPLY_NEGATIVE};
        break;
    case MenuPopup::Export:
        g.wholePopup = empty;
        if (noneHighlighted)
            g.ids = {ID_EXPORT_HIGHLIGHTED_FILE, ID_EXPORT_HIGHLIGHTED_LIST, ID_EXPORT_HIGHLIGHTED_CLIPBOARD,
                     ID_EXPORT_HIGHLIGHTED_CLIPBOARD_COMMA, ID_EXPORT_HIGHLIGHTED_ADPLATFORMCSV};
        break;
    case MenuPopup::Highlight:
        g.wholePopup = empty;
        if (noneHighlighted)
            g.ids = {ID_HIGHLIGHT_INVERT, ID_HIGHLIGHT_NONE};
        else if (highlightedCount >= itemCount)
            g.ids = {ID_HIGHLIGHT_ALL};
        break;
    case MenuPopup::Config:
    case MenuPopup::Add:
        break;
    }
    return g;
}

std::set<int> GreyedCommandIds(MenuPopup popup, const CMenuGreying& greying) {
    std::set<int> out;
    for (const CMenuItem& item : MainPopupMenuPopup(popup).items) {
        std::vector<int> ids;
        CollectIds(item, ids);
        for (int id : ids)
            if ((greying.wholePopup && !IsHistoryCommand(id)) || greying.ids.count(id)) out.insert(id);
    }
    return out;
}
