// zorbel_icongen OUTPUT_DIR SIZE...: draws the game's app icon into
// OUTPUT_DIR/Icons/zorbel_<SIZE>.png for each size (pixels, 16 to 4096).
// The build runs it with the sizes the desktop entry installs; nothing is downloaded.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stb_image_write.h>
#include <string>

#include "app_icon.h"

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR SIZE...\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / "Icons";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "icongen: cannot make %s: %s\n", folder.c_str(), ec.message().c_str());
        return 1;
    }
    int failures = 0;
    for (int i = 2; i < argc; ++i) {
        int size = 0;
        const char* end = argv[i] + std::strlen(argv[i]);
        if (std::from_chars(argv[i], end, size).ptr != end || size < 16 || size > 4096) {
            std::fprintf(stderr, "icongen: a size is 16 to 4096 pixels, got '%s'\n", argv[i]);
            return 2;
        }
        const std::string file = (folder / ("zorbel_" + std::to_string(size) + ".png")).string();
        const std::vector<uint8_t> pixels = icongen::PaintAppIcon(size);
        if (!stbi_write_png(file.c_str(), size, size, 4, pixels.data(), size * 4)) {
            std::fprintf(stderr, "icongen: cannot write %s\n", file.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
