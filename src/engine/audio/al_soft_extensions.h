#pragma once
// Inside the audio layer only: the OpenAL Soft extensions the output uses
// (loopback rendering, device pause, direct channels). OpenAL Soft declares them in
// <AL/alext.h>; the browser's OpenAL (emscripten's, on Web Audio) ships no
// such header but offers the device pause under the same names, so the few
// names are declared here as the extensions define them. Whether an
// extension is there is always asked at run time (alcIsExtensionPresent).
#include <AL/al.h>
#include <AL/alc.h>

#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#else
#define ALC_FORMAT_CHANNELS_SOFT 0x1990
#define ALC_FORMAT_TYPE_SOFT 0x1991
#define ALC_MONO_SOFT 0x1500
#define ALC_STEREO_SOFT 0x1501
#define AL_DIRECT_CHANNELS_SOFT 0x1033
#define ALC_FLOAT_SOFT 0x1406
#define ALC_HRTF_SOFT 0x1992
typedef ALCdevice* (*LPALCLOOPBACKOPENDEVICESOFT)(const ALCchar*);
typedef ALCboolean (*LPALCISRENDERFORMATSUPPORTEDSOFT)(ALCdevice*, ALCsizei, ALCenum, ALCenum);
typedef void (*LPALCRENDERSAMPLESSOFT)(ALCdevice*, ALCvoid*, ALCsizei);
typedef void (*LPALCDEVICEPAUSESOFT)(ALCdevice*);
typedef void (*LPALCDEVICERESUMESOFT)(ALCdevice*);
#endif

// From the effects extension (<AL/efx.h>): how many effect sends each voice
// mixes. The game uses no effects, and OpenAL Soft keeps the filter state of
// every send of each of the voices it makes ahead with every context.
#ifndef ALC_MAX_AUXILIARY_SENDS
#define ALC_MAX_AUXILIARY_SENDS 0x20003
#endif
