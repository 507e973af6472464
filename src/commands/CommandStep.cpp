#include "commands/CommandStep.h"

#include "commands/CombineListsCommands.h"
#include "commands/IoCommands.h"
#include "commands/ListCommands.h"
#include "commands/MainPopupMenu.h"

#include "core/MemoryBudget.h"
#include "core/undo/UndoHistory.h"
#include "platform/PlatformProfile.h"

#include <algorithm>
#include <map>

namespace {

constexpr char kUndoSection[] = "Settings";
constexpr char kUndoMemoryEntry[] = "Undo Memory Percent";

// Menu texts that do not say on their own what the step did.
const std::map<int, std::u16string_view>& PlainNames() {
    static const std::map<int, std::u16string_view> names = {
        {ID_DELETE_ALL, u"Delete All Entries"},
        {ID_DELETE_HIGHLIGHTED, u"Delete Highlighted Entries"},
        {ID_HIGHLIGHT_ALL, u"Highlight All Entries"},
        {ID_HIGHLIGHT_NONE, u"Highlight None"},
        {ID_HIGHLIGHT_INVERT, u"Invert Highlight"},
        {ID_IMPORT_BUTTON, u"Import"},
        {ID_LIST_PASTE, u"Paste"},
        {ID_EXPORT_ALL_LIST, u"Export To Another List"},
        {ID_EXPORT_HIGHLIGHTED_LIST, u"Export Highlighted To Another List"},
    };
    return names;
}

const CMenuItem* FindItem(const CMenuItem& item, int id) {
    if (item.kind == CMenuItem::Kind::Command && item.id == id) return &item;
    for (const CMenuItem& child : item.items)
        if (const CMenuItem* found = FindItem(child, id)) return found;
    return nullptr;
}

CString MenuTextAsName(CString text) {
    // "&&" stands for one "&" in a menu text.
    for (std::size_t at = text.find(u"&&"); at != CString::npos; at = text.find(u"&&", at + 1)) text.erase(at, 1);
    while (!text.empty() && (text.back() == u'.' || text.back() == u' ')) text.pop_back();
    return text;
}

} // namespace

CString CommandStepName(int commandId) {
    if (const auto it = PlainNames().find(commandId); it != PlainNames().end()) return CString(it->second);
    for (const CMenuItem& popup : MainPopupMenu())
        if (const CMenuItem* item = FindItem(popup, commandId)) return MenuTextAsName(item->text);
    return u"Edit";
}

CommandStep::CommandStep(const CommandContext& ctx, int commandId) : CommandStep(ctx, CommandStepName(commandId)) {}

CommandStep::CommandStep(const CommandContext& ctx, std::u16string_view name) : m_scope(ctx.lists, name) {}

bool RunCommandStep(int commandId, CommandContext& ctx) {
    CommandStep step(ctx, commandId);
    return RunListCommand(commandId, ctx) || RunCombineAndFrequencyCommand(commandId, ctx) ||
           RunIoAndGeneratorCommand(commandId, ctx);
}

CString UndoEntryText(const CKeywordListModel& list) {
    const CString name = CUndoHistory::Of(list) ? CUndoHistory::Of(list)->UndoName(list) : CString();
    return name.empty() ? CString(u"Undo") : u"Undo " + name;
}

CString RedoEntryText(const CKeywordListModel& list) {
    const CString name = CUndoHistory::Of(list) ? CUndoHistory::Of(list)->RedoName(list) : CString();
    return name.empty() ? CString(u"Redo") : u"Redo " + name;
}

std::size_t UndoMemoryCapBytes() {
    const int percent = std::clamp(AppProfile().GetProfileInt(kUndoSection, kUndoMemoryEntry, kDefaultUndoMemoryPercent), 1, 90);
    std::uint64_t limit = CMemoryBudget::ProcessLimitBytes();
    // Unknown memory: assume a small machine rather than none at all.
    if (limit == 0) limit = std::uint64_t(2) << 30;
    const std::uint64_t cap = limit / 100 * std::uint64_t(percent);
    return std::size_t(std::min<std::uint64_t>(cap, SIZE_MAX));
}
