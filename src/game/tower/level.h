#pragma once
// What the tower needs to lay out one level: the platform type, the colour
// scheme, and one record per platform (which segments are obstacles, the
// platform's scale and its turn inside the spinning tower).
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/types.h"

namespace Zorbel {

// A segment byte array with reference semantics: copies share the same
// bytes, as a level record keeps the array it was given instead of copying it.
// One allocation per array.
class ByteArray {
public:
    ByteArray() = default;
    explicit ByteArray(std::size_t size);
    ByteArray(std::initializer_list<uint8_t> bytes);

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    uint8_t& operator[](std::size_t i) const { return bytes_[i]; }
    uint8_t* begin() const { return bytes_.get(); }
    uint8_t* end() const { return bytes_.get() + size_; }
    // True when both refer to the very same bytes.
    bool SharesWith(const ByteArray& other) const { return bytes_ && bytes_ == other.bytes_; }

private:
    std::shared_ptr<uint8_t[]> bytes_;
    std::size_t size_ = 0;
};

// One kind of platform ring. The template is found by its resource path.
struct LevelPlatformType {
    std::string name;  // editor label only
    int elementsAmount = 0;  // segments per ring; every byte array of a level of this type has this length
    std::string templateObject;  // resource path of the platform template whose parts are the segments
};

// A colour scheme: platforms blend from startColor (top) to endColor
// (bottom); the background runs from cameraStartColor to cameraEndColor.
struct LevelColorPreset {
    std::string name;  // editor label only
    engine::Color startColor = engine::Color::White();
    engine::Color endColor = engine::Color::White();
    engine::Color cameraStartColor = engine::Color::White();
    engine::Color cameraEndColor = engine::Color::White();
};

struct Level {
    // One platform: 0 = breakable segment, 1 = obstacle, in the template's part order.
    struct LevelBytes {
        // Keeps `bytes` itself (no copy); scale starts at one and the rotation
        // at all zeros, which is no valid rotation until the generator writes it.
        explicit LevelBytes(ByteArray bytes);

        ByteArray data;
        engine::Vector3 scale{1, 1, 1};
        engine::Quaternion rotate{0, 0, 0, 0};
    };

    int levelPlatformTypeID = 0;
    std::vector<LevelBytes> levelPlatformsData;  // bottom platform first; the last one is where play starts
    // The database owns types and presets for the whole run; a level shares them.
    std::shared_ptr<const LevelPlatformType> levelPlatformType;
    std::shared_ptr<const LevelColorPreset> levelColorPreset;
};

}  // namespace Zorbel
