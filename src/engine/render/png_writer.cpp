/*
 * Converts between RGBA byte arrays, four bytes a pixel, and image files, using the stb libraries.
 * Writing checks the size, encodes into memory, then saves the bytes, and each stage that fails
 * logs its own message; reading reports failure only by its result.
 */
#include "engine/render/png_writer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/core/log.h"

namespace engine {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba)
{
    // The cast comes first so that the product is computed in size_t rather than int.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
        Log::Error("Screenshot: pixel data does not match " + std::to_string(width) + "x" + std::to_string(height));
        return false;
    }
    // Encoded in memory and written here, so that a write that fails (a full
    // disk) is seen: the library's own file writing does not check it.
    std::vector<unsigned char> png;
    // It captures nothing, so it can be passed as a plain function pointer; the vector arrives
    // through context.
    auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<unsigned char*>(data);
        static_cast<std::vector<unsigned char>*>(context)->insert(
            static_cast<std::vector<unsigned char>*>(context)->end(), bytes, bytes + size);
    };
    if (!stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4)) {
        Log::Error("Screenshot: cannot encode " + path);
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    bool written = file && std::fwrite(png.data(), 1, png.size(), file) == png.size();
    // Saved before fclose, which may change errno. Buffered bytes can reach the disk only at the
    // close, so its result counts as well.
    int failure = errno;
    if (file && std::fclose(file) != 0) {
        written = false;
        failure = errno;
    }
    if (!written) {
        Log::Error("Screenshot: cannot write " + path + ": " + std::strerror(failure));
        return false;
    }
    return true;
}

bool ReadPng(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba)
{
    int channels = 0;
    // Asking for 4 channels yields RGBA whatever the file holds; channels receives the file's own
    // count.
    unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!data) return false;
    rgba.assign(data, data + static_cast<size_t>(width) * height * 4);
    stbi_image_free(data);
    return true;
}

}  // namespace engine
