/*
 * Turns search results into a Graphviz graph, using hintStage for both the label and the colour of
 * a state's node. Nodes are written first, then edges, both named by the state's index.
 */
#include "support/completion_map.h"

#include <set>

#include "flow/progress_keys.h"
#include "hints/hint_stages.h"

namespace sea::test {

int hintStage(const KeySet& keys) {
  for (std::size_t stage = 0; stage < kHintStages.size(); ++stage) {
    for (const ProgressKey& k : kProgressKeys) {
      // Stages count from 1, and one missing key is enough to stop at its stage.
      if (k.flag == kHintStages[stage].flag && !keys.count(std::string(k.key)))
        return static_cast<int>(stage) + 1;
    }
  }
  // Holding every key gives the same number as lacking only the last stage's.
  return static_cast<int>(kHintStages.size());
}

void writeStateMap(const SearchResult& result, std::ostream& out) {
  const std::set<std::size_t> dead(result.deadEnds.begin(), result.deadEnds.end());
  out << "digraph saves {\n  rankdir=LR;\n  node [shape=box, style=filled, fontsize=10];\n";
  for (std::size_t k = 0; k < result.states.size(); ++k) {
    const SavedState& state = result.states[k];
    const int stage = hintStage(state.keys);
    // Stages coloured along a ramp from pale to deep blue.
    const double shade = 1.0 - 0.6 * stage / static_cast<double>(kHintStages.size());
    out << "  s" << k << " [label=\"stage " << stage << "\\n"
        << shortKeys(state.keys) << "\", fillcolor=\"";
    if (dead.count(k)) {
      out << "#ff6b6b";
    } else if (state.ending) {
      out << "#8ce99a";
    } else {
      // Written as hue, saturation and value; at the last stage shade is 0.4, so saturation
      // reaches 0.6.
      out << "0.58 " << 1 - shade << " 1";
    }
    out << "\"];\n";
  }
  for (std::size_t k = 0; k < result.states.size(); ++k) {
    std::set<std::size_t> drawn;
    for (const Transition& t : result.states[k].next) {
      // Self-loops and repeated targets are skipped, so the first transition to a target decides
      // whether its edge is dashed.
      if (t.to == k || !drawn.insert(t.to).second) continue;
      out << "  s" << k << " -> s" << t.to << (t.cutAt ? " [style=dashed]" : "") << ";\n";
    }
  }
  out << "}\n";
}

}  // namespace sea::test
