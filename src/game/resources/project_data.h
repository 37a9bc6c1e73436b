#pragma once
// The play's tuning values: camera projection, fire-mode thresholds, tower
// turning speed, drop and grace times. A data asset: the defaults below are
// those of a newly made asset; the values played are read from
// <asset root>/data/project_data.json.
//
// A field that is missing from the file keeps its default; a field of the
// wrong type or out of range is logged as an error naming the file and the
// field, and keeps its default too; a file that is missing or is not a JSON
// object leaves every default in place, logged. The game always has values.
#include <filesystem>
#include <memory>
#include <string_view>

namespace Zorbel {

class ProjectData {
public:
    static constexpr std::string_view kFileName = "project_data.json";

    // Switch the main camera to orthographic projection at every level start.
    bool isOrthographicCamera = false;
    // Platforms at the start of each press that earn nothing towards fire mode.
    int comboStartColums = 2;
    // Counted platforms that fill the fire-mode bar (at least 1).
    int comboRequireColums = 20;
    // Seconds in which a full fire-mode bar drains (above 0).
    float comboActiveTime = 2.5f;
    // The tower's turning speed about its vertical axis, degrees per second.
    float platformsRotationSpeed = 60.0f;
    // Seconds of one drop of the ball by one platform (above 0).
    float playerFallTime = 0.05f;
    // Seconds to lift the finger on reaching an obstacle after a smash (0 or more).
    float playerSafeTime = 0.05f;

    // The asset as the game plays it: <asset root>/data/project_data.json.
    static std::shared_ptr<ProjectData> Load();
    static std::shared_ptr<ProjectData> LoadFile(const std::filesystem::path& file);
    // Reads JSON text over the fields of `out`; fileName only labels the log lines.
    // False when the text is not a JSON object (out is then untouched).
    static bool Parse(std::string_view text, std::string_view fileName, ProjectData& out);
};

}  // namespace Zorbel
