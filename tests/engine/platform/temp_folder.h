/*
 * Gives a test a uniquely named folder under the test temp directory and deletes it with its
 * contents when the object goes out of scope.
 */
#pragma once
// A fresh folder for one test, removed with everything in it afterwards.
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace testutil {

class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::path(testing::TempDir()) / "zorbel-prefs-XXXXXX").string();
        // mkdtemp writes the final name over the X's in place. If it fails, path_ stays empty and
        // the destructor removes nothing.
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempFolder()
    {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    // A copy would delete the same folder a second time.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

}  // namespace testutil
