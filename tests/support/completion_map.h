#pragma once

#include <ostream>

#include "support/completion_search.h"

namespace sea::test {

// The hint stage a save state is at: the first stage of the hint list whose saved flag it does
// not hold (stages of flags the continue derives are decided by the keys they follow from).
int hintStage(const KeySet& keys);

// The map of save states as a Graphviz graph: one node per state, labelled with the hint stage
// it is at and coloured by stage, one edge per save that leads to another state; dead ends red,
// states that play the ending green.
void writeStateMap(const SearchResult& result, std::ostream& out);

}  // namespace sea::test
