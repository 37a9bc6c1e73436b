#pragma once
// GL objects the passes share: shader programs, uploaded meshes and textures.
// Internal to the GL renderer.
#include <GLES3/gl3.h>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/mesh.h"

namespace engine {

class Font;
class UITexture;

// Compiles and links; 0 with `error` set on failure.
GLuint BuildProgram(const char* vertex, const char* fragment, std::string& error);

// Meshes uploaded once (again when their revision changes). Entries of meshes
// that are gone are dropped by Sweep.
class GlMeshCache {
public:
    struct Entry {
        std::weak_ptr<Mesh> mesh;
        uint32_t revision = 0;
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        Vector3 centre{0, 0, 0};  // of the mesh's bounds, in its own space: what "near" means for sorting
        Vector3 halfSize{0, 0, 0};  // of the same bounds: what is out of view is not drawn
    };
    ~GlMeshCache();
    // The uploaded mesh; its VAO has attributes 0..2 bound (position, normal, uv).
    const Entry& Get(const std::shared_ptr<Mesh>& mesh);
    void Sweep();

private:
    void Upload(Entry& e, const Mesh& mesh);
    std::unordered_map<const Mesh*, Entry> entries_;
};

// Uploads an RGBA picture into `texture` at (x, y) with `margin` clear pixels
// around it (cut at the atlas's edges); `scratch` is reused between calls.
void UploadWithClearMargin(GLuint texture, int x, int y, int width, int height, int margin, const uint8_t* rgba,
    std::vector<uint8_t>& scratch);

// Textures for the UI: sprite files by asset name, raw-image pixels, a white pixel.
// Sprites and glyphs share one atlas texture (sprites in its lower rows, glyphs
// in its upper rows), so that the interface draws in few batches; a sprite's
// texture then names the atlas and its place in it. A sprite that finds no room
// gets a texture of its own; a full glyph area starts over.
class GlTextureCache {
public:
    struct Texture {
        GLuint id = 0;
        int width = 1, height = 1;
        // Where the picture lies in the texture (the whole of it unless in the atlas).
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
        // Pixels at each edge that keep their size when the picture is stretched
        // (nine-slice); 0 stretches the whole picture.
        int border = 0;
        // A bordered picture whose middle is one colour (as far as filtering reaches) can
        // have its middle drawn as a plain quad of that colour, without reading the texture.
        bool plainCentre = false;
        float centreR = 1, centreG = 1, centreB = 1, centreA = 1;
        // With a plain centre: texels in from each edge beyond which the picture is the
        // centre's colour all the way (filtering included), at most the border. A rounded
        // panel's border is mostly its middle colour: only this outer ring needs the texture.
        int plainInset = 0;
    };
    GlTextureCache();
    ~GlTextureCache();
    // Every sprite the game draws and the glyphs of its texts take about a
    // quarter of this: a bigger atlas only costs memory (the driver clears it
    // all when it is made). Sides are powers of two, so a texel's place in uv
    // terms is exact.
    static constexpr int kAtlasWidth = 2048;
    static constexpr int kAtlasHeight = 1024;
    static constexpr int kGlyphRows = 384;  // the atlas's upper rows, for glyphs

    const Texture& White() const { return white_; }
    GLuint Atlas() const { return atlas_; }
    // The sprite's picture from the asset folder ("name.png" or "name"); white when missing (logged once).
    // Its nine-slice border comes from "name.border" beside it (one number of pixels), when there is one.
    const Texture& Sprite(const std::string& name);
    // A raw image's texture, bilinear and clamped.
    const Texture& Raw(const std::shared_ptr<const UITexture>& texture);
    void Sweep();

private:
    struct RawEntry {
        std::weak_ptr<const UITexture> source;
        Texture texture;
    };
    static constexpr int kAtlasPadding = 2;  // clear pixels between pictures, so filtering never bleeds
    // Places a picture (rows bottom first) in the atlas; false when it is full.
    bool PlaceInAtlas(int width, int height, const uint8_t* rgba, Texture& t);

    Texture white_;
    GLuint atlas_ = 0;
    int atlasX_ = 0, atlasY_ = 0, atlasRow_ = 0;
    std::unordered_map<std::string, Texture> sprites_;
    std::unordered_map<const UITexture*, RawEntry> raws_;
};

// Glyph pictures packed into the upper rows of the texture cache's atlas, by font,
// code point and pixel size; a glyph's coverage is in all four channels (the
// shader reads red).
class GlGlyphAtlas {
public:
    struct Glyph {
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // in the atlas
        int width = 0, height = 0;  // pixels
        int xOffset = 0, yOffset = 0;  // from the pen on the baseline, y down
        float advance = 0;  // pixels
    };
    static constexpr int kSize = GlTextureCache::kGlyphRows;  // the largest glyph side
    explicit GlGlyphAtlas(GlTextureCache& textures);
    ~GlGlyphAtlas();
    GLuint texture() const { return texture_; }
    const Glyph& Get(const Font& font, char32_t codePoint, int pixelSize);

private:
    struct Key {
        const Font* font;
        char32_t codePoint;
        int pixelSize;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const
        {
            return std::hash<const void*>()(k.font) ^ (static_cast<size_t>(k.codePoint) * 2654435761u)
                ^ (static_cast<size_t>(k.pixelSize) << 20);
        }
    };
    GLuint texture_ = 0;
    int penX_ = 1, penY_ = 1, rowHeight_ = 0;  // within the glyph rows
    std::vector<uint8_t> glyphPixels_;  // one glyph's RGBA, reused
    std::vector<uint8_t> glyphScratch_;  // the same with its clear margin
    std::unordered_map<Key, Glyph, KeyHash> glyphs_;
};

}  // namespace engine
