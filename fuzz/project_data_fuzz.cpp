// project_data.json as a broken editor could leave it: any text goes over the
// tuning fields; whatever is accepted must keep the values the play divides
// by and counts with in range.
#include <cmath>
#include <string>

#include "fuzz_support.h"
#include "game/resources/project_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (fuzzsupport::QuietLog(), true);
    (void)quiet;

    const std::string input = fuzzsupport::Text(data, size);
    Zorbel::ProjectData tuning;
    Zorbel::ProjectData::Parse(input, Zorbel::ProjectData::kFileName, tuning);
    if (tuning.comboRequireColums < 1) fuzzsupport::Broken("comboRequireColums below 1", input);
    if (!(tuning.comboActiveTime > 0) || !std::isfinite(tuning.comboActiveTime))
        fuzzsupport::Broken("comboActiveTime not above 0", input);
    if (!(tuning.playerFallTime > 0) || !std::isfinite(tuning.playerFallTime))
        fuzzsupport::Broken("playerFallTime not above 0", input);
    if (!(tuning.playerSafeTime >= 0) || !std::isfinite(tuning.playerSafeTime))
        fuzzsupport::Broken("playerSafeTime below 0", input);
    if (!std::isfinite(tuning.platformsRotationSpeed)) fuzzsupport::Broken("platformsRotationSpeed not finite", input);
    return 0;
}
