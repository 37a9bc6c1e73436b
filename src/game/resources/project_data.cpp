/*
 * Fills the tuning values from JSON text, field by field, over an object that already holds the
 * defaults. Load builds the path, LoadFile reads the whole file, and Parse hands the document to a
 * FieldReader, which either stores a checked value or logs and leaves the field alone. Since
 * nothing is cleared first, a failure at any stage simply leaves the earlier values standing.
 */
#include "game/resources/project_data.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace Zorbel {
namespace {

using Json = nlohmann::json;

// Keeps a reference to the document and a view of the file name, so both must outlive the reader.
class FieldReader {
public:
    FieldReader(const Json& document, std::string_view fileName)
        : document_(document)
        , fileName_(fileName)
    {
    }

    void Bool(const char* name, bool& field) const
    {
        const Json* value = Find(name);
        if (!value) return;
        if (value->is_boolean())
            field = value->get<bool>();
        else
            Refuse(name, *value, "true or false");
    }

    void Int(const char* name, int& field, int least) const
    {
        const Json* value = Find(name);
        if (!value) return;
        // Compared as long long before narrowing: 4294967297 would otherwise become 1 as an int
        // and pass. A value written 3.0 is a float to the parser and is refused.
        if (value->is_number_integer() && value->get<long long>() >= least && value->get<long long>() <= 1000000) {
            field = value->get<int>();
        } else {
            Refuse(name, *value, "a whole number from " + std::to_string(least));
        }
    }

    // least is exclusive when `above` is set: times must be above 0, speeds may be anything finite.
    void Float(const char* name, float& field, float least, bool above, bool bounded) const
    {
        const Json* value = Find(name);
        if (!value) return;
        // Checked as the float the game will use: 1e-50 would become 0, 1e300 infinity.
        const bool number = value->is_number() && std::isfinite(value->get<double>());
        const float v = number ? static_cast<float>(value->get<double>()) : 0.0f;
        // With least 0, a drop time of 0 is refused (above) but a grace time of 0 is accepted.
        // Unbounded fields ignore least, so a turning speed of -60 passes.
        if (number && std::isfinite(v) && (!bounded || (above ? v > least : v >= least))) {
            field = v;
        } else {
            Refuse(name, *value,
                bounded ? std::string(above ? "a number above " : "a number from ") + std::to_string(least)
                        : "a number");
        }
    }

private:
    // Null means the key is absent, which keeps the default without a log line. A key holding JSON
    // null is found, and then refused as the wrong type.
    const Json* Find(const char* name) const
    {
        const auto it = document_.find(name);
        return it == document_.end() ? nullptr : &*it;
    }
    void Refuse(const char* name, const Json& value, const std::string& wanted) const
    {
        engine::Log::Error("ProjectData: " + std::string(fileName_) + ": \"" + name + "\" is " + value.dump()
            + ", expected " + wanted + "; keeping the default");
    }

    const Json& document_;
    std::string_view fileName_;
};

}  // namespace

bool ProjectData::Parse(std::string_view text, std::string_view fileName, ProjectData& out)
{
    // The last argument turns parse exceptions off: malformed text gives a discarded value, which
    // is not an object and leaves by the same exit as an array.
    const Json document = Json::parse(text, nullptr, false);
    if (!document.is_object()) {
        engine::Log::Error("ProjectData: " + std::string(fileName) + " is not a JSON object; using the default tuning");
        return false;
    }
    const FieldReader read(document, fileName);
    read.Bool("isOrthographicCamera", out.isOrthographicCamera);
    read.Int("comboStartColums", out.comboStartColums, 0);
    read.Int("comboRequireColums", out.comboRequireColums, 1);
    read.Float("comboActiveTime", out.comboActiveTime, 0.0f, true, true);
    read.Float("platformsRotationSpeed", out.platformsRotationSpeed, 0.0f, false, false);
    read.Float("playerFallTime", out.playerFallTime, 0.0f, true, true);
    read.Float("playerSafeTime", out.playerSafeTime, 0.0f, false, true);
    return true;
}

std::shared_ptr<ProjectData> ProjectData::LoadFile(const std::filesystem::path& file)
{
    auto data = std::make_shared<ProjectData>();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::Log::Error("ProjectData: cannot read " + file.string() + "; using the default tuning");
        return data;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The result can be ignored, because on failure data still holds the defaults it was
    // constructed with.
    Parse(text, file.filename().string(), *data);
    return data;
}

std::shared_ptr<ProjectData> ProjectData::Load()
{
    return LoadFile(std::filesystem::path(engine::Resources::AssetRoot()) / "data" / std::string(kFileName));
}

}  // namespace Zorbel
