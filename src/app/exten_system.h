#pragma once
// Small conversions every screen and the level generator lean on: packed
// colours, lenient integer parsing, map put/get with an empty default, a
// random pick from a list, and one-component vector edits.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "engine/core/random.h"
#include "engine/core/types.h"

class ExtenSystem {
public:
    ExtenSystem() = delete;

    // A colour packed as 0xRRGGBBAA, each channel over 255. The signed form
    // reads the same bits, so 0xFF8000FF stored in an int gives the same colour.
    static engine::Color toColor(uint32_t rgba);
    static engine::Color toColor(int32_t rgba);

    // Inserts, or replaces the value under an existing key.
    template <class Map, class K, class V>
    static void Put(Map& dict, K&& k, V&& v)
    {
        dict.insert_or_assign(std::forward<K>(k), std::forward<V>(v));
    }

    // The value under k, or the value type's empty value (null, zero, a
    // colour of all zeros) when the key is absent.
    template <class Map, class K>
    static typename Map::mapped_type Get(const Map& dict, const K& k)
    {
        const auto it = dict.find(k);
        if (it == dict.end()) return typename Map::mapped_type{};
        return it->second;
    }

    // src read as a decimal integer (surrounding blanks and a sign allowed);
    // 0 when it is not one or does not fit an int.
    static int ToInt(std::string_view src);

    // One element picked with a single integer draw in [0, count) from the
    // shared random stream. An empty list is the caller's mistake: it throws
    // instead of reading past the end.
    template <class List>
    static decltype(auto) GetRandomItem(List& items)
    {
        const auto count = static_cast<int>(std::size(items));
        if (count <= 0) throw std::out_of_range("ExtenSystem::GetRandomItem: the list is empty");
        return items[static_cast<std::size_t>(engine::Random::Range(0, count))];
    }

    static engine::Vector3 SetY(engine::Vector3 vector, float value)
    {
        vector.y = value;
        return vector;
    }
    static engine::Vector3 SetZ(engine::Vector3 vector, float value)
    {
        vector.z = value;
        return vector;
    }
};
