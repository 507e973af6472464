#include "commands/SortCommands.h"

#include "commands/CommandStep.h"
#include "commands/PassRunner.h"

#include "core/PhraseSort.h"

namespace {

std::u16string_view SortStepName(int column, bool ascending) {
    if (column != 0) return ascending ? u"Sort Ascending" : u"Sort Descending";
    return ascending ? u"Sort Ascending Word Count" : u"Sort Descending Word Count";
}

} // namespace

bool RunSortCommand(CommandContext& ctx, int column, bool ascending) {
    CKeywordListModel& list = ctx.Current();
    if (list.PhraseCount() < 2) return true;
    CommandStep step(ctx, SortStepName(column, ascending));
    bool sorted = false;
    RunPass(ctx, {&list}, [&](IProgress& progress) {
        CProgressSession session(progress, kSortingStatus);
        std::vector<std::uint32_t> order;
        if (column != 0) {
            // The comparison sort reports its stages over the first 90 %.
            CPhraseOrder phraseOrder = SortPhraseOrder(list.Phrases(), true, ascending, false,
                                                       [&session](int pos) { return session.Step(pos * 9 / 10); });
            if (phraseOrder.m_cancelled) return;
            order = std::move(phraseOrder.m_order);
        } else {
            // One linear counting pass: short enough to finish once started.
            order = WordCountOrder(list.Phrases(), ascending);
            if (session.Step(50)) return;
        }
        // Moving the rows cannot stop halfway, so this is the last look at Cancel.
        if (session.LastStep(90)) return;
        list.ReorderRows(std::move(order));
        // The header's arrow follows.
        list.NotifyRowsSorted(column, ascending);
        session.Step(100);
        sorted = true;
    });
    return sorted;
}
