#pragma once
// A small texture given as pixels (the background's 1 x 9 gradient, for
// example). Immutable once made, shared by the raw images that show it; to
// change the picture make a new one. Row 0 is the bottom row.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/types.h"

namespace engine {

class UITexture {
public:
    // A texture of width x height pixels. Pixels of the wrong count (or a size
    // below 1) give a 1 x 1 white texture and a log line.
    static std::shared_ptr<const UITexture> Create(
        int width, int height, std::vector<Color> pixels, std::string name = {});

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    const std::vector<Color>& pixels() const { return pixels_; }
    // Clamped to the edges.
    Color GetPixel(int x, int y) const;

private:
    UITexture() = default;
    int width_ = 1;
    int height_ = 1;
    std::string name_;
    std::vector<Color> pixels_;
};

}  // namespace engine
