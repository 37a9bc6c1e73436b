#include "main/path_checks.h"

#include <fcntl.h>
#include <filesystem>
#include <system_error>

namespace Zorbel {
namespace {

namespace fs = std::filesystem;

// What a file that is neither a plain file nor missing is, for a message.
const char* KindOf(const fs::file_status& status)
{
    switch (status.type()) {
    case fs::file_type::directory: return "a folder";
    case fs::file_type::fifo: return "a FIFO";
    case fs::file_type::character:
    case fs::file_type::block: return "a device";
    case fs::file_type::socket: return "a socket";
    default: return "not a plain file";
    }
}

// The path as it names a file once links and dots are resolved.
fs::path Resolved(const std::string& path)
{
    std::error_code error;
    fs::path resolved = fs::weakly_canonical(fs::absolute(path, error), error);
    return error ? fs::path(path).lexically_normal() : resolved;
}

}  // namespace

std::string StorePathProblem(const std::string& path)
{
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error || status.type() == fs::file_type::not_found || status.type() == fs::file_type::regular) return {};
    return "--prefs wants a store file, and '" + path + "' is " + KindOf(status);
}

std::string ScriptPathProblem(const std::string& path)
{
    if (path == "-") {
        // Closed, standard input would read as an empty scenario that never ends.
        if (fcntl(0, F_GETFD) == -1) return "--script - reads standard input, and standard input is closed";
        return {};
    }
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    // A FIFO is a scenario fed by another program; a device would be read for ever.
    if (error || status.type() == fs::file_type::regular || status.type() == fs::file_type::fifo) return {};
    if (status.type() == fs::file_type::not_found) return "cannot read the scenario file '" + path + "': no such file";
    return "--script wants a scenario file, and '" + path + "' is " + KindOf(status);
}

std::string StoreClash(const std::string& path, const std::string& storePath, const std::string& what)
{
    if (path.empty() || storePath.empty()) return {};
    const fs::path target = Resolved(path);
    for (const char* companion : {"", "-wal", "-shm", "-journal"}) {
        if (target == Resolved(storePath + companion))
            return "refusing to write " + what + " to '" + path + "': that is the preference store"
                + (*companion ? std::string(" (its ") + (companion + 1) + " file)" : std::string())
                + ", which it would destroy";
    }
    return {};
}

}  // namespace Zorbel
