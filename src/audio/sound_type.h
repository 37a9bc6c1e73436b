#pragma once
#include <functional>

// Which of the two kinds of sound a notification is about.
enum class SoundType { Sound = 0, Music = 1 };

// A sound-manager notification.
using AudioCallBack = std::function<void(SoundType)>;
