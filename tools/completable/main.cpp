// Searches every save state of the shipped game, prints the figures and every dead end, and
// writes the map of states as a Graphviz file: sea_completable [map.dot]
#include <fstream>
#include <iostream>

#include "support/completion_map.h"
#include "support/completion_search.h"
#include "support/shipped_scene.h"

int main(int argc, char** argv) {
  using namespace sea::test;
  const SearchResult result = searchCompletion(shippedScene(gameRegistry()));
  printReport(result, std::cout);
  if (argc > 1) {
    std::ofstream out(argv[1]);
    writeStateMap(result, out);
    if (!out) {
      std::cerr << "cannot write " << argv[1] << "\n";
      return 2;
    }
  }
  return result.deadEnds.empty() ? 0 : 1;
}
