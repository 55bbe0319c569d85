// The sixteen sound cues: cue n is slot n of SoundPlayer::Segments, loaded from the
// file below (relative to the working directory) in this order. Names are used exactly as
// written, case included.
#pragma once

constexpr int kCueCount = 16;

constexpr const char* kCueFiles[kCueCount] = {
    "Sound/pop03.mid",             // 0  title music
    "Sound/BeamHit.wav",           // 1  homing-laser volley
    "Sound/hit01.wav",             // 2  player shot
    "Sound/Missile.wav",           // 3  missiles, bomb launch
    "Sound/explode_m.wav",         // 4  bomb blast
    "Sound/GLITT.MID",             // 5  ship-select music
    "Sound/dest.mid",              // 6  game music
    "Sound/title_btn_shift.wav",   // 7  title cursor move
    "Sound/title_btn_decide.wav",  // 8  ship hit, ship-select decision
    "Sound/select_rot.wav",        // 9  ship selection turns
    "Sound/bom03.wav",             // 10 destroyed enemy (kill table)
    "Sound/burst01.wav",           // 11 stage-0 enemy burst
    "Sound/smoke_swinder.wav",     // 12 destroyed enemy (kill table)
    "Sound/RED.MID",               // 13 stage music, started by the director
    "Sound/se-fuurin2.wav",        // 14 title choice made
    "Sound/re-cafebell1.wav",      // 15 looping wave played as music, started by the director
};
