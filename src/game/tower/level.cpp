/*
 * Allocates zero-filled segment arrays that copies share, leaves a zero-length one null, and hands
 * them to platform records without copying bytes.
 */
#include "game/tower/level.h"

#include <algorithm>

namespace Zorbel {

ByteArray::ByteArray(std::size_t size)
    : bytes_(size ? std::shared_ptr<uint8_t[]>(new uint8_t[size]()) : nullptr)
    , size_(size)
{
}

ByteArray::ByteArray(std::initializer_list<uint8_t> bytes)
    : ByteArray(bytes.size())
{
    std::copy(bytes.begin(), bytes.end(), begin());
}

Level::LevelBytes::LevelBytes(ByteArray bytes)
    : data(std::move(bytes))
{
}

}  // namespace Zorbel
