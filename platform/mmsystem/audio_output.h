// Where sndPlaySound sends PCM: the SDL back end installs a player; without one the
// sound is only logged (and, on the virtual clock, a synchronous sound takes its
// time). Platform-internal.
#pragma once

#include <cstdint>

#include "mmsystem/mmsystem.h"

namespace platform {

class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    // Starts `bytes` of PCM in `format` (copied), replacing what plays.
    virtual bool play(const PLATFORM_WAVEINFO& format, const uint8_t* pcm, uint32_t bytes, bool loop) = 0;
    virtual void stop() = 0;
    virtual bool playing() = 0;
    // Returns when the sound playing has finished.
    virtual void wait() = 0;
};

void set_audio_output(AudioOutput* output);  // null: none
AudioOutput* audio_output();

}  // namespace platform
