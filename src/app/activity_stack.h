#pragma once
// The scene's registry of live activities, in creation order (index 0 first).
// It keeps one activity active, the one most recently created or resumed
// (`current`, also the default dialog owner), resumes the page below when the
// top one finishes, and forwards orientation and coin-balance changes.
// `current` is never cleared: after the last page finishes it names that
// page until its object is gone at the end of the frame.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

class Activity;

class ActivityStack : public engine::Component {
public:
    static inline engine::Handle<ActivityStack> Instance;

    engine::Handle<Activity> current;
    std::vector<engine::Handle<Activity>> stack;

    // Appends and logs "OnActivityCreate  <page>   <stack hash>  Length: <count>".
    void OnActivityCreate(Activity* ctx);
    // Pauses every other unfinished entry.
    void OnActivityResume(Activity* ctx);
    void OnActivityPause(Activity* ctx);
    // The top page finishing resumes the one just below it.
    void OnActivityFinish(Activity* ctx);
    void OnActivityDestroy(Activity* ctx);
    void OnOrientationChange(bool horizontal);
    void OnCoinChanged();

    // A component as the log prints it: "object name (Class)".
    static std::string Describe(const engine::Component* component);
    // A stable number for this stack, as the log shows it.
    size_t HashCode() const;

    void Awake() override;
    void OnDestroy() override;
    static void ResetStatics() { Instance = nullptr; }
};
