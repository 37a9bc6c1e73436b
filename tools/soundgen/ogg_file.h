#pragma once
#include <string>

#include "synth.h"

namespace soundgen {

// Writes mono Ogg Vorbis at kRate, making the folders on the way. False, with
// the reason on standard error, when the file cannot be written.
bool WriteOgg(const std::string& file, const Samples& samples);

}  // namespace soundgen
