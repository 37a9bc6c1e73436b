#pragma once
// Guards for values handed to the physics: a NaN or infinity from broken data
// would poison the whole simulation, so it is refused with a log line and the
// previous value stays.
#include <cmath>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/types.h"

namespace engine::physics_detail {

inline bool IsFinite(float v) { return std::isfinite(v); }
inline bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// True when `value` may be used; otherwise logs "<what>: ignoring a value that is not a finite number".
template <class T>
bool AcceptFinite(const T& value, std::string_view what)
{
    if (IsFinite(value)) return true;
    Log::Warning(std::string(what) + ": ignoring a value that is not a finite number");
    return false;
}

}  // namespace engine::physics_detail
