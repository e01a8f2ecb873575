// build/mapcheck FILE.tmx... (a target of the main build): lists every problem the level builder would find in the
// given maps, one line each, and exits with 1 when any map has an error (2 without files). Warnings name objects the builder skips by
// rule (an unknown kind, a boss number outside 1 to 8) and do not fail the check.
#include <iostream>
#include <string>
#include <vector>

#include "level/map_check.h"

int main(int argc, char** argv) {
  std::vector<std::string> files(argv + 1, argv + argc);
  if (!files.empty() && (files[0] == "-h" || files[0] == "--help")) {
    std::cout << "usage: mapcheck FILE.tmx...\n";
    return 0;
  }
  return leap::runMapCheck(files, std::cout);
}
