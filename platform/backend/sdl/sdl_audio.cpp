// Sound through SDL audio: the device opens when the first sound plays; each sound is
// converted once to the device's format and mixed in by the audio callback.
#include <SDL.h>

#include <memory>
#include <vector>

#include "mmsystem/audio_output.h"

namespace platform::sdl {
namespace {

class SdlAudio : public AudioOutput {
  public:
    ~SdlAudio() override;
    bool play(const PLATFORM_WAVEINFO& format, const uint8_t* pcm, uint32_t bytes, bool loop) override;
    void stop() override;
    bool playing() override;
    void wait() override;

  private:
    bool open_device();
    bool convert(const PLATFORM_WAVEINFO& format, const uint8_t* pcm, uint32_t bytes, std::vector<uint8_t>& out);
    static void callback(void* self, Uint8* stream, int length);
    void fill(Uint8* stream, int length);

    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec spec_{};
    std::vector<uint8_t> sound_;  // in the device format
    size_t position_ = 0;
    bool loop_ = false;
};

SdlAudio::~SdlAudio() {
    if (!device_) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::open_device() {
    if (device_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{};
    want.freq = 22050;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 512;
    want.callback = &SdlAudio::callback;
    want.userdata = this;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &spec_, 0);
    if (!device_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

bool SdlAudio::convert(const PLATFORM_WAVEINFO& format, const uint8_t* pcm, uint32_t bytes, std::vector<uint8_t>& out) {
    SDL_AudioCVT cvt;
    SDL_AudioFormat source = format.bits_per_sample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
    int built = SDL_BuildAudioCVT(&cvt, source, (Uint8)format.channels, (int)format.samples_per_sec, spec_.format,
                                  spec_.channels, spec_.freq);
    if (built < 0) return false;
    out.assign(pcm, pcm + bytes);
    if (built == 0) return true;
    cvt.len = (int)bytes;
    out.resize((size_t)bytes * cvt.len_mult);
    cvt.buf = out.data();
    if (SDL_ConvertAudio(&cvt) != 0) return false;
    out.resize((size_t)cvt.len_cvt);
    return true;
}

bool SdlAudio::play(const PLATFORM_WAVEINFO& format, const uint8_t* pcm, uint32_t bytes, bool loop) {
    if (!open_device()) return false;
    std::vector<uint8_t> converted;
    if (!convert(format, pcm, bytes, converted)) return false;
    SDL_LockAudioDevice(device_);
    sound_ = std::move(converted);
    position_ = 0;
    loop_ = loop;
    SDL_UnlockAudioDevice(device_);
    return true;
}

void SdlAudio::stop() {
    if (!device_) return;
    SDL_LockAudioDevice(device_);
    sound_.clear();
    position_ = 0;
    loop_ = false;
    SDL_UnlockAudioDevice(device_);
}

bool SdlAudio::playing() {
    if (!device_) return false;
    SDL_LockAudioDevice(device_);
    bool busy = position_ < sound_.size();
    SDL_UnlockAudioDevice(device_);
    return busy;
}

void SdlAudio::wait() {
    while (playing() && !loop_) SDL_Delay(5);
}

void SdlAudio::callback(void* self, Uint8* stream, int length) { static_cast<SdlAudio*>(self)->fill(stream, length); }

void SdlAudio::fill(Uint8* stream, int length) {
    SDL_memset(stream, spec_.silence, (size_t)length);
    size_t written = 0;
    while (written < (size_t)length && position_ < sound_.size()) {
        size_t n = std::min((size_t)length - written, sound_.size() - position_);
        SDL_memcpy(stream + written, sound_.data() + position_, n);
        written += n;
        position_ += n;
        if (loop_ && position_ >= sound_.size()) position_ = 0;
    }
}

std::unique_ptr<SdlAudio> audio;

}  // namespace

void install_audio() {
    audio = std::make_unique<SdlAudio>();
    set_audio_output(audio.get());
}

void remove_audio() {
    if (audio_output() == audio.get()) set_audio_output(nullptr);
    audio.reset();
}

}  // namespace platform::sdl
