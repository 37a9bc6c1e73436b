#pragma once
// The state line of the automation contract: one JSON object describing the
// game right now, printed by the scenario command `dump`.
#include <string>
#include <vector>

namespace Zorbel {

// Collects the error log lines between two dumps.
class ErrorCollector {
public:
    ErrorCollector();
    ~ErrorCollector();
    ErrorCollector(const ErrorCollector&) = delete;
    ErrorCollector& operator=(const ErrorCollector&) = delete;
    std::vector<std::string> Take();
    int Total() const { return total_; }

private:
    std::vector<std::string> lines_;
    int sink_ = 0;
    int total_ = 0;
};

// The ball's state as the automation names it: "waiting", "resting", "smashing", "dead", "won".
std::string BallStateName();
// Class names of the showing dialogs, bottom first.
std::vector<std::string> ShowingDialogs();
// The same into a kept list, the names living for the whole run (nothing allocated
// once every dialog class has been seen).
void ShowingDialogs(std::vector<const std::string*>& names);
// Whether any dialog shows, without naming them (nothing allocated: asked every frame).
bool AnyDialogShowing();
// Texts of the toasts on screen.
std::vector<std::string> ToastTexts();

std::string MakeStateLine(ErrorCollector& errors);

}  // namespace Zorbel
