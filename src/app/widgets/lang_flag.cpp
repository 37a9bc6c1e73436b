/*
 * Finds a language's picture by a linear walk over a compile-time table that pairs each name with
 * a pointer to a LangFlag member. The table holds no sprites, so it serves whichever LangFlag
 * object does the lookup.
 */
#include "app/widgets/lang_flag.h"

#include <array>
#include <utility>

namespace {

using Field = engine::Sprite LangFlag::*;

// A new language needs a member in the header, a row here and a higher count. A count above the
// number of rows would still compile and leave rows with a null member pointer.
constexpr std::array<std::pair<std::string_view, Field>, 31> kFlags{{
    {"English", &LangFlag::English},
    {"Chinese", &LangFlag::Chinese},
    {"Chinese (Taiwan)", &LangFlag::ChineseTaiwan},
    {"Bulgariaa", &LangFlag::Bulgariaa},
    {"Bengali", &LangFlag::Bengali},
    {"Hindi", &LangFlag::Hindi},
    {"Tamil", &LangFlag::Tamil},
    {"Telugu", &LangFlag::Telugu},
    {"Czech", &LangFlag::Czech},
    {"German", &LangFlag::German},
    {"Greek", &LangFlag::Greek},
    {"Arabic", &LangFlag::Arabic},
    {"Italian", &LangFlag::Italian},
    {"Spanish", &LangFlag::Spanish},
    {"French", &LangFlag::French},
    {"Persian", &LangFlag::Persian},
    {"Tagalog", &LangFlag::Tagalog},
    {"Croatian", &LangFlag::Croatian},
    {"Hungarian", &LangFlag::Hungarian},
    {"Indonesian", &LangFlag::Indonesian},
    {"Japanese", &LangFlag::Japanese},
    {"Korean", &LangFlag::Korean},
    {"Burmese", &LangFlag::Burmese},
    {"Polish", &LangFlag::Polish},
    {"Russian", &LangFlag::Russian},
    {"Portuguese", &LangFlag::Portuguese},
    {"Serbian", &LangFlag::Serbian},
    {"Thai", &LangFlag::Thai},
    {"Turkish", &LangFlag::Turkish},
    {"Ukrainian", &LangFlag::Ukrainian},
    {"Vietnamese", &LangFlag::Vietnamese},
}};

}  // namespace

const engine::Sprite& LangFlag::GetSprite(std::string_view name) const
{
    // The result refers to a field of this component and lives only as long as it does.
    for (const auto& [key, field] : kFlags)
        if (key == name) return this->*field;
    return Empty;
}

void LangFlag::OnDestroy()
{
    // Another LangFlag may have taken Instance over in its Awake, so only the current holder
    // clears it.
    if (Instance == this) Instance = nullptr;
}
