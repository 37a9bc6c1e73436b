#pragma once
// A small animator: boolean parameters choose which clip plays, the clip's
// curves move the transforms below the animator's object, and clip events
// call listeners.
//
// States: AddState adds a clip; the first state is the default. Rules
// (PlayWhen) pick a state from a parameter's value: at every step the first
// rule whose parameter has its value wins, else the default state plays. A
// change of state takes effect at once (no blending) and the new clip starts
// at time 0.
// Steps: Update advances by the frame's scaled delta times `speed`.
// Events: while the clip time passes an event's time (an event at the start
// included when a state is entered, and again at every loop), the listeners
// registered under the event's name run, in the order added. An event fires
// once per loop however long the frame. Listeners belong to this animator:
// a clone copies states, rules and parameters, not listeners.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/animation_clip.h"

namespace engine {

class Animator : public Component {
public:
    Animator() = default;
    Animator(const Animator& other);
    std::unique_ptr<Component> CloneComponent() const override { return CloneAs(*this); }
    void Update() override;

    // Parameter ids by name: the same hash for the same name, process-wide.
    static int StringToHash(std::string_view name);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int id, bool value);
    // False for a parameter never set.
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int id) const;

    // Returns the state's index.
    int AddState(std::string name, AnimationClipPtr clip);
    void PlayWhen(std::string_view parameter, bool value, int state);
    // Runs `listener` whenever a clip event of that name fires.
    void AddEventListener(std::string eventName, std::function<void()> listener);
    void RemoveEventListeners(std::string_view eventName);

    float speed = 1;
    int currentState() const { return state_; }
    const std::string& currentStateName() const;
    // Time in the current loop of the current clip.
    float stateTime() const { return time_; }

    // Advances by dt seconds of clip time (Update passes the frame time × speed).
    void Advance(float dt);
    // Looks the curve targets up again (after children were added or renamed).
    void Rebind() { bound_ = false; }

private:
    struct State {
        std::string name;
        AnimationClipPtr clip;
    };
    struct Rule {
        int parameter;
        bool value;
        int state;
    };
    struct Parameter {
        int id;
        bool value;
    };
    struct Target {
        Handle<GameObject> object;
        Vector3 baseEuler{0};
        Vector3 euler{0};
        bool animatesEuler = false;
    };
    struct Listener {
        std::string name;
        // Shared, so that holding on to it while it runs copies a pointer, not the callable.
        std::shared_ptr<const std::function<void()>> call;
    };

    int ChooseState() const;
    void Enter(int state);
    void Bind();
    void FireEvents(float from, float to, bool includeFrom);
    void Apply();

    std::vector<State> states_;
    std::vector<Rule> rules_;
    std::vector<Parameter> parameters_;
    std::vector<Listener> listeners_;
    std::vector<Target> targets_;
    std::vector<int> bindingTarget_;  // per binding of the current clip, an index into targets_
    int state_ = -1;
    float time_ = 0;
    bool startPending_ = false;  // events at time 0 still to fire after entering
    bool bound_ = false;
    int firing_ = 0;  // generation, to stop firing when a listener changes state
};

}  // namespace engine
