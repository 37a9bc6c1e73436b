// zorbel_spritegen OUTPUT_DIR: draws every sprite the interface names into
// OUTPUT_DIR/<name>.png, where the renderer looks pictures up by name, and
// the nine-slice border of the stretchable ones into OUTPUT_DIR/<name>.border.
// The build runs it; nothing is downloaded.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stb_image_write.h>
#include <string>

#include "sprites.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "spritegen: cannot make %s: %s\n", folder.c_str(), ec.message().c_str());
        return 1;
    }
    int failures = 0;
    for (const spritegen::SpriteSpec& sprite : spritegen::GameSprites()) {
        const std::string file = (folder / (sprite.name + ".png")).string();
        const std::vector<uint8_t> pixels = spritegen::PaintSprite(sprite);
        if (!stbi_write_png(file.c_str(), sprite.width, sprite.height, 4, pixels.data(), sprite.width * 4)) {
            std::fprintf(stderr, "spritegen: cannot write %s\n", file.c_str());
            ++failures;
        }
        const std::filesystem::path border = folder / (sprite.name + ".border");
        if (sprite.border > 0) {
            std::ofstream out(border);
            out << sprite.border << "\n";
            if (!out) {
                std::fprintf(stderr, "spritegen: cannot write %s\n", border.c_str());
                ++failures;
            }
        } else {
            std::filesystem::remove(border, ec);
        }
    }
    return failures == 0 ? 0 : 1;
}
