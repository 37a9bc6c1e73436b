#pragma once
// Each test plays on a fresh install: an empty store file of its own and a
// catalogue as at app start.
#include <gtest/gtest.h>

#include "engine/platform/preference_store.h"
#include "engine/platform/temp_folder.h"
#include "game/progress/actor_data.h"

namespace testutil {

class FreshInstall : public testing::Test {
protected:
    void SetUp() override
    {
        engine::PreferenceStore::Open(file);
        Zorbel::ActorData::Reset();
    }
    void TearDown() override
    {
        Zorbel::ActorData::Reset();
        engine::PreferenceStore::Close();
    }

    TempFolder folder;
    std::string file = folder.File("prefs.sqlite3");
};

}  // namespace testutil
