#include "app/app.h"

#include <cstdio>

namespace leap {
int runApp(int, char**) {
  std::fprintf(stderr, "leapling: not ready yet\n");
  return 0;
}
}  // namespace leap
