// The sound player: one "WAVE" resource held and locked while it plays from memory.
// The platform's wave parser checks the RIFF image first, so that a damaged resource
// is refused here rather than handed to the audio.
#include "resources/loaddll.h"

BOOL sound_open = FALSE;
HGLOBAL hRes = 0;

static void release_held_sound() {
    if (!sound_open) return;
    sndPlaySound(nullptr, SND_ASYNC);
    UnlockResource(hRes);
    FreeResource(hRes);
    hRes = 0;
    sound_open = FALSE;
}

BOOL play_wave_resource(HINSTANCE resInst, LPCSTR name) {
    release_held_sound();
    if (!name) return TRUE;
    HRSRC found = FindResource(resInst, name, RK_TYPE_WAVE);
    if (!found) return FALSE;
    hRes = LoadResource(resInst, found);
    if (!hRes) return FALSE;
    sound_open = TRUE;
    const void* wave = LockResource(hRes);
    PLATFORM_WAVEINFO format;
    if (!platform_wave_info(wave, GlobalSize(hRes), &format)) {
        release_held_sound();
        return FALSE;
    }
    sndPlaySound(static_cast<LPCSTR>(wave), SND_ASYNC | SND_NODEFAULT | SND_MEMORY);
    return TRUE;
}
