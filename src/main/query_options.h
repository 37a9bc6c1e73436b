#pragma once
// The browser build's options, from the page's query string:
//   ?seed=N&autoplay=1&host=ok|fail|nofill|never&debug-levels=1
// Other keys are left to the page (a link may carry its own). A value that
// does not fit its key is ignored with a warning and the default kept: a bad
// link still starts the game.
#include <string>
#include <string_view>
#include <vector>

#include "main/command_line.h"

namespace Zorbel {

struct QueryOptions {
    CommandLine options;
    std::vector<std::string> warnings;  // one line per value that was ignored
};

QueryOptions ParseQueryOptions(std::string_view query);

}  // namespace Zorbel
