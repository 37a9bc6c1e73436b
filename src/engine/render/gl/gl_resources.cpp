/*
 * Builds the GL objects that drawing needs: linked shader programs, vertex arrays for meshes, and
 * textures for sprites, raw images and glyphs. The caches look a request up by key and, on a miss,
 * build the object, upload it and keep the result for the next request. Sprites are packed into
 * one atlas texture from its lowest rows upwards, while a separate packer fills the top rows with
 * glyphs; it borrows the texture's name, so the texture cache must be built first and outlive it.
 * Mesh and raw-image entries hold only weak references, and the Sweep calls free the GL objects of
 * those whose source is gone.
 */
#include "engine/render/gl/gl_resources.h"

#include <algorithm>
#include <cstring>
#include <fstream>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/render/png_writer.h"
#include "engine/ui/font.h"
#include "engine/ui/ui_texture.h"

namespace engine {
namespace {

// Returns 0 on failure with the driver's log in `error`, cut to 1023 characters by the buffer. On
// success the caller owns the shader and must delete it.
GLuint Compile(GLenum type, const char* source, std::string& error)
{
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        error = std::string("shader does not compile: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// A null `rgba` only reserves storage, with undefined contents. No mipmaps are made, so the
// minifying filter has to be a plain one: with a mipmap filter, GL's default, the texture would be
// incomplete and sample as black. The new texture is left bound.
GLuint MakeTexture(int width, int height, const uint8_t* rgba, bool smooth)
{
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

// The colour of the middle of a bordered picture, when every texel that filtering of the
// middle slice can reach (one beyond it on each side) has the same value.
void FindPlainCentre(int width, int height, const uint8_t* rgba, GlTextureCache::Texture& t)
{
    // The middle slice plus one texel on each side. With a 32 pixel wide picture and a border of
    // 8, the slice is 8 to 23 and the range tested is 7 to 24. A border of 0 gives -1 and is
    // turned away below.
    const int from = t.border - 1, toX = width - t.border, toY = height - t.border;
    if (from < 0 || toX < from || toY < from) return;
    const uint8_t* first = rgba + (static_cast<size_t>(from) * width + from) * 4;
    for (int y = from; y <= toY; ++y)
        for (int x = from; x <= toX; ++x)
            if (std::memcmp(rgba + (static_cast<size_t>(y) * width + x) * 4, first, 4) != 0) return;
    t.plainCentre = true;
    t.centreR = first[0] / 255.0f;
    t.centreG = first[1] / 255.0f;
    t.centreB = first[2] / 255.0f;
    t.centreA = first[3] / 255.0f;
    // Walks outwards a ring of texels at a time while the ring is the centre's colour too.
    auto same
        = [&](int x, int y) { return std::memcmp(rgba + (static_cast<size_t>(y) * width + x) * 4, first, 4) == 0; };
    int inset = t.border;
    // Holds throughout: the texels from inset - 1 to width - inset, and likewise in height, all
    // have the centre's colour. Each pass tests the ring just outside them; at inset 8 in a 32 by
    // 32 picture that is the square from 6 to 25, and a match lowers the inset to 7. It stops at
    // 1, where the whole picture is one colour and the next ring would start at -1.
    for (; inset > 1; --inset) {
        const int lo = inset - 2, hiX = width - inset + 1, hiY = height - inset + 1;
        bool ring = true;
        for (int x = lo; x <= hiX && ring; ++x) ring = same(x, lo) && same(x, hiY);
        for (int y = lo; y <= hiY && ring; ++y) ring = same(lo, y) && same(hiX, y);
        if (!ring) break;
    }
    t.plainInset = inset;
}

uint8_t ToByte(float v)
{
    v = v < 0 ? 0 : (v > 1 ? 1 : v);
    return static_cast<uint8_t>(v * 255.0f + 0.5f);
}

}  // namespace

// The caller owns the returned program and deletes it with glDeleteProgram.
GLuint BuildProgram(const char* vertex, const char* fragment, std::string& error)
{
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
    if (!vs) return 0;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here and go away with the program, so this is
    // right whether or not the link succeeded.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof(log), nullptr, log);
        error = std::string("shader program does not link: ") + log;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// ---- meshes -------------------------------------------------------------------

GlMeshCache::~GlMeshCache()
{
    for (auto& [key, e] : entries_) {
        glDeleteVertexArrays(1, &e.vao);
        glDeleteBuffers(1, &e.vbo);
        glDeleteBuffers(1, &e.ibo);
    }
}

// `mesh` must not be null. The reference stays valid while other meshes are added, because
// unordered_map does not move its elements, but not past the Sweep that drops this entry.
const GlMeshCache::Entry& GlMeshCache::Get(const std::shared_ptr<Mesh>& mesh)
{
    Entry& e = entries_[mesh.get()];
    // Entries are keyed by address, and the allocator may give a freed mesh's address to a new one
    // whose revision happens to match. The weak reference tells them apart: it no longer locks to
    // the same object.
    const bool stale = e.mesh.lock() != mesh;  // a new mesh at a freed one's address
    if (!e.vao || stale || e.revision != mesh->revision()) {
        e.mesh = mesh;
        Upload(e, *mesh);
    }
    return e;
}

// Fills the entry's GL objects, creating them only the first time; a changed mesh, or a new one at
// the same address, replaces the contents under the same names.
void GlMeshCache::Upload(Entry& e, const Mesh& mesh)
{
    if (!e.vao) {
        glGenVertexArrays(1, &e.vao);
        glGenBuffers(1, &e.vbo);
        glGenBuffers(1, &e.ibo);
    }
    e.revision = mesh.revision();
    // Interleaved: position, normal, uv.
    std::vector<float> data;
    data.reserve(mesh.positions.size() * 8);
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        // Missing normals point up and missing uvs are zero, so each vertex takes exactly 8 floats
        // whatever arrays the mesh has.
        const Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : Vector3(0, 1, 0);
        const Vector2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vector2(0, 0);
        const Vector3& p = mesh.positions[i];
        data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    }
    std::vector<uint32_t> indices;
    indices.reserve(mesh.indices.size());
    for (uint32_t index : mesh.indices)
        if (index < mesh.positions.size()) indices.push_back(index);
    indices.resize(indices.size() / 3 * 3);
    glBindVertexArray(e.vao);
    glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    // The index buffer binding is stored in the vertex array, so it must be made while that array
    // is bound. The vertex buffer is captured by the glVertexAttribPointer calls below instead,
    // which need it bound at that moment.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
        GL_STATIC_DRAW);
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    // Unbound so that a later index buffer binding elsewhere does not change this mesh's vertex
    // array.
    glBindVertexArray(0);
    e.indexCount = static_cast<GLsizei>(indices.size());
    const Bounds bounds = mesh.ComputeBounds();
    e.centre = bounds.Center();
    e.halfSize = bounds.Size() * 0.5f;
}

void GlMeshCache::Sweep()
{
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Nobody holds the mesh any more. The GL names are deleted before the erase, as the entry
        // is the only record of them.
        if (it->second.mesh.expired()) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

// ---- textures -----------------------------------------------------------------

GlTextureCache::GlTextureCache()
{
    const uint8_t white[4] = {255, 255, 255, 255};
    white_.id = MakeTexture(1, 1, white, false);
    // Left unfilled: each picture and glyph is uploaded with its clear margin, so
    // no zeroed copy of the atlas is made or sent at start-up.
    atlas_ = MakeTexture(kAtlasWidth, kAtlasHeight, nullptr, true);
}

// The picture itself must lie inside the atlas; only its margin is cut. For a 10 by 10 picture at
// (2, 2) with margin 2, the upload is 14 by 14 from (0, 0), with the picture's first row in row 2
// of the scratch.
void UploadWithClearMargin(
    GLuint texture, int x, int y, int width, int height, int margin, const uint8_t* rgba, std::vector<uint8_t>& scratch)
{
    // The margin around the picture, cut at the texture's edges.
    const int x0 = std::max(0, x - margin), y0 = std::max(0, y - margin);
    const int x1 = std::min(GlTextureCache::kAtlasWidth, x + width + margin);
    const int y1 = std::min(GlTextureCache::kAtlasHeight, y + height + margin);
    const int w = x1 - x0, h = y1 - y0;
    // Refills the whole buffer with zeros, which clears what the previous picture left in it and
    // makes the margin transparent, while keeping its capacity for the next call.
    scratch.assign(static_cast<size_t>(w) * h * 4, 0);
    for (int row = 0; row < height; ++row)
        std::memcpy(&scratch[(static_cast<size_t>(row + y - y0) * w + (x - x0)) * 4],
            rgba + static_cast<size_t>(row) * width * 4, static_cast<size_t>(width) * 4);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x0, y0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, scratch.data());
}

GlTextureCache::~GlTextureCache()
{
    glDeleteTextures(1, &white_.id);
    // A missing sprite carries the white texture's name and a packed one the atlas's, so only
    // names that belong to a single sprite are deleted here; the shared two are deleted once each.
    for (auto& [name, t] : sprites_)
        if (t.id != white_.id && t.id != atlas_) glDeleteTextures(1, &t.id);
    if (atlas_) glDeleteTextures(1, &atlas_);
    for (auto& [key, e] : raws_) glDeleteTextures(1, &e.texture.id);
}

// Results are kept for the cache's whole life, failures included: a missing file is looked for and
// logged once, then stays white. Sweep does not touch sprites.
const GlTextureCache::Texture& GlTextureCache::Sprite(const std::string& name)
{
    auto found = sprites_.find(name);
    if (found != sprites_.end()) return found->second;
    std::string path = Resources::AssetPath(name, ".png");
    if (!Resources::AssetExists(name, ".png")) path = Resources::AssetPath(name);
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    // Starts from the white texture, whose uvs span 0 to 1. A picture that finds no room in the
    // atlas keeps those uvs, which suit a texture of its own.
    Texture t = white_;
    if (ReadPng(path, w, h, rgba)) {
        // PNG rows come top first; GL textures start at the bottom, as the quads' uvs do.
        const size_t row = static_cast<size_t>(w) * 4;
        std::vector<uint8_t> swap(row);
        // Swaps rows from the outside in; with an odd height the middle row stays put. For 5 rows,
        // 0 swaps with 4 and 1 with 3.
        for (int y = 0; y < h / 2; ++y) {
            uint8_t* top = rgba.data() + row * static_cast<size_t>(y);
            uint8_t* bottom = rgba.data() + row * static_cast<size_t>(h - 1 - y);
            std::memcpy(swap.data(), top, row);
            std::memcpy(top, bottom, row);
            std::memcpy(bottom, swap.data(), row);
        }
        if (!PlaceInAtlas(w, h, rgba.data(), t)) t.id = MakeTexture(w, h, rgba.data(), true);
        t.width = w;
        t.height = h;
        if (Resources::AssetExists(name, ".border")) {
            std::ifstream in(Resources::AssetPath(name, ".border"));
            int border = 0;
            // The two borders may meet but not overlap: a 32 by 20 picture takes a border of up to
            // 10. Anything else, 0 included, is warned about and leaves the border at 0.
            if (in >> border && border > 0 && border * 2 <= std::min(w, h)) {
                t.border = border;
                FindPlainCentre(w, h, rgba.data(), t);
            } else {
                Log::Warning(
                    "Renderer: the border of sprite \"" + name + "\" is not a number of pixels, stretched whole");
            }
        }
    } else {
        Log::Warning("Renderer: sprite \"" + name + "\" not found, drawn plain");
    }
    return sprites_.emplace(name, t).first->second;
}

// Packs left to right in rows, each as tall as its tallest cell. A cell is the picture plus
// padding on its left and lower sides; the next cell's padding makes the gap on the other sides.
// On false, `t` is untouched.
bool GlTextureCache::PlaceInAtlas(int width, int height, const uint8_t* rgba, Texture& t)
{
    const int w = width + kAtlasPadding, h = height + kAtlasPadding;
    // Tested before the packing position moves, so a picture too big for the sprite area does not
    // end the current row.
    if (w > kAtlasWidth || h > kAtlasHeight - kGlyphRows) return false;
    // A 64 pixel wide picture needs 66: at 1990 it would reach 2056, past 2048, so it starts the
    // next row.
    if (atlasX_ + w > kAtlasWidth) {
        atlasX_ = 0;
        atlasY_ += atlasRow_;
        atlasRow_ = 0;
    }
    if (atlasY_ + h > kAtlasHeight - kGlyphRows) return false;
    const int x = atlasX_ + kAtlasPadding, y = atlasY_ + kAtlasPadding;
    // The margin stays within this cell and the neighbours' gaps, never over a picture.
    std::vector<uint8_t> scratch;
    UploadWithClearMargin(atlas_, x, y, width, height, kAtlasPadding, rgba, scratch);
    const float across = static_cast<float>(kAtlasWidth), up = static_cast<float>(kAtlasHeight);
    t.id = atlas_;
    t.u0 = static_cast<float>(x) / across;
    t.v0 = static_cast<float>(y) / up;
    t.u1 = static_cast<float>(x + width) / across;
    t.v1 = static_cast<float>(y + height) / up;
    atlasX_ += w;
    atlasRow_ = std::max(atlasRow_, h);
    return true;
}

// `texture` must not be null. Its pixels are read once per object; later calls with the same
// object return the first upload.
const GlTextureCache::Texture& GlTextureCache::Raw(const std::shared_ptr<const UITexture>& texture)
{
    RawEntry& e = raws_[texture.get()];
    if (!e.texture.id || e.source.lock() != texture) {
        // The entry belonged to a freed image at this address. MakeTexture makes a new name, so
        // the old one has to be deleted first or it would leak.
        if (e.texture.id) glDeleteTextures(1, &e.texture.id);
        e.source = texture;
        std::vector<uint8_t> rgba;
        rgba.reserve(texture->pixels().size() * 4);
        // UITexture rows start at the bottom, as GL textures do.
        for (const Color& c : texture->pixels())
            rgba.insert(rgba.end(), {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)});
        e.texture.id = MakeTexture(texture->width(), texture->height(), rgba.data(), true);
        e.texture.width = texture->width();
        e.texture.height = texture->height();
    }
    return e.texture;
}

void GlTextureCache::Sweep()
{
    for (auto it = raws_.begin(); it != raws_.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.texture.id);
            it = raws_.erase(it);
        } else {
            ++it;
        }
    }
}

// ---- glyphs -------------------------------------------------------------------

GlGlyphAtlas::GlGlyphAtlas(GlTextureCache& textures)
    : texture_(textures.Atlas())
{
}

GlGlyphAtlas::~GlGlyphAtlas() = default;  // the texture cache owns the atlas

// The reference is good only until a later call starts the atlas over, which empties the map.
// Fonts are told apart by address, so a font must stay alive while its glyphs are kept.
const GlGlyphAtlas::Glyph& GlGlyphAtlas::Get(const Font& font, char32_t codePoint, int pixelSize)
{
    const Key key{&font, codePoint, pixelSize};
    auto found = glyphs_.find(key);
    if (found != glyphs_.end()) return found->second;
    const Font::GlyphBitmap bitmap = font.RasterizeGlyph(codePoint, static_cast<float>(pixelSize));
    Glyph g;
    g.width = bitmap.width;
    g.height = bitmap.height;
    g.xOffset = bitmap.xOffset;
    g.yOffset = bitmap.yOffset;
    g.advance = bitmap.advance;
    // A glyph without pixels, such as a space, or one with a side of kSize or more is stored with
    // its metrics but zero uvs, and takes no room.
    if (bitmap.width > 0 && bitmap.height > 0 && bitmap.width < kSize && bitmap.height < kSize) {
        // Moves to a new row, one clear pixel above the tallest glyph of the last: from 1 with a
        // row height of 20, the pen goes to 22.
        if (penX_ + bitmap.width + 1 > GlTextureCache::kAtlasWidth) {
            penX_ = 1;
            penY_ += rowHeight_ + 1;
            rowHeight_ = 0;
        }
        if (penY_ + bitmap.height + 1 > kSize) {
            // Full: start over; glyphs in use this frame are re-made as they are asked for.
            Log::Info("Renderer: glyph atlas full, starting it over");
            // After this the glyph fits without a second test: its height is at most 383, and from
            // row 1 that ends exactly at 384.
            glyphs_.clear();
            penX_ = penY_ = 1;
            rowHeight_ = 0;
        }
        // Coverage into every channel of the shared RGBA atlas, above the sprites.
        glyphPixels_.resize(static_cast<size_t>(bitmap.width) * bitmap.height * 4);
        // The same coverage byte goes into all four channels of a pixel.
        for (size_t i = 0; i < static_cast<size_t>(bitmap.width) * bitmap.height; ++i)
            std::memset(&glyphPixels_[i * 4], bitmap.pixels[i], 4);
        const int top = GlTextureCache::kAtlasHeight - GlTextureCache::kGlyphRows;
        // A clear pixel all round: the one-pixel gaps between glyphs are filled as glyphs arrive.
        UploadWithClearMargin(
            texture_, penX_, top + penY_, bitmap.width, bitmap.height, 1, glyphPixels_.data(), glyphScratch_);
        const float across = static_cast<float>(GlTextureCache::kAtlasWidth);
        const float up = static_cast<float>(GlTextureCache::kAtlasHeight);
        g.u0 = static_cast<float>(penX_) / across;
        // Rows were uploaded in bitmap order, without the flip sprites get, so v0 is the edge of
        // the bitmap's first row.
        g.v0 = static_cast<float>(top + penY_) / up;
        g.u1 = static_cast<float>(penX_ + bitmap.width) / across;
        g.v1 = static_cast<float>(top + penY_ + bitmap.height) / up;
        penX_ += bitmap.width + 1;
        rowHeight_ = std::max(rowHeight_, bitmap.height);
    }
    // Stored last, so that starting the atlas over above cannot drop the glyph just made.
    return glyphs_.emplace(key, g).first->second;
}

}  // namespace engine
