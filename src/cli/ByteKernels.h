#pragma once
// The byte paths of the per-entry commands. Each kernel does, to a run of
// ASCII entries held as lines (each entry followed by one LF), exactly what
// the core's operation does to the same entries as UTF-16: for ASCII one
// byte is one code unit, so the 256-unit heads, cuts and word counts are
// byte positions. A kernel is made once per run from the command's
// arguments, and only where the result stays ASCII lines for every input;
// otherwise the command has no byte path and runs through the core.
#include "Commands.h"
#include "Output.h"

#include <memory>
#include <span>
#include <string_view>

class CByteKernel {
public:
    // How the core's result for a batch of entries lines up with the batch:
    // one result per entry, in order (Transform), or the entries that stay,
    // unchanged and in order (Filter).
    enum class Shape { Transform, Filter };

    // What a block costs: little more than reading and writing it (a
    // vectorised loop or a search over the whole block), or work per entry.
    enum class Cost { Light, Heavy };

    CByteKernel(Shape shape, Cost cost) : m_shape(shape), m_cost(cost) {}
    virtual ~CByteKernel() = default;
    Shape GetShape() const { return m_shape; }
    Cost GetCost() const { return m_cost; }

    // Appends to `out` (empty on entry) the lines that the command makes of
    // `lines`, and returns true; or returns false when no line changes, and
    // then `out` holds nothing of use. `scratch` is working memory. Kernels
    // keep no state between calls, so several threads may call one at once.
    virtual bool Apply(std::string_view lines, CByteBuffer& out, CByteBuffer& scratch) const = 0;

private:
    Shape m_shape;
    Cost m_cost;
};

// The byte paths of the command table, by command.
namespace bytekernels {
using Args = std::span<const ArgValue>;
std::unique_ptr<CByteKernel> DeleteTerms(Args args);
std::unique_ptr<CByteKernel> DeleteWords(Args args);
std::unique_ptr<CByteKernel> RemoveChars(Args args);
std::unique_ptr<CByteKernel> RemoveTerms(Args args);
std::unique_ptr<CByteKernel> CollapseSpaces(Args args);
std::unique_ptr<CByteKernel> CollapseChars(Args args);
std::unique_ptr<CByteKernel> TrimChars(Args args);
std::unique_ptr<CByteKernel> PhraseMatch(Args args);
std::unique_ptr<CByteKernel> ExactMatch(Args args);
std::unique_ptr<CByteKernel> BroadMatch(Args args);
std::unique_ptr<CByteKernel> AddStart(Args args);
std::unique_ptr<CByteKernel> AddEnd(Args args);
std::unique_ptr<CByteKernel> Replace(Args args);
std::unique_ptr<CByteKernel> Lowercase(Args args);
std::unique_ptr<CByteKernel> Uppercase(Args args);
std::unique_ptr<CByteKernel> FirstUpper(Args args);
std::unique_ptr<CByteKernel> Negative(Args args);
} // namespace bytekernels
